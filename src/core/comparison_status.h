#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Tarnwell {

// A snapshot of the main window's comparison state.
struct ComparisonStatus {
  std::vector<std::string> sources;      // location of each source, in source order
  std::vector<std::string> sourceKinds;  // "github", "git" or "local" per source
  // 0: deep comparison, 3: ignore case, 5: smart alignment check box; the rest unused.
  std::array<bool, 15> flags{};
  // 1: result rows, 2: identical, 3: different, 4: missing; 0 and 5 unused.
  std::array<int32_t, 6> counters{};
  std::string state;  // "idle", "comparing", "complete", "stopped" or "failed"; empty until the first update
  int32_t running = 0;
  int32_t progressPercent = 0;
};

// The process-wide comparison status. Get and Set each hold the lock for the copy only;
// writers do Get, change their fields, Set.
class ComparisonStatusStore {
 public:
  static ComparisonStatusStore& Instance();

  ComparisonStatusStore() = default;
  ComparisonStatusStore(const ComparisonStatusStore&) = delete;
  ComparisonStatusStore& operator=(const ComparisonStatusStore&) = delete;

  ComparisonStatus Get();
  void Set(const ComparisonStatus& status);

 private:
  std::mutex mutex_;
  ComparisonStatus current_;
};

}  // namespace Tarnwell
