#pragma once
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/taskbar_progress.h"

namespace Tarnwell::TestKit {

// Remembers the bar a window would show: its done and total, or nothing after Clear.
class RecordingTaskbar : public TaskbarProgress {
 public:
  void ShowErrorProgress(int64_t done, int64_t total) override {
    bar = std::make_pair(done, total);
    ++calls;
  }
  void Clear() override {
    bar.reset();
    ++calls;
  }

  std::optional<std::pair<int64_t, int64_t>> bar;
  int calls = 0;
};

}  // namespace Tarnwell::TestKit
