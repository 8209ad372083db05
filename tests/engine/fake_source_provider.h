#pragma once
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/nway_comparison_engine.h"
#include "records/source_provider.h"

namespace Tarnwell::TestKit {

// What the fake providers serve for one location.
struct FakeSource {
  std::vector<FileInfo> files;
  std::map<std::string, std::string> copies;  // listed path -> local file; missing: no copy
  bool throwOnList = false;
  std::chrono::milliseconds listDelay{0};
};

// The sources of a test, shared by every fake provider made for it, with counters of what
// the engine did.
struct FakeWorld {
  std::map<std::string, FakeSource> byLocation;
  std::atomic<int> providersMade{0};
  std::atomic<int> activeListings{0};
  std::atomic<int> mostConcurrentListings{0};
  std::atomic<int> listingsFinished{0};

  NWayComparisonEngine::ProviderMaker Maker();
};

class FakeProvider : public ISourceProvider {
 public:
  explicit FakeProvider(FakeWorld& world) : world_(world) {}

  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions&, ProgressCallback) override {
    const FakeSource& fake = world_.byLocation.at(source.location);
    int active = ++world_.activeListings;
    int most = world_.mostConcurrentListings.load();
    while (active > most && !world_.mostConcurrentListings.compare_exchange_weak(most, active)) {
    }
    std::this_thread::sleep_for(fake.listDelay);
    --world_.activeListings;
    ++world_.listingsFinished;
    if (fake.throwOnList) throw std::runtime_error("FakeProvider: listing failed");
    return fake.files;
  }

  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override {
    const FakeSource& fake = world_.byLocation.at(source.location);
    auto found = fake.copies.find(relativePath);
    return found == fake.copies.end() ? std::string() : found->second;
  }

  bool CanCompareContent() override { return true; }
  std::string GetName() override { return "FakeProvider"; }

 private:
  FakeWorld& world_;
};

inline NWayComparisonEngine::ProviderMaker FakeWorld::Maker() {
  return [this](const SourceLocation&) -> std::unique_ptr<ISourceProvider> {
    ++providersMade;
    return std::make_unique<FakeProvider>(*this);
  };
}

// A listed file with a path and size.
inline FileInfo Listed(const std::string& relativePath, int64_t size = 1) {
  FileInfo file;
  file.relativePath = relativePath;
  file.name = relativePath.substr(relativePath.find_last_of('/') + 1);
  file.size = size;
  return file;
}

// A fake-served source (local type, so its key is its location).
inline SourceLocation FakeLocation(const std::string& name) { return SourceLocation(name); }

}  // namespace Tarnwell::TestKit
