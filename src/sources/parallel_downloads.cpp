#include "sources/parallel_downloads.h"

namespace Tarnwell {
namespace {

// What one more login is worth, measured on 127.0.0.1 against sshd and pyftpdlib (8 cores,
// at load 7-15, the downloads done before the content check). A second SSH login takes
// about 0.1 s, as long as some 100 small downloads or 13 MiB on the open session. Over four
// connections, 250 files (2 MiB) came no sooner, 434 files (12 MiB) 10-25% sooner over SFTP
// and not over FTP, 2,000 files (32 MiB) 1.8 times as fast over SFTP, and 16 files of
// 8 MiB 1.6 times as fast over both. So each connection must have more than this much
// queued work of its own before another one opens.
constexpr int64_t kFilesPerLogin = 500;
constexpr int64_t kBytesPerLogin = int64_t{32} << 20;
// Many small files over FTP came no sooner over more connections (2,000 files: 2.7-3.3 s on
// one, 3.8-7.2 s on four): each costs the server a data connection of its own, and the
// server, not the client, was the limit. Only bytes count there.

}  // namespace

bool AnotherConnectionPays(const QueuedDownloads& queued, int open, bool isSftp) {
  return queued.bytes > open * kBytesPerLogin || (isSftp && queued.files > open * kFilesPerLogin);
}

}  // namespace Tarnwell
