#pragma once
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Tarnwell {

// What one search knows of each file of a fixed list of paths, per matcher: a Value computed
// at most once per path and matcher, however many pairs the path takes part in. Get may be
// called from several threads at once; a caller asking for a value that another thread is
// computing waits for it.
template <class Matcher, class Value>
class PathMemoTable {
 public:
  PathMemoTable(const std::vector<std::string>& paths, const std::vector<const Matcher*>& matchers)
      : paths_(paths), matchers_(matchers) {
    for (size_t i = 0; i < matchers_.size(); ++i) slots_.push_back(std::make_unique<Slot[]>(paths_.size()));
  }
  PathMemoTable(const PathMemoTable&) = delete;
  PathMemoTable& operator=(const PathMemoTable&) = delete;

  // compute(paths[index]) for matcher, on the first request. matcher must be one of the
  // constructor's matchers.
  template <class Compute>
  const Value& Get(const Matcher& matcher, size_t index, const Compute& compute) {
    const auto row = static_cast<size_t>(std::find(matchers_.begin(), matchers_.end(), &matcher) - matchers_.begin());
    Slot& slot = slots_.at(row)[index];
    std::call_once(slot.once, [&] { slot.value = compute(paths_[index]); });
    return slot.value;
  }

 private:
  struct Slot {
    std::once_flag once;
    Value value;
  };

  const std::vector<std::string>& paths_;
  std::vector<const Matcher*> matchers_;
  std::vector<std::unique_ptr<Slot[]>> slots_;  // one row per matcher, one slot per path
};

}  // namespace Tarnwell
