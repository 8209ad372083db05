#include "sources/parallel_downloads.h"

namespace Tarnwell {
namespace {

// What one more login is worth, measured on 127.0.0.1 against sshd and pyftpdlib (8 cores,
// downloads before the content check): a second SSH login took about 0.1 s, as long as some
// 100 small downloads or 13 MiB on the open session. Yet 250 files (2 MiB) came no sooner
// over four connections, 434 files (12 MiB) 25% sooner over SFTP and not over FTP, while
// 2,000 files (32 MiB) came twice as fast over SFTP and 16 files of 8 MiB 1.8 times as fast
// over both. So each connection must have more than this much queued work of its own
// before another one opens.
constexpr int64_t kFilesPerLogin = 500;
constexpr int64_t kBytesPerLogin = int64_t{32} << 20;

}  // namespace

bool AnotherConnectionPays(const QueuedDownloads& queued, int open) {
  return queued.files > open * kFilesPerLogin || queued.bytes > open * kBytesPerLogin;
}

}  // namespace Tarnwell
