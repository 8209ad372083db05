#pragma once
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "sources/local_file_provider.h"

namespace Tarnwell::TestKit {

// A listing that says it has begun and waits until the test lets it go.
class HeldProvider : public LocalFileProvider {
 public:
  HeldProvider(std::atomic<bool>* listing, std::atomic<bool>* release) : listing_(listing), release_(release) {}
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override {
    listing_->store(true);
    while (!release_->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return LocalFileProvider::ListFiles(source, options, progress);
  }

 private:
  std::atomic<bool>* listing_;
  std::atomic<bool>* release_;
};

}  // namespace Tarnwell::TestKit
