// The file list pane's rules: size and time texts, row colours and the column sort.
#include "mainwindow/model/file_list_pane_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "platform/file_time.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// Expected text of an empty cell: the time of an undated entry, the size of any folder, and the
// size of an entry whose status is 2 all show this string instead of a value.
const std::string kDash = "\xE2\x80\x94";

// Fills only the fields that the sort and cell checks read. The defaults give size 0, no modified
// time and the type "File", which is why the render test can expect "File" for every row and why
// undated entries are easy to make.
FileListEntry Entry(const std::string& name, uint64_t size = 0, std::optional<int64_t> modified = std::nullopt,
                    const std::string& type = "File") {
  FileListEntry entry;
  entry.name = name;
  entry.size = size;
  entry.modified = modified;
  entry.type = type;
  return entry;
}

// Collects the names in their current order, so a whole sort result can be checked with one
// comparison.
std::vector<std::string> Names(const std::vector<FileListEntry>& entries) {
  std::vector<std::string> names;
  for (const FileListEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// The cases pin the unit choice. Below 1024 bytes the count is shown whole. KB and MB get one
// decimal and GB gets two. A unit changes only once the value reaches the next power of 1024, so
// 1048575 bytes is 1023.999 KB, which rounds to "1024.0 KB" and not "1.0 MB". GB is the top unit:
// the largest uint64 value, 2^64 / 2^30, prints as 17179869184.00 GB.
TEST(FileListPaneModel, SizeTextsUseBinaryUnitsAtEachBoundary) {
  struct Case {
    uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {1048575, "1024.0 KB"},
      {1048576, "1.0 MB"},
      {1073741823, "1024.0 MB"},
      {1073741824, "1.00 GB"},
      {5497558138880, "5120.00 GB"},  // 5 TiB stays in GB
      {std::numeric_limits<uint64_t>::max(), "17179869184.00 GB"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileListSizeText(c.bytes), c.text) << c.bytes;
}

TEST(FileListPaneModel, EntriesRenderTheirCellsImageAndColour) {
  // The variable zone restores TZ when it goes out of scope. tzset makes the C library reread TZ
  // now, so that the local-time rendering below uses the five-hour offset.
  TestKit::ScopedEnv zone("TZ", "EST5");  // five hours behind UTC, no summer time: the time is local
  tzset();
  // The Unix seconds become the stamp form that FileListEntry::modified holds. Under the offset
  // above, 05:06:59 UTC is shown as 00:06 local time, to the minute, with the seconds dropped.
  const int64_t stamp = FileTimeFromUnix(1772600819);  // 2026-03-04 05:06:59 UTC

  struct Case {
    const char* what;
    FileListEntry entry;
    std::string modified, size;
    int image;
    RgbColour background;
  };
  // Only size, time, status code and the folder flag vary between cases. Name and type stay fixed,
  // so the checks below compare them against constants.
  auto make = [](uint64_t size, std::optional<int64_t> modified, int32_t status, bool folder) {
    FileListEntry entry = Entry("a/b.txt", size, modified);
    entry.status = status;
    entry.isDirectory = folder;
    return entry;
  };
  // Status codes 0 and 1 each get their own background colour. Code 2 also hides the size behind
  // the dash. Code 3 and an out-of-range code such as -1 fall back to white. A folder shows the
  // dash for its size whatever its byte count and uses the folder image, while its status still
  // picks the colour.
  const Case cases[] = {
      {"identical file", make(2048, stamp, 0, false), "2026-03-04 00:06", "2.0 KB", kFileImage, {232, 245, 233}},
      {"different file", make(10, stamp, 1, false), "2026-03-04 00:06", "10 B", kFileImage, {255, 249, 230}},
      {"absent on this side", make(10, std::nullopt, 2, false), kDash, kDash, kFileImage, {255, 235, 238}},
      {"neutral", make(0, std::nullopt, 3, false), kDash, "0 B", kFileImage, {255, 255, 255}},
      {"unknown code", make(7, std::nullopt, -1, false), kDash, "7 B", kFileImage, {255, 255, 255}},
      {"folder with a time", make(4096, stamp, 0, true), "2026-03-04 00:06", kDash, kFolderImage, {232, 245, 233}},
  };
  for (const Case& c : cases) {
    FileListRow row = RenderFileListEntry(c.entry);
    EXPECT_EQ(row.name, "a/b.txt") << c.what;
    EXPECT_EQ(row.type, "File") << c.what;
    EXPECT_EQ(row.modified, c.modified) << c.what;
    EXPECT_EQ(row.size, c.size) << c.what;
    EXPECT_EQ(row.image, c.image) << c.what;
    EXPECT_EQ(row.background, c.background) << c.what;
  }
  tzset();
}

// Entries a, b and C have sizes 2, 3 and 1. Clicking the current sort column flips its direction,
// so the first name click turns the default ascending order into descending.
TEST(FileListPaneModel, TheFirstClickOnNameSortsDescendingAndOtherColumnsStartAscending) {
  std::vector<FileListEntry> entries = {Entry("b", 3), Entry("C", 1), Entry("a", 2)};
  FileListSort sort;
  sort.Click(kFileListNameColumn);  // the pane starts sorted by name ascending
  SortFileListEntries(entries, sort);
  // Compared as lower case, the descending order is c, b, a.
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"C", "b", "a"}));  // letter case does not count
  sort.Click(kFileListNameColumn);
  SortFileListEntries(entries, sort);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"a", "b", "C"}));

  // Moving to another column starts it ascending, whatever direction the name column had.
  sort.Click(kFileListSizeColumn);
  EXPECT_TRUE(sort.sortAscending);
  SortFileListEntries(entries, sort);
  // Ascending sizes 1, 2, 3 belong to C, a, b. The second click reverses them.
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"C", "a", "b"}));
  sort.Click(kFileListSizeColumn);
  SortFileListEntries(entries, sort);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"b", "a", "C"}));
}

