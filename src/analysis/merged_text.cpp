/*
 * Joins the resolved lines of all hunks into one text. Unresolved conflicts either become marker
 * blocks, one section per distinct source version, or are dropped.
 */
#include "analysis/merged_text.h"

namespace Tarnwell {
namespace {

void AppendLines(std::string& out, const std::vector<LineRecord>& lines) {
  for (const LineRecord& line : lines) {
    out += line.text;
    out += '\n';
  }
}

// The bytes of the resolved lines with their line feeds: the size of a merge without conflicts.
size_t ResolvedSize(const std::vector<MergeHunk>& hunks) {
  size_t size = 0;
  for (const MergeHunk& hunk : hunks)
    for (const LineRecord& line : hunk.resolvedLines) size += line.text.size() + 1;
  return size;
}

}  // namespace

std::string BuildMergedText(const std::vector<MergeHunk>& hunks, bool withMarkers,
                            const std::vector<size_t>& sourceNumbers) {
  std::string out;
  // The reservation fits a merge whose conflicts are resolved or dropped; marker blocks may grow
  // the string past it.
  out.reserve(ResolvedSize(hunks));
  for (const MergeHunk& hunk : hunks) {
    if (hunk.resolved || hunk.state != MergeHunkState::Conflict) {
      AppendLines(out, hunk.resolvedLines);
      continue;
    }
    if (!withMarkers) continue;
    bool first = true;
    for (uint64_t slot : hunk.GetDistinctVersions()) {
      out += first ? "<<<<<<< SOURCE " : "======= SOURCE ";
      // Slot k holds source k - 1, so slot 3 is labelled sourceNumbers[2] when that entry exists
      // and plain 2 otherwise.
      const size_t text = slot - 1;
      out += std::to_string(text < sourceNumbers.size() ? sourceNumbers[text] : text);
      out += '\n';
      AppendLines(out, hunk.versions[slot]);
      first = false;
    }
    out += ">>>>>>>\n";
  }
  return out;
}

}  // namespace Tarnwell
