/*
 * Keeps the file browser's comparison queue and makes the panel's small decisions: which folder to
 * open, whether the queue can be compared or searched, and which menu entries a tree item gets.
 * Add rejects exact duplicates and stats a file once for its size. The problem checks read only
 * the queue's size and its first entry.
 */
#include "mainwindow/model/file_browser_queue.h"

#include <sys/stat.h>

#include <algorithm>

#include "mainwindow/model/breadcrumb_path.h"

namespace Tarnwell {
namespace {

std::string LastComponentOf(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  if (trimmed == "/") return "";
  const size_t slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

bool FileBrowserQueue::Add(const std::string& path, bool isDirectory) {
  // The paths are compared byte for byte, so "/a/b" and "/a/b/" both get in.
  if (std::any_of(items.begin(), items.end(), [&](const QueueItem& item) { return item.path == path; }))
    return false;
  QueueItem item{path, isDirectory, LastComponentOf(path), 0};
  struct stat info {};
  // Only files are statted; isDirectory is taken as given, and a failed stat leaves size 0.
  if (!isDirectory && stat(path.c_str(), &info) == 0) item.size = static_cast<uint64_t>(info.st_size);
  items.push_back(std::move(item));
  return true;
}

bool FileBrowserQueue::Remove(int index) {
  // The negative index is rejected before the cast, where it would wrap to a huge size.
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return false;
  items.erase(items.begin() + index);
  return true;
}

bool IsExistingFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FolderToOpen(const std::string& path, bool isDirectory) {
  return isDirectory ? path : GetParentPath(path);
}

std::optional<BrowserNotice> CompareQueueProblem(const std::vector<QueueItem>& queue) {
  if (queue.size() >= 2) return std::nullopt;
  return BrowserNotice{"Selection Required", "Please select at least 2 items to compare."};
}

std::optional<BrowserNotice> FindSimilarProblem(const std::vector<QueueItem>& queue) {
  if (queue.empty()) return BrowserNotice{"Selection Required", "Please select a file to find similar files."};
  // Only the first entry counts; files queued after a folder are not considered.
  if (queue.front().isDirectory)
    return BrowserNotice{"File Required", "Please select a file (not a folder) to find similar files."};
  return std::nullopt;
}

std::vector<BrowserMenuEntry> BrowserContextMenu(bool isDirectory) {
  std::vector<BrowserMenuEntry> entries = {
      {kIdBrowserMenuAddToQueue, "Add to Comparison Queue"}, {kIdBrowserMenuCompareWith, "Compare With..."}, {0, ""}};
  if (!isDirectory) {
    entries.push_back({kIdBrowserMenuFindSimilar, "Find Similar Files..."});
    entries.push_back({0, ""});
  }
  entries.push_back({kIdBrowserMenuOpenFolder, isDirectory ? "Open in File Manager" : "Open Containing Folder"});
  return entries;
}

}  // namespace Tarnwell
