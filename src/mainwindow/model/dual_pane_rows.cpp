/*
 * Turns comparison results into the rows of the dual-pane browser and works out what each pane and
 * the status column show for them. DualPaneRowsOf maps each result's first two instances onto the
 * left and right side. PaneCodesOf, StatusSymbol and StatusSymbolColour then classify a row by
 * substrings of its status text, and EntriesOfRow adds one stat per side to build the two pane
 * entries. StatusMarksOf skips the rows Differences Only hides, and the two geometry helpers place
 * the remaining marks on a fixed pitch. DualPaneRowLookup maps relative paths back to row indices
 * after a pane has re-sorted or filtered its entries.
 */
#include "mainwindow/model/dual_pane_rows.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/file_time.h"

namespace Tarnwell {
namespace {

constexpr const char* kDash = "\xE2\x80\x94";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// "Source 1" as a whole number ("Only in Source 12" is not source 1), or "Dir1".
bool NamesSourceOne(const std::string& status) {
  // "Dir1" anywhere counts at once, with no check of the character after it.
  if (Contains(status, "Dir1")) return true;
  const std::string needle = "Source 1";
  // Every occurrence is tried, each search starting one past the last. For "Only in Source 12",
  // after points at '2', a digit, and no further occurrence exists, so the result is false;
  // "Source 12, Source 1" still matches at its second occurrence.
  for (size_t at = status.find(needle); at != std::string::npos; at = status.find(needle, at + 1)) {
    size_t after = at + needle.size();
    if (after == status.size() || status[after] < '0' || status[after] > '9') return true;
  }
  return false;
}

// Leaves the outputs untouched when the result has no instance at index or that instance does not
// exist, so the row keeps its 0 and empty defaults; a negative instance size becomes 0.
void FillSide(const ComparisonResult& result, size_t index, uint64_t& size, std::string& path,
              std::string& modified) {
  if (index >= result.instances.size() || !result.instances[index].exists) return;
  const FileInstance& instance = result.instances[index];
  size = instance.size > 0 ? static_cast<uint64_t>(instance.size) : 0;
  path = instance.absolutePath;
  modified = instance.modified;
}

// What one stat of a path tells: whether it exists, is a folder, and its modification time.
struct PathFacts {
  bool exists = false;
  bool isFolder = false;
  int64_t modified = 0;
};

PathFacts StatPath(const std::string& path) {
  struct stat st {};
  // An empty path or a failed stat gives all-false facts with time 0; stat follows symbolic links,
  // so a link to a folder counts as a folder.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return {true, S_ISDIR(st.st_mode), FileTimeFromStat(st)};
}

FileListEntry EntryOfSide(const DualPaneRow& row, const std::string& path, uint64_t size, int32_t code,
                          const PathFacts& facts, bool rowIsFolder) {
  // A side without a path is absent whatever code was passed in, with no time, size 0, not a
  // folder and no full path.
  if (path.empty()) return {row.relativePath, std::nullopt, kDash, 0, kEntryAbsent, false, {}};
  std::optional<int64_t> modified;
  // When stat failed, the entry has no time even though the row gives this side a path.
  if (facts.exists) modified = facts.modified;
  // The kind and folder flag come from the row as a whole, not from this side's own stat, so both
  // panes show the same kind.
  return {row.relativePath, modified, rowIsFolder ? "Folder" : "File", size, code, rowIsFolder, path};
}

}  // namespace

DualPaneStatusClass ClassifyDualPaneStatus(const std::string& status) {
  // The order of the tests matters: a status containing both "Identical" and "Different" counts as
  // identical.
  if (Contains(status, "Identical")) return DualPaneStatusClass::Identical;
  if (Contains(status, "Different")) return DualPaneStatusClass::Different;
  if (Contains(status, "Only in") || Contains(status, "only in")) return DualPaneStatusClass::OneSided;
  return DualPaneStatusClass::Other;
}

DualPaneRow DualPaneRowOf(const ComparisonResult& result) {
  DualPaneRow row;
  row.relativePath = result.relativePath;
  row.status = result.status;
  FillSide(result, 0, row.leftSize, row.leftPath, row.leftModified);
  FillSide(result, 1, row.rightSize, row.rightPath, row.rightModified);
  row.contentDifferent = result.contentDifferent;
  return row;
}

std::vector<DualPaneRow> DualPaneRowsOf(const std::vector<ComparisonResult>& results) {
  std::vector<DualPaneRow> rows;
  rows.reserve(results.size());
  for (const ComparisonResult& result : results) rows.push_back(DualPaneRowOf(result));
  return rows;
}

DualPanePaneCodes PaneCodesOf(const DualPaneRow& row) {
  switch (ClassifyDualPaneStatus(row.status)) {
    case DualPaneStatusClass::Identical:
      return {kEntryIdentical, kEntryIdentical};
    case DualPaneStatusClass::Different:
      return {kEntryDifferent, kEntryDifferent};
    case DualPaneStatusClass::OneSided: {
      // When exactly one path is set, that side holds the file. When both or neither are set, the
      // status text decides, and a text not naming source 1 marks the left side absent. For
      // example, a left path with an empty right path gives {neutral, absent}.
      bool leftOnly = !row.leftPath.empty() && row.rightPath.empty();
      bool rightOnly = row.leftPath.empty() && !row.rightPath.empty();
      if (leftOnly || (!rightOnly && NamesSourceOne(row.status))) return {kEntryNeutral, kEntryAbsent};
      return {kEntryAbsent, kEntryNeutral};
    }
    case DualPaneStatusClass::Other:
      break;
  }
  return {kEntryNeutral, kEntryNeutral};
}

bool HiddenByDifferencesOnly(const DualPaneRow& row, bool differencesOnly) {
  return differencesOnly && Contains(row.status, "Identical");
}

std::string StatusSymbol(const std::string& status) {
  if (Contains(status, "Identical")) return "\xE2\x9C\x93";  // ✓
  if (Contains(status, "Different")) return "\xE2\x9A\xA0";  // ⚠
  // Uses only the status text, not the paths that PaneCodesOf prefers, to choose the arrow.
  if (!Contains(status, "Only in") && !Contains(status, "only in")) return "?";
  return NamesSourceOne(status) ? "\xE2\x86\x92" : "\xE2\x86\x90";  // → or ←
}

RgbColour StatusSymbolColour(const std::string& status) {
  // Mirrors StatusSymbol's first two tests; every other status, "?" included, is blue.
  if (Contains(status, "Identical")) return {76, 175, 80};
  if (Contains(status, "Different")) return {255, 152, 0};
  return {33, 150, 243};
}

std::vector<StatusMark> StatusMarksOf(const std::vector<DualPaneRow>& rows, bool differencesOnly) {
  std::vector<StatusMark> marks;
  for (const DualPaneRow& row : rows) {
    if (!HiddenByDifferencesOnly(row, differencesOnly)) {
      marks.push_back({StatusSymbol(row.status), StatusSymbolColour(row.status)});
    }
  }
  return marks;
}

int StatusMarkTop(size_t index, int headerHeight, int lineHeight) {
  return headerHeight + static_cast<int>(index) * (lineHeight + 2 * kStatusMarkGap) + kStatusMarkGap;
}

size_t StatusMarksBeginningAbove(int height, int headerHeight, int lineHeight, size_t markCount) {
  // Also keeps the subtraction below positive before its cast to size_t.
  if (height <= headerHeight + kStatusMarkGap) return 0;
  // The floor of 1 keeps a zero or negative line height from dividing by zero.
  const size_t pitch = static_cast<size_t>(std::max(1, lineHeight + 2 * kStatusMarkGap));
  return std::min(markCount, (static_cast<size_t>(height - headerHeight - kStatusMarkGap) + pitch - 1) / pitch);
}

DualPaneEntries EntriesOfRow(const DualPaneRow& row) {
  const PathFacts left = StatPath(row.leftPath);
  const PathFacts right = StatPath(row.rightPath);
  // Uses the left stat whenever the left path is set, even when that stat failed (then not a
  // folder).
  const bool isFolder = !row.leftPath.empty() ? left.isFolder : right.isFolder;
  const DualPanePaneCodes codes = PaneCodesOf(row);
  return {EntryOfSide(row, row.leftPath, row.leftSize, codes.left, left, isFolder),
          EntryOfSide(row, row.rightPath, row.rightSize, codes.right, right, isFolder)};
}

// emplace never overwrites, so among rows with the same relative path the first row's index is the
// one kept.
void DualPaneRowLookup::Reset(const std::vector<DualPaneRow>& rows) {
  indexOfPath.clear();
  indexOfPath.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) indexOfPath.emplace(rows[i].relativePath, i);
}

std::optional<size_t> DualPaneRowLookup::Find(const std::string& relativePath) const {
  auto found = indexOfPath.find(relativePath);
  if (found == indexOfPath.end()) return std::nullopt;
  return found->second;
}

}  // namespace Tarnwell
