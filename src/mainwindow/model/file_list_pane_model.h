#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// Status codes of a file list entry: they choose the row colour and whether the size shows.
inline constexpr int32_t kEntryIdentical = 0;
inline constexpr int32_t kEntryDifferent = 1;
inline constexpr int32_t kEntryAbsent = 2;   // absent on this side: no size
inline constexpr int32_t kEntryNeutral = 3;  // as every other value: white

// Column indices of the file list, in the order they are shown.
inline constexpr int32_t kFileListNameColumn = 0;
inline constexpr int32_t kFileListModifiedColumn = 1;
inline constexpr int32_t kFileListTypeColumn = 2;
inline constexpr int32_t kFileListSizeColumn = 3;

// Images of the pane's image list.
inline constexpr int kFolderImage = 0;
inline constexpr int kFileImage = 1;

// One entry of a file list pane. name and type are shown as they are; fullPath is kept, not shown.
struct FileListEntry {
  std::string name;
  std::optional<int64_t> modified;  // file-time ticks (platform/file_time.h); none: the entry has no time
  std::string type;
  uint64_t size = 0;
  int32_t status = kEntryNeutral;
  bool isDirectory = false;
  std::string fullPath;
};

// What the list shows for one entry.
struct FileListRow {
  std::string name;
  std::string modified;
  std::string type;
  std::string size;
  int image = kFileImage;
  RgbColour background;
};

// A byte count in binary units: "%llu B" below 1024, then "%.1f KB", "%.1f MB" and "%.2f GB".
std::string FileListSizeText(uint64_t size);

// The cells, image and background of an entry: "—" as the time of an entry without one (else local
// "%Y-%m-%d %H:%M") and as the size of a folder or of an entry absent on this side.
FileListRow RenderFileListEntry(const FileListEntry& entry);

// The background of a status code: (232, 245, 233) identical, (255, 249, 230) different,
// (255, 235, 238) absent, white for any other code.
RgbColour FileListRowColour(int32_t status);

// Three-way comparison of two entries by a column: names and types without regard to ASCII case,
// times earlier first with entries without a time after all dated ones, sizes by number; any
// other column compares equal.
int CompareFileListEntries(const FileListEntry& a, const FileListEntry& b, int32_t column);

// The column and direction of a pane's sort: column 0 ascending until the first click.
struct FileListSort {
  int32_t sortColumn = kFileListNameColumn;
  bool sortAscending = true;

  // A click on the sorted column reverses the direction; on another column sorts it ascending.
  void Click(int32_t column);
};

// Orders entries by the sort's column and direction; entries with equal keys keep their order.
void SortFileListEntries(std::vector<FileListEntry>& entries, const FileListSort& sort);

}  // namespace Tarnwell