// Dated stamps compare as signed numbers, so -100 comes before 300. Undated entries go last when
// ascending and first when descending. In both directions none1 stays ahead of none2, so in this
// case equal entries are not reordered.
TEST(FileListPaneModel, UndatedEntriesComeAfterDatedOnesAscendingAndFirstDescending) {
  std::vector<FileListEntry> entries = {Entry("none1"), Entry("late", 0, 300), Entry("none2"),
                                        Entry("early", 0, -100)};  // before 1601 still counts as dated
  FileListSort sort;
  sort.Click(kFileListModifiedColumn);
  SortFileListEntries(entries, sort);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"early", "late", "none1", "none2"}));
  sort.Click(kFileListModifiedColumn);
  SortFileListEntries(entries, sort);
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"none1", "none2", "late", "early"}));
}

// Each case is also checked with a and b swapped, so the result must change sign, and 0 must stay
// 0.
TEST(FileListPaneModel, ComparisonsByColumn) {
  struct Case {
    const char* what;
    FileListEntry a, b;
    int32_t column;
    int expected;
  } cases[] = {
      {"names equal but for case", Entry("ReadMe.TXT"), Entry("readme.txt"), kFileListNameColumn, 0},
      {"shorter name first", Entry("abc"), Entry("abcd"), kFileListNameColumn, -1},
      {"byte order beyond ASCII", Entry("\xC3\xA9"), Entry("z"), kFileListNameColumn, 1},
      {"types without case", Entry("x", 0, {}, "folder"), Entry("y", 0, {}, "File"), kFileListTypeColumn, 1},
      {"sizes unsigned", Entry("x", std::numeric_limits<uint64_t>::max()), Entry("y", 1), kFileListSizeColumn, 1},
      {"both undated", Entry("x"), Entry("y"), kFileListModifiedColumn, 0},
      {"equal times", Entry("x", 0, 5), Entry("y", 0, 5), kFileListModifiedColumn, 0},
      {"a column that does not exist", Entry("a", 1), Entry("b", 2), 4, 0},
  };
  for (const Case& c : cases) {
    // "folder" follows "File" because, once case is folded, 'o' comes after 'i'. A name that
    // starts with the byte 0xC3 follows "z" (0x7A) because bytes compare as unsigned. Column 4
    // matches no column and yields 0 both ways.
    EXPECT_EQ(CompareFileListEntries(c.a, c.b, c.column), c.expected) << c.what;
    EXPECT_EQ(CompareFileListEntries(c.b, c.a, c.column), -c.expected) << c.what;
  }
}

}  // namespace
}  // namespace Tarnwell
