/*
 * Finds copies in result rows that seem to differ only in line endings, rewrites both copies of
 * each pair to LF and reports the outcome. Rows whose status says different are paired by size
 * arithmetic against the line count. Minor rows are paired by a byte comparison.
 * NormalizeLineEndingPairs rewrites what FindLineEndingPairs returns, and LineEndingFixReport
 * turns its counts into the message.
 */
#include "mainwindow/model/line_ending_fix.h"

#include <cstdio>

namespace Tarnwell {
namespace {

// Any path containing "http" anywhere is treated as a web address and never paired.
bool NamesWebAddress(const FileInstance& copy) { return copy.absolutePath.find("http") != std::string::npos; }

bool StatusSaysDifferent(const ComparisonResult& row) {
  // Both capitalisations are checked because find is case-sensitive.
  return row.status.find("Different") != std::string::npos || row.status.find("different") != std::string::npos;
}

// The first copy after position first that pairs with it by sizes and line count, or the
// row's size when none does.
size_t SizePartnerOf(const ComparisonResult& row, size_t first) {
  const FileInstance& a = row.instances[first];
  bool counted = false;
  uint64_t lineFeeds = 0;
  for (size_t j = first + 1; j < row.instances.size(); ++j) {
    const FileInstance& b = row.instances[j];
    if (!b.exists || a.size == b.size) continue;  // only copies of differing sizes are opened
    // The first copy's LF count is read from disk at most once per call, and only once some later
    // copy could pair.
    if (!counted) {
      lineFeeds = CountLineFeeds(a.absolutePath);
      counted = true;
    }
    if (LooksLikeLineEndingPair(a, b, lineFeeds)) return j;
  }
  return row.instances.size();
}

// The first copy after position first whose bytes differ from it only in line ends, or the
// row's size when none does.
size_t BytePartnerOf(const ComparisonResult& row, size_t first) {
  const FileInstance& a = row.instances[first];
  for (size_t j = first + 1; j < row.instances.size(); ++j) {
    const FileInstance& b = row.instances[j];
    if (b.exists && !NamesWebAddress(a) && !NamesWebAddress(b) && DifferOnlyInLineEndings(a, b)) return j;
  }
  return row.instances.size();
}

}  // namespace

bool LooksLikeLineEndingPair(const FileInstance& a, const FileInstance& b, uint64_t lineFeedsA) {
  if (NamesWebAddress(a) || NamesWebAddress(b) || a.size == b.size) return false;
  // Subtracting the smaller size from the larger keeps the unsigned subtraction from wrapping.
  double difference = a.size > b.size ? static_cast<double>(a.size - b.size) : static_cast<double>(b.size - a.size);
  double lines = static_cast<double>(lineFeedsA);
  // Example: 100 LF bytes accept a size difference from 90 to 110, since turning 100 CRLF ends
  // into LF removes 100 bytes.
  return 0.9 * lines <= difference && difference <= 1.1 * lines;
}

std::vector<LineEndingPair> FindLineEndingPairs(const std::vector<ComparisonResult>& rows) {
  std::vector<LineEndingPair> pairs;
  for (const ComparisonResult& row : rows) {
    const bool minor = row.isMinorDiff;
    if (!minor && !StatusSaysDifferent(row)) continue;
    for (size_t i = 0; i < row.instances.size(); ++i) {
      if (!row.instances[i].exists) continue;
      // Every present copy is tried as a pair's first, so one copy can appear in more than one
      // pair. For example, three copies may give pairs (0,1) and (1,2).
      size_t j = minor ? BytePartnerOf(row, i) : SizePartnerOf(row, i);
      if (j < row.instances.size()) pairs.push_back(LineEndingPair{row.instances[i], row.instances[j]});
    }
  }
  return pairs;
}

LineEndingFixOutcome NormalizeLineEndingPairs(const std::vector<LineEndingPair>& pairs) {
  LineEndingFixOutcome outcome;
  for (const LineEndingPair& pair : pairs) {
    ++outcome.checkedPairs;
    bool rewrote = false;
    for (const FileInstance* copy : {&pair.first, &pair.second}) {
      LineEndingRewrite result = NormalizeFileLineEndings(*copy);
      // A pair counts as normalized when either of its copies changed.
      rewrote = rewrote || result == LineEndingRewrite::Rewritten;
      // An LF-only copy needed no change: that is no failure.
      if (result != LineEndingRewrite::Rewritten && result != LineEndingRewrite::NothingToChange) {
        outcome.failedPaths.push_back(copy->absolutePath);
      }
    }
    if (rewrote) ++outcome.normalizedPairs;
  }
  return outcome;
}

std::string LineEndingFixReport(const LineEndingFixOutcome& outcome) {
  // No report is made when nothing was rewritten, even if some rewrites failed.
  if (outcome.checkedPairs == 0 || outcome.normalizedPairs == 0) return {};
  char buffer[256];
  std::snprintf(buffer, sizeof buffer,
                "Auto-Normalize Complete!\n\nFiles checked: %d\nFiles normalized: %d\n\nAll line endings have been "
                "converted to Unix format (\\n).",
                outcome.checkedPairs, outcome.normalizedPairs);
  std::string text = buffer;
  if (!outcome.failedPaths.empty()) {
    // buffer is reused only after its first message has been copied into text.
    std::snprintf(buffer, sizeof buffer, "\n\nFailed to normalize %zu file(s).", outcome.failedPaths.size());
    text += buffer;
  }
  return text;
}

}  // namespace Tarnwell
