#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "sources/ftp_connection.h"

namespace Tarnwell {

// One file of a batch of downloads, and how its download ended.
struct FtpDownload {
  enum class State { NotTried, Done, Failed };

  std::string remotePath;
  std::string localPath;
  int64_t listedSize = 0;
  bool listedEmpty = false;  // as FtpConnection::DownloadFile takes it
  State state = State::NotTried;
  std::string error;  // of a failed download
};

// Downloads the batch in order over first and, on threads of their own, over up to
// maxConnections - 1 further connections to the same server. Further connections open, one
// after another, only while AnotherConnectionPays for the downloads still queued, so a
// small batch keeps the one login. A further connection whose first download fails (a server that
// takes no more logins) is closed and its file is left NotTried; any other failure is the
// file's, after the connection's own one re-opening. A set cancel flag leaves the files not
// yet started NotTried. Returns when every connection has finished.
void DownloadSideBySide(FtpConnection& first, std::vector<FtpDownload>& downloads, int64_t maxConnections,
                        const std::atomic<char>* cancel);

}  // namespace Tarnwell
