/*
 * Renders a MergeResult as the merge pane's text, with one colour entry per line and two line maps
 * per source pane. RenderMergePane works out which hunks are visible. It passes each visible hunk
 * to MergePaneWriter and turns each run of hidden hunks into one collapsed line. The writer
 * appends text and colour together, so the colour count is always the index of the next pane line.
 * It also keeps one running line number, shared by numbered lines and collapsed runs.
 * RowsOfLineNumbers reads those numbered prefixes back out of rendered rows.
 */
#include "viewer/model/merge_pane.h"

#include <algorithm>
#include <cstdio>

#include "viewer/model/row_lightness.h"

namespace Tarnwell {
namespace {

class MergePaneWriter {
 public:
  // Both maps get one inner vector per source pane. The inner vectors grow on demand in SetAt, and
  // sources past paneCount are never mapped.
  MergePaneWriter(size_t paneCount, const MergePanePalette& palette) : palette_(palette) {
    rendering_.mergeToSourceLines.resize(paneCount);
    rendering_.sourceToMergeLines.resize(paneCount);
  }

  // Unchanged hunks show their resolved lines on the identical background. A resolved change is
  // padded with filler lines up to its longest source version: 2 resolved lines against versions
  // of 2 and 5 lines add 3 fillers. An unresolved hunk shows every version.
  void WriteHunk(const MergeHunk& hunk) {
    if (hunk.state == MergeHunkState::Unchanged) {
      WriteResolvedLines(hunk, palette_.identical);
    } else if (hunk.resolved) {
      WriteResolvedLines(hunk, ResolvedColour(hunk.state));
      AppendFillerLines(hunk.resolvedLines.size(), LongestVersion(hunk));
    } else {
      WriteVersions(hunk);
    }
  }

  // The marker line gets no line-map entries. The numbering jumps by the hidden count, so at
  // number 10 with 7 hidden lines the next numbered line reads 17.
  void WriteCollapsedRun(size_t lineCount) {
    rendering_.text += "        --- " + std::to_string(lineCount) + " identical lines ---\n";
    rendering_.colours.push_back({{palette_.majority, kCollapsedMarkerLightness}, palette_.accent});
    lineNumber_ += static_cast<int32_t>(lineCount);
  }

  // Moves the rendering out, so the writer holds nothing usable afterwards.
  MergePaneRendering Take() { return std::move(rendering_); }

 private:
  // Any state besides the two named ones gets the resolved-conflict colour.
  static RgbColour ResolvedColour(MergeHunkState state) {
    switch (state) {
      case MergeHunkState::AutoMerged: return kMergeAutoMergedColour;
      case MergeHunkState::Consensus: return kMergeConsensusColour;
      default: return kMergeResolvedConflictColour;
    }
  }

  // Slot 0 is skipped because source s lives in versions[s + 1]. The result is 0 when there is no
  // version past slot 0.
  static size_t LongestVersion(const MergeHunk& hunk) {
    size_t longest = 0;
    for (size_t slot = 1; slot < hunk.versions.size(); ++slot) longest = std::max(longest, hunk.versions[slot].size());
    return longest;
  }

  size_t SourceCount(const MergeHunk& hunk) const {
    // Clamped to paneCount so no map index goes out of range. An empty versions list gives 0
    // instead of wrapping below zero.
    return std::min(rendering_.mergeToSourceLines.size(), hunk.versions.empty() ? 0 : hunk.versions.size() - 1);
  }

  // Line j of the result stands for line j of every source's version.
  void WriteResolvedLines(const MergeHunk& hunk, RgbColour background) {
    for (size_t j = 0; j < hunk.resolvedLines.size(); ++j) {
      // Taken before writing, so it is the index of the line about to be added.
      const int32_t paneLine = LineCount();
      WriteNumberedLine(hunk.resolvedLines[j].text, background);
      for (size_t source = 0; source < SourceCount(hunk); ++source) {
        const std::vector<LineRecord>& version = hunk.versions[source + 1];
        // A source whose version is shorter than the resolved lines leaves the extra lines
        // unmapped for that source.
        if (j < version.size()) MapLine(source, paneLine, version[j].lineNumber);
      }
    }
  }

  // Two sources of 2 and 3 lines give 8 pane lines: 3 unnumbered markers and 5 numbered version
  // lines. The label number is the 0-based source plus one.
  void WriteVersions(const MergeHunk& hunk) {
    for (size_t slot = 1; slot < hunk.versions.size(); ++slot) {
      const bool first = slot == 1;
      WriteUnnumberedLine((first ? "<<<<<<< SOURCE " : "======= SOURCE ") + std::to_string(slot),
                          first ? kMergeFirstMarkerColour : kMergeVersionColour);
      const size_t source = slot - 1;
      for (const LineRecord& line : hunk.versions[slot]) {
        const int32_t paneLine = LineCount();
        WriteNumberedLine(line.text, kMergeVersionColour);
        if (source < rendering_.mergeToSourceLines.size()) MapLine(source, paneLine, line.lineNumber);
      }
    }
    WriteUnnumberedLine(">>>>>>>", kMergeClosingMarkerColour);
  }

  void AppendFillerLines(size_t from, size_t to) {
    // Writes to minus from lines, or none when from is not below to.
    for (size_t i = from; i < to; ++i) WriteUnnumberedLine("", palette_.identical);
  }

