#pragma once
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "sources/local_file_provider.h"

namespace Tarnwell::TestKit {

// A local listing that waits until the test lets it go: a run that stays in progress.
class HeldProvider : public LocalFileProvider {
 public:
  explicit HeldProvider(std::atomic<bool>* release) : release_(release) {}
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override {
    while (!release_->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return LocalFileProvider::ListFiles(source, options, progress);
  }

 private:
  std::atomic<bool>* release_;
};

}  // namespace Tarnwell::TestKit
