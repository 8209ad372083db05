#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mainwindow/model/file_list_pane_model.h"
#include "records/comparison_result.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// One row of the dual-pane browser: a comparison result as sources 1 (left) and 2 (right) see it.
struct DualPaneRow {
  std::string relativePath;
  std::string status;
  uint64_t leftSize = 0;   // 0 when source 1 lacks the file
  uint64_t rightSize = 0;  // 0 when source 2 lacks the file
  std::string leftPath;    // absolute local path; empty when source 1 lacks the file
  std::string rightPath;
  std::string leftModified;  // the result's time texts; the view reads times from the file system
  std::string rightModified;
  bool contentDifferent = false;
};

enum class DualPaneSide { Left, Right };

// What a row's status text says, tested in this order (case-sensitive substrings): "Identical",
// "Different", "Only in" or "only in", anything else.
enum class DualPaneStatusClass { Identical, Different, OneSided, Other };
DualPaneStatusClass ClassifyDualPaneStatus(const std::string& status);

// The row of sources 1 and 2 of a result: sizes, local paths and times of the instances that
// exist, zero and empty for the others.
DualPaneRow DualPaneRowOf(const ComparisonResult& result);
std::vector<DualPaneRow> DualPaneRowsOf(const std::vector<ComparisonResult>& results);

// The file list status codes of a row in the left and right pane.
struct DualPanePaneCodes {
  int32_t left = kEntryNeutral;
  int32_t right = kEntryNeutral;
};
DualPanePaneCodes PaneCodesOf(const DualPaneRow& row);

// Differences Only leaves out every row whose status contains "Identical".
bool HiddenByDifferencesOnly(const DualPaneRow& row, bool differencesOnly);

// The status column's mark of a row: "✓" green for identical, "⚠" orange for different, "?" for
// a row that is not one-sided, "→" for one held by source 1, "←" otherwise (those three blue).
std::string StatusSymbol(const std::string& status);
RgbColour StatusSymbolColour(const std::string& status);

// One mark of the status column, and the marks of the rows Differences Only leaves shown, in row
// order. They stack from the top below an empty header line, each line with a gap of
// kStatusMarkGap above and below; they are not aligned with the panes' rows.
struct StatusMark {
  std::string symbol;
  RgbColour colour;
  bool operator==(const StatusMark&) const = default;
};
std::vector<StatusMark> StatusMarksOf(const std::vector<DualPaneRow>& rows, bool differencesOnly);
inline constexpr int kStatusMarkGap = 8;
// The top of mark index, and how many marks begin above height (the ones worth drawing).
int StatusMarkTop(size_t index, int headerHeight, int lineHeight);
size_t StatusMarksBeginningAbove(int height, int headerHeight, int lineHeight, size_t markCount);

// The two pane entries of a row. A side with a path shows the file system's time and kind of that
// path (one stat per side; the row is a folder when its left path, or else its right path, names
// a folder); a side without one shows the path with no time, type "—", size 0 and code 2.
struct DualPaneEntries {
  FileListEntry left;
  FileListEntry right;
};
DualPaneEntries EntriesOfRow(const DualPaneRow& row);

// Finds the row an entry was made from by its name (the row's relative path), so that a pane's
// own sort and the Differences Only filter never change which row an action reaches.
class DualPaneRowLookup {
 public:
  void Reset(const std::vector<DualPaneRow>& rows);
  // The index of the first row with that relative path; none for an unknown path.
  std::optional<size_t> Find(const std::string& relativePath) const;

 private:
  std::unordered_map<std::string, size_t> indexOfPath;
};

}  // namespace Tarnwell
