#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// One entry of the file browser's comparison queue.
struct QueueItem {
  std::string path;          // full path as the tree gave it
  bool isDirectory = false;  // the path named an existing folder when it was added
  std::string name;          // the last component of path; empty for "/"
  uint64_t size = 0;         // bytes when added; 0 for a folder or a size that cannot be read
};

// The comparison queue of the file browser panel, in the order added.
class FileBrowserQueue {
 public:
  // Appends path unless it is queued already (byte for byte); true when it was appended.
  bool Add(const std::string& path, bool isDirectory);
  // Removes the entry at index, keeping the others' order; false for an index out of range.
  bool Remove(int index);
  void Clear() { items.clear(); }
  const std::vector<QueueItem>& Items() const { return items; }

 private:
  std::vector<QueueItem> items;
};

// True when path names an existing folder (a link to one counts).
bool IsExistingFolder(const std::string& path);
// The folder "Open in File Manager" opens: path itself for a folder, else its parent folder.
std::string FolderToOpen(const std::string& path, bool isDirectory);

// A message box of the panel: caption and text.
struct BrowserNotice {
  std::string_view caption;
  std::string_view message;
};
// Why the queue cannot be compared (fewer than 2 entries); nothing when it can.
std::optional<BrowserNotice> CompareQueueProblem(const std::vector<QueueItem>& queue);
// Why the queue offers no file for a similar-file search (empty, or a folder first); nothing
// when its first entry is a file.
std::optional<BrowserNotice> FindSimilarProblem(const std::vector<QueueItem>& queue);

// The context menu of a tree item: label and command, in order; a separator has command 0.
struct BrowserMenuEntry {
  int command;
  std::string_view label;
};
std::vector<BrowserMenuEntry> BrowserContextMenu(bool isDirectory);

// The panel's window ids.
enum FileBrowserId : int {
  kIdBrowserViewMode = 8999,
  kIdBrowserCompareQueue = 9000,
  kIdBrowserFindSimilar = 9001,
  kIdBrowserClearQueue = 9002,
  kIdBrowserRemoveSelected = 9003,
  kIdBrowserMenuAddToQueue = 9004,
  kIdBrowserMenuCompareWith = 9005,
  kIdBrowserMenuFindSimilar = 9006,
  kIdBrowserMenuOpenFolder = 9007,
};

// The single tree's file-type filter: four entries, "All files (*.*)" first.
inline constexpr std::string_view kBrowserSingleTreeFilter =
    "All files (*.*)|*.*|Images|*.jpg;*.jpeg;*.png;*.gif;*.bmp|Documents|*.txt;*.doc;*.docx;*.pdf|"
    "Source Code|*.cpp;*.h;*.cs;*.py;*.js";
inline constexpr std::string_view kBrowserDualTreeFilter = "All files (*.*)|*.*";
inline constexpr std::string_view kBrowserFolderChooserMessage = "Select folder to compare with";
inline constexpr std::string_view kBrowserFileChooserMessage = "Select file to compare with";

}  // namespace Tarnwell