  void WriteNumberedLine(const std::string& text, RgbColour background) {
    char prefix[32];
    // Numbers up to 99999 fill the five columns. Wider numbers push the bar right, and
    // PrefixNumber still reads them.
    std::snprintf(prefix, sizeof prefix, "%5d | ", lineNumber_++);
    AppendLine(prefix + text, background);
  }

  // Six blanks put the bar in the same column as a five-digit prefix. PrefixNumber finds no digit
  // before that bar and returns -1.
  void WriteUnnumberedLine(const std::string& text, RgbColour background) { AppendLine("      | " + text, background); }

  void AppendLine(const std::string& line, RgbColour background) {
    rendering_.text += line;
    rendering_.text += '\n';
    // Every appended line pushes exactly one colour, which keeps LineCount equal to the number of
    // lines written.
    rendering_.colours.push_back({{background, kUnchangedLightness}, kMergeLineText});
  }

  int32_t LineCount() const { return static_cast<int32_t>(rendering_.colours.size()); }

  void MapLine(size_t source, int32_t paneLine, int32_t sourceLineNumber) {
    // Numbers below 1 are not source lines and are not mapped. The rest are stored 0-based.
    // Merge-to-source overwrites, while source-to-merge keeps the first pane line that showed the
    // source line.
    if (sourceLineNumber < 1) return;
    SetAt(rendering_.mergeToSourceLines[source], paneLine, sourceLineNumber - 1, true);
    SetAt(rendering_.sourceToMergeLines[source], sourceLineNumber - 1, paneLine, false);
  }

  static void SetAt(std::vector<int32_t>& map, int32_t index, int32_t value, bool overwrite) {
    // Gaps fill with -1: a 3-entry map written at index 5 grows to 6 entries, with entries 3 and 4
    // set to -1.
    if (static_cast<size_t>(index) >= map.size()) map.resize(index + 1, -1);
    if (overwrite || map[index] == -1) map[index] = value;
  }

  const MergePanePalette& palette_;
  MergePaneRendering rendering_;
  int32_t lineNumber_ = 1;
};

// Per hunk: shown. With collapsing, only hunks within context hunks of a change.
std::vector<bool> VisibleHunks(const std::vector<MergeHunk>& hunks, bool collapseIdentical, int32_t context) {
  if (!collapseIdentical) return std::vector<bool>(hunks.size(), true);
  std::vector<bool> visible(hunks.size(), false);
  const int64_t count = static_cast<int64_t>(hunks.size());
  for (int64_t j = 0; j < count; ++j) {
    if (hunks[j].state == MergeHunkState::Unchanged) continue;
    // The window is clamped to the hunk range: with 10 hunks, a change at hunk 4 and context 1,
    // hunks 3 to 5 are shown.
    for (int64_t k = std::max<int64_t>(0, j - context); k < std::min(j + context + 1, count); ++k) visible[k] = true;
  }
  return visible;
}

// The number of a line-number prefix, or -1.
int32_t PrefixNumber(const std::string& row) {
  // "   12 | x" finds the bar at 5 and the first non-blank at 3, so it reads 12. A row of only
  // blanks before the bar, or any non-digit there, gives -1.
  if (row.size() <= 2) return -1;
  const size_t bar = row.find(" | ");
  if (bar == std::string::npos || bar == 0) return -1;
  const size_t start = row.find_first_not_of(' ');
  if (start >= bar) return -1;
  int32_t number = 0;
  for (size_t i = start; i < bar; ++i) {
    // Stopping once the number passes 100,000,000 keeps number * 10 + 9 inside int32_t.
    if (row[i] < '0' || row[i] > '9' || number > 100'000'000) return -1;
    number = number * 10 + (row[i] - '0');
  }
  return number;
}

}  // namespace

MergePaneRendering RenderMergePane(const MergeResult& result, size_t paneCount, bool collapseIdentical,
                                   int32_t collapseContext, const MergePanePalette& palette) {
  MergePaneWriter writer(paneCount, palette);
  const std::vector<bool> visible = VisibleHunks(result.hunks, collapseIdentical, collapseContext);
  // A visible hunk advances j by one. Otherwise the inner loop consumes the whole hidden run and
  // sums its resolved line counts into a single collapsed line.
  for (size_t j = 0; j < result.hunks.size();) {
    if (visible[j]) {
      writer.WriteHunk(result.hunks[j++]);
      continue;
    }
    size_t hiddenLines = 0;
    for (; j < result.hunks.size() && !visible[j]; ++j) hiddenLines += result.hunks[j].resolvedLines.size();
    writer.WriteCollapsedRun(hiddenLines);
  }
  return writer.Take();
}

// Unnumbered rows give -1, so largest stays 0 when no row is numbered. A later row with the same
// number overwrites an earlier one, and a prefix of 0 is never stored.
std::vector<int32_t> RowsOfLineNumbers(const std::vector<std::string>& rows) {
  int32_t largest = 0;
  for (const std::string& row : rows) largest = std::max(largest, PrefixNumber(row));
  std::vector<int32_t> rowOfNumber(largest, -1);
  for (size_t r = 0; r < rows.size(); ++r) {
    const int32_t number = PrefixNumber(rows[r]);
    if (number >= 1) rowOfNumber[number - 1] = static_cast<int32_t>(r);
  }
  return rowOfNumber;
}

}  // namespace Tarnwell
