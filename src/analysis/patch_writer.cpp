#include "analysis/patch_writer.h"

#include <algorithm>

#include "analysis/binary_content.h"
#include "analysis/line_diff.h"
#include "analysis/whole_file.h"
#include "platform/file_time.h"
#include "platform/local_time.h"

namespace Tarnwell {
namespace {

const char* const kEpochStamp = "1970-01-01 00:00:00.000000000 +0000";

// One line of the flattened diff; numbers are 1-based, 0 on the side the line is missing from.
struct DiffLine {
  char tag;  // ' ', '-' or '+'
  const std::string* text;
  int32_t oldNumber;
  int32_t newNumber;
};

// The diff lines of the matched pairs, in file order: before each pair, and after the last,
// the unmatched old lines as '-', then the unmatched new lines as '+' (as a Changed hunk
// reads), then the pair as ' '. The lines point into the two line lists.
std::vector<DiffLine> Flatten(const std::vector<LineRecord>& oldLines, const std::vector<LineRecord>& newLines,
                              const MatchedPairs& pairs) {
  std::vector<DiffLine> lines;
  lines.reserve(oldLines.size() + newLines.size() - pairs.size());
  size_t i = 0, j = 0;
  auto gapUpTo = [&](size_t endOld, size_t endNew) {
    for (; i < endOld; ++i) lines.push_back({'-', &oldLines[i].text, oldLines[i].lineNumber, 0});
    for (; j < endNew; ++j) lines.push_back({'+', &newLines[j].text, 0, newLines[j].lineNumber});
  };
  for (const auto& [pairOld, pairNew] : pairs) {
    gapUpTo(pairOld, pairNew);
    lines.push_back({' ', &oldLines[i].text, oldLines[i].lineNumber, newLines[j].lineNumber});
    ++i;
    ++j;
  }
  gapUpTo(oldLines.size(), newLines.size());
  return lines;
}

// Marks every change and the context lines around it.
std::vector<bool> MarkHunkLines(const std::vector<DiffLine>& lines, int32_t context) {
  const int64_t n = static_cast<int64_t>(lines.size()), c = std::max<int32_t>(context, 0);
  std::vector<bool> marked(lines.size(), false);
  for (int64_t i = 0; i < n; ++i) {
    if (lines[i].tag == ' ') continue;
    for (int64_t k = std::max<int64_t>(0, i - c); k < std::min(n, i + c + 1); ++k) marked[k] = true;
  }
  return marked;
}

// Start and count of one side of the run [begin, end); `skip` is the other side's tag.
// A side without lines starts at the last numbered line before the run.
std::pair<int32_t, int32_t> RangeOf(const std::vector<DiffLine>& lines, size_t begin, size_t end, char skip,
                                    int32_t DiffLine::*number) {
  int32_t start = -1, count = 0;
  for (size_t k = begin; k < end; ++k) {
    if (lines[k].tag == skip) continue;
    if (start < 0) start = lines[k].*number;
    ++count;
  }
  if (start < 0) {
    start = 0;
    for (size_t k = begin; k-- > 0;) {
      if (lines[k].*number > 0) {
        start = lines[k].*number;
        break;
      }
    }
  }
  return {start, count};
}

std::string StampOf(const std::string& path) { return path.empty() ? kEpochStamp : FormatPatchTimestamp(path); }

// The name a header gives one side: prefix + relativePath, or /dev/null for an absent side
// of an exact patch.
std::string SideName(const std::string& path, const char* prefix, const std::string& relativePath, PatchForm form) {
  return form == PatchForm::Exact && path.empty() ? "/dev/null" : prefix + relativePath;
}

// A body line: its tag and text; an exact line keeps its own line feed, and one without
// (the file's last) gets the marker after it.
void AppendBodyLine(std::string& out, char tag, const std::string& text, PatchForm form) {
  out += tag;
  out += text;
  if (form == PatchForm::Lines) {
    out += '\n';
  } else if (text.empty() || text.back() != '\n') {
    out += "\n\\ No newline at end of file\n";
  }
}

}  // namespace

std::string FormatPatchTimestamp(const std::string& path) {
  const int64_t ticks = LastWriteTimeOf(path);
  if (ticks == 0) return kEpochStamp;
  return FormatUtcTime(static_cast<std::time_t>(UnixSecondsFromFileTime(ticks)), "%Y-%m-%d %H:%M:%S.000000000 +0000");
}

FilePatch MakeFilePatch(const std::string& oldPath, const std::string& newPath, const std::string& relativePath,
                        int32_t contextLines, PatchForm form) {
  FilePatch patch;
  patch.relativePath = relativePath;
  const std::string oldText = oldPath.empty() ? std::string() : ReadWholeFile(oldPath);
  const std::string newText = newPath.empty() ? std::string() : ReadWholeFile(newPath);
  const std::string oldName = SideName(oldPath, "a/", relativePath, form);
  const std::string newName = SideName(newPath, "b/", relativePath, form);

  if (IsBinaryContent(oldText) || IsBinaryContent(newText)) {
    patch.binary = true;
    if (oldText == newText) {
      patch.identical = true;
    } else {
      patch.diffText = "Binary files " + oldName + " and " + newName + " differ\n";
      patch.hunkCount = 1;
    }
    return patch;
  }

  // The hunks of DiffLineRecords, flattened straight from its matched pairs, so that no line
  // is copied.
  const LineEnds ends = form == PatchForm::Exact ? LineEnds::Kept : LineEnds::Dropped;
  const std::vector<LineRecord> oldLines = SplitIntoLineRecords(oldText, ends);
  const std::vector<LineRecord> newLines = SplitIntoLineRecords(newText, ends);
  const MatchedPairs pairs = ComputeLcsPairs(oldLines, newLines);
  if (pairs.size() == oldLines.size() && pairs.size() == newLines.size()) {
    patch.identical = true;
    return patch;
  }

  const std::vector<DiffLine> lines = Flatten(oldLines, newLines, pairs);
  const std::vector<bool> marked = MarkHunkLines(lines, contextLines);
  std::string& out = patch.diffText;
  out = "--- " + oldName + "\t" + StampOf(oldPath) + "\n";
  out += "+++ " + newName + "\t" + StampOf(newPath) + "\n";
  for (size_t i = 0; i < lines.size();) {
    if (!marked[i]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < lines.size() && marked[j]) ++j;
    const auto [oldStart, oldCount] = RangeOf(lines, i, j, '+', &DiffLine::oldNumber);
    const auto [newStart, newCount] = RangeOf(lines, i, j, '-', &DiffLine::newNumber);
    out += "@@ -" + std::to_string(oldStart) + "," + std::to_string(oldCount) + " +" + std::to_string(newStart) +
           "," + std::to_string(newCount) + " @@\n";
    ++patch.hunkCount;
    for (size_t k = i; k < j; ++k) AppendBodyLine(out, lines[k].tag, *lines[k].text, form);
    i = j;
  }
  return patch;
}

std::string JoinFilePatches(const std::vector<FilePatch>& patches) {
  std::string text;
  for (const FilePatch& patch : patches) {
    if (patch.identical) continue;
    text += patch.diffText;
    if (!patch.diffText.empty() && patch.diffText.back() != '\n') text += '\n';
  }
  return text;
}

}  // namespace Tarnwell
