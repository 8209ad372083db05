/*
 * Turns file list entries into displayed cells and orders them for a pane's sort.
 * RenderFileListEntry formats the time and size and picks the background from the status code.
 * FileListSort holds the clicked column and direction, and SortFileListEntries applies
 * CompareFileListEntries under that state.
 */
#include "mainwindow/model/file_list_pane_model.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/ascii_text.h"
#include "platform/file_time.h"
#include "platform/local_time.h"

namespace Tarnwell {
namespace {

constexpr const char* kNoValue = "\xE2\x80\x94";  // "—"

// Compares ASCII-lowered bytes as unsigned values; on a common prefix the shorter string sorts
// first, so "ab" comes before "abc".
int CompareIgnoringAsciiCase(std::string_view a, std::string_view b) {
  size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    auto left = static_cast<unsigned char>(AsciiLower(a[i]));
    auto right = static_cast<unsigned char>(AsciiLower(b[i]));
    if (left != right) return left < right ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int CompareTimes(const std::optional<int64_t>& a, const std::optional<int64_t>& b) {
  if (!a && !b) return 0;
  // A missing time ranks after every time, so undated entries come last in ascending order and
  // first in descending order.
  if (!a) return 1;
  if (!b) return -1;
  if (*a == *b) return 0;
  return *a < *b ? -1 : 1;
}

std::string ModifiedText(const std::optional<int64_t>& modified) {
  if (!modified) return kNoValue;
  std::string text = FormatLocalTime(static_cast<std::time_t>(UnixSecondsFromFileTime(*modified)), "%Y-%m-%d %H:%M");
  // A failed format shows the dash instead of a blank cell.
  return text.empty() ? kNoValue : text;
}

}  // namespace

std::string FileListSizeText(uint64_t size) {
  constexpr double kKb = 1024.0;
  constexpr double kMb = kKb * 1024.0;
  constexpr double kGb = kMb * 1024.0;
  char text[64];
  // The unit is chosen on exact byte thresholds before rounding, so 1536 gives "1.5 KB" but
  // 1048575 gives "1024.0 KB".
  if (size < 1024) {
    std::snprintf(text, sizeof text, "%llu B", static_cast<unsigned long long>(size));
  } else if (size < 1048576) {
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(size) / kKb);
  } else if (size < 1073741824) {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(size) / kMb);
  } else {
    std::snprintf(text, sizeof text, "%.2f GB", static_cast<double>(size) / kGb);
  }
  return text;
}

RgbColour FileListRowColour(int32_t status) {
  switch (status) {
    case kEntryIdentical:
      return {232, 245, 233};
    case kEntryDifferent:
      return {255, 249, 230};
    case kEntryAbsent:
      return {255, 235, 238};
    default:
      return {255, 255, 255};
  }
}

FileListRow RenderFileListEntry(const FileListEntry& entry) {
  FileListRow row;
  row.name = entry.name;
  row.modified = ModifiedText(entry.modified);
  row.type = entry.type;
  // An absent entry shows a dash even when its size field is nonzero.
  row.size = entry.isDirectory || entry.status == kEntryAbsent ? std::string(kNoValue) : FileListSizeText(entry.size);
  row.image = entry.isDirectory ? kFolderImage : kFileImage;
  row.background = FileListRowColour(entry.status);
  return row;
}

int CompareFileListEntries(const FileListEntry& a, const FileListEntry& b, int32_t column) {
  switch (column) {
    case kFileListNameColumn:
      return CompareIgnoringAsciiCase(a.name, b.name);
    case kFileListModifiedColumn:
      return CompareTimes(a.modified, b.modified);
    case kFileListTypeColumn:
      return CompareIgnoringAsciiCase(a.type, b.type);
    case kFileListSizeColumn:
      // Compares instead of subtracting, so large 64-bit sizes cannot overflow the int result.
      return a.size == b.size ? 0 : a.size < b.size ? -1 : 1;
    default:
      return 0;
  }
}

void FileListSort::Click(int32_t column) {
  // A column other than the sorted one always starts ascending, whatever the previous direction
  // was.
  if (column == sortColumn) {
    sortAscending = !sortAscending;
  } else {
    sortColumn = column;
    sortAscending = true;
  }
}

void SortFileListEntries(std::vector<FileListEntry>& entries, const FileListSort& sort) {
  std::stable_sort(entries.begin(), entries.end(), [&](const FileListEntry& a, const FileListEntry& b) {
    int order = CompareFileListEntries(a, b, sort.sortColumn);
    // Descending inverts the comparison instead of reversing the result, so with the stable sort,
    // equal keys keep their input order in both directions; an unknown column leaves the order
    // unchanged.
    return sort.sortAscending ? order < 0 : order > 0;
  });
}

}  // namespace Tarnwell
