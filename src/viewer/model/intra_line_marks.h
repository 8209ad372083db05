#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/model/display_characters.h"
#include "viewer/model/pane_rows.h"
#include "viewer/model/row_class.h"

namespace Tarnwell {

// The maximal runs of ASCII letters and digits of text, in order.
std::vector<std::string> SplitWords(const std::string& text);

// Bytes [begin, end) of a line.
struct ByteRun {
  size_t begin = 0;
  size_t end = 0;
  bool operator==(const ByteRun&) const = default;
};

// The longest line, in bytes, that is marked within.
inline constexpr size_t kMaxIntraLineBytes = 300;

// The runs of own's bytes outside a byte-wise longest common subsequence with reference, or
// none unless the two are alike enough for marks to help: neither longer than
// kMaxIntraLineBytes, the subsequence at least 60 % of the longer text, and at least 40 % of
// the larger word count (SplitWords) pairing off between them. White space never differs
// when ignoreWhitespace is on.
std::vector<ByteRun> DifferingByteRuns(const std::string& own, const std::string& reference, bool ignoreWhitespace);

// A range of a pane's text to mark, in display characters, [start, end), and the class of
// its row, whose colour the mark darkens (IntraLineMarkLightness).
struct IntraLineMark {
  int32_t start = 0;
  int32_t end = 0;
  RowClass rowClass = RowClass::Common;
  bool operator==(const IntraLineMark&) const = default;
};

// The lightness of a mark on a line whose base colour is the theme's majority colour (70) or
// another (75).
inline constexpr int32_t IntraLineMarkLightness(bool baseIsMajorityColour) { return baseIsMajorityColour ? 70 : 75; }

// The marks of one pane (panes[pane]) for every highlighted row: its text after " | " against
// the most frequent other version of the row among all panes (empty and marker lines aside;
// on equal counts the smaller key in byte order), keys by ComparisonKey. lineStarts are the
// pane's row starts and characters its counting.
std::vector<IntraLineMark> FindIntraLineMarks(const std::vector<PaneRows>& panes, size_t pane,
                                              const std::vector<int32_t>& lineStarts,
                                              const DisplayCharacters& characters, bool ignoreWhitespace);

}  // namespace Tarnwell
