/*
 * Keeps the breadcrumb bar's current path and its history. Show pushes through PushHistory, Back
 * and Forward only move historyIndex over the stored entries, and the Up and segment targets come
 * from the path helpers.
 */
#include "mainwindow/model/breadcrumb_bar_model.h"

#include "mainwindow/model/breadcrumb_path.h"

namespace Tarnwell {

void PushHistory(std::vector<std::string>& history, int32_t& historyIndex, const std::string& path) {
  // When the index is behind the last entry, the forward entries are cut: history a, b, c at index
  // 0 becomes a before the new path goes in.
  if (historyIndex >= 0 && historyIndex < static_cast<int32_t>(history.size()) - 1) {
    history.resize(static_cast<size_t>(historyIndex) + 1);
  }
  // A path equal to the last entry is not added again and leaves the index unchanged.
  if (history.empty() || history.back() != path) {
    history.push_back(path);
    historyIndex = static_cast<int32_t>(history.size()) - 1;
  }
  // Removing the oldest entry shifts every entry down by one, so the index moves with it; one push
  // adds at most one entry, so one removal is enough.
  if (history.size() > kBreadcrumbHistoryLimit) {
    history.erase(history.begin());
    --historyIndex;
  }
}

bool BreadcrumbBarModel::Show(const std::string& path) {
  if (path.empty() || path == currentPath) return false;
  currentPath = path;
  PushHistory(history, historyIndex, path);
  return true;
}

bool BreadcrumbBarModel::Back() {
  if (!CanGoBack()) return false;
  currentPath = history[static_cast<size_t>(--historyIndex)];
  return true;
}

bool BreadcrumbBarModel::Forward() {
  if (!CanGoForward()) return false;
  currentPath = history[static_cast<size_t>(++historyIndex)];
  return true;
}

std::string BreadcrumbBarModel::UpTarget() const { return GetParentPath(currentPath); }

std::string BreadcrumbBarModel::SegmentTarget(int index) const { return SegmentPath(Segments(), index); }

std::vector<std::string> BreadcrumbBarModel::Segments() const { return SplitPath(currentPath); }

}  // namespace Tarnwell
