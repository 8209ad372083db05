#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// The longest history a breadcrumb bar keeps.
inline constexpr size_t kBreadcrumbHistoryLimit = 50;

// Records path as the newest entry: the entries after historyIndex (those Forward could reach) go
// first; a path equal to the last entry is not added again; beyond the limit the oldest entry is
// dropped. historyIndex is -1 exactly while history is empty.
void PushHistory(std::vector<std::string>& history, int32_t& historyIndex, const std::string& path);

// What the breadcrumb bar shows and remembers: the current path and a browser-like history of
// the paths shown, with the current one at historyIndex. Navigation answers whether the shown
// path changed; the bar then rebuilds its segments and raises its callback.
class BreadcrumbBarModel {
 public:
  // Shows path and records it in the history; false, changing nothing, for an empty path or the
  // path already shown.
  bool Show(const std::string& path);

  // Moves one step through the history without changing it; false at its end.
  bool Back();
  bool Forward();

  // Where Up leads: the parent of the current path, empty at the top.
  std::string UpTarget() const;

  // Where a click on segment index leads (the path up to that segment); empty outside the segments.
  std::string SegmentTarget(int index) const;

  std::vector<std::string> Segments() const;

  bool CanGoUp() const { return !UpTarget().empty(); }
  bool CanGoBack() const { return historyIndex > 0; }
  bool CanGoForward() const { return historyIndex < static_cast<int32_t>(history.size()) - 1; }

  const std::string& CurrentPath() const { return currentPath; }
  const std::vector<std::string>& History() const { return history; }
  int32_t HistoryIndex() const { return historyIndex; }

 private:
  std::string currentPath;
  std::vector<std::string> history;  // oldest first
  int32_t historyIndex = -1;
};

}  // namespace Tarnwell
