#include "sources/ftp_parallel_downloads.h"

#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "sources/parallel_downloads.h"

namespace Tarnwell {
namespace {

// The batch the connections take their files from, one at a time and in order.
class DownloadQueue {
 public:
  DownloadQueue(std::vector<FtpDownload>& downloads, const std::atomic<char>* cancel)
      : downloads_(downloads), cancel_(cancel) {
    for (const FtpDownload& download : downloads) {
      ++queued_.files;
      queued_.bytes += download.listedSize;
    }
  }

  // The next file to download, or nothing when the batch is done or cancelled.
  FtpDownload* Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (next_ == downloads_.size() || (cancel_ && cancel_->load(std::memory_order_relaxed))) return nullptr;
    FtpDownload& download = downloads_[next_++];
    --queued_.files;
    queued_.bytes -= download.listedSize;
    return &download;
  }

  // True, counting it as open, when one more connection pays for what is still queued.
  bool OpenAnother() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!AnotherConnectionPays(queued_, open_)) return false;
    ++open_;
    return true;
  }

 private:
  std::vector<FtpDownload>& downloads_;
  const std::atomic<char>* cancel_;
  std::mutex mutex_;
  size_t next_ = 0;
  QueuedDownloads queued_;
  int open_ = 1;
};

// Downloads from the queue over connection until it is empty. A further connection stops at
// its first failure when nothing went through it yet, leaving that file to another.
void Drain(FtpConnection& connection, DownloadQueue& queue, bool further) {
  bool worked = false;
  while (FtpDownload* download = queue.Take()) {
    std::string error;
    if (connection.DownloadFile(download->remotePath, download->localPath, &error, download->listedEmpty)) {
      download->state = FtpDownload::State::Done;
      worked = true;
      continue;
    }
    if (further && !worked) return;
    download->state = FtpDownload::State::Failed;
    download->error = error;
  }
}

}  // namespace

void DownloadSideBySide(FtpConnection& first, std::vector<FtpDownload>& downloads, int64_t maxConnections,
                        const std::atomic<char>* cancel) {
  DownloadQueue queue(downloads, cancel);
  std::vector<std::thread> further;
  try {
    for (int64_t open = 1; open < maxConnections && queue.OpenAnother(); ++open)
      further.emplace_back([&first, &queue] {
        std::unique_ptr<FtpConnection> connection = first.Sibling();
        Drain(*connection, queue, true);
      });
  } catch (const std::system_error&) {
    // no thread for more connections: the ones started carry the batch
  }
  Drain(first, queue, false);
  for (std::thread& thread : further) thread.join();
}

}  // namespace Tarnwell
