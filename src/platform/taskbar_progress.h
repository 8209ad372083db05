#pragma once
#include <cstdint>

namespace Tarnwell {

// The progress shown on a window's taskbar button. Every failure of the desktop is silent:
// a call that cannot be carried out changes nothing.
class TaskbarProgress {
 public:
  virtual ~TaskbarProgress() = default;

  // A bar in the error state at done out of total (both at least 1).
  virtual void ShowErrorProgress(int64_t done, int64_t total) = 0;
  // Removes any bar.
  virtual void Clear() = 0;
};

// The desktop's taskbar. Linux desktops offer no common taskbar progress, so this shows nothing.
class NoTaskbarProgress : public TaskbarProgress {
 public:
  void ShowErrorProgress(int64_t, int64_t) override {}
  void Clear() override {}
};

}  // namespace Tarnwell
