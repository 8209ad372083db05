#include "sources/parallel_downloads.h"

namespace Tarnwell {
namespace {

// What one more login is worth, measured on 127.0.0.1 against sshd and pyftpdlib (8 cores,
// load 6-15, the downloads done before the content check, one and four connections in turn).
// A second SSH login takes about 0.1 s, as long as some 100 small downloads or 13 MiB on the
// open session. Over four connections, 250 files (2 MiB) came no sooner, 434 files
// (12 MiB) 10-25% sooner over SFTP and no sooner over FTP, 2,000 files (32 MiB) 1.8 times
// as fast over SFTP and 15-20% sooner over FTP, and 16 files of 8 MiB 1.3-1.7 times as fast
// over both. So each connection must have more than this much queued work of its own
// before another one opens.
constexpr int64_t kFilesPerLogin = 500;
constexpr int64_t kBytesPerLogin = int64_t{32} << 20;

}  // namespace

bool AnotherConnectionPays(const QueuedDownloads& queued, int open) {
  return queued.files > open * kFilesPerLogin || queued.bytes > open * kBytesPerLogin;
}

}  // namespace Tarnwell
