#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// One line of a text, without its line end unless the split kept it. Lines compare by
// text only.
struct LineRecord {
  std::string text;
  int32_t lineNumber = 0;  // 1-based when made by SplitIntoLineRecords
};

// What a split keeps of each line's end.
enum class LineEnds {
  Dropped,              // the line feed and one carriage return before it go
  CarriageReturnsKept,  // the line feed goes, a carriage return before it stays in the text
  Kept,                 // the line feed stays too: the texts joined give the whole text back
};

// The lines of text, cut at line feeds, numbered from 1. An empty text gives no lines, a
// final line feed starts no further line, and by default one trailing carriage return is
// dropped from each line.
std::vector<LineRecord> SplitIntoLineRecords(const std::string& text, LineEnds ends = LineEnds::Dropped);

// The line texts of SplitIntoLineRecords(text): LF ends a line, one trailing CR is dropped, a
// final LF starts no further line, an empty text has none.
std::vector<std::string> SplitLines(const std::string& text);

// True when both vectors hold the same line texts in the same order (numbers ignored).
bool SameLineTexts(const std::vector<LineRecord>& a, const std::vector<LineRecord>& b);

}  // namespace Tarnwell
