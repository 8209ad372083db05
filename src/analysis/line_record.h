#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// One line of a text, without its line end. Lines compare by text only.
struct LineRecord {
  std::string text;
  int32_t lineNumber = 0;  // 1-based when made by SplitIntoLineRecords
};

// The lines of text, cut at line feeds, numbered from 1. An empty text gives no lines, a
// final line feed starts no further line, and one trailing carriage return is dropped
// from each line.
std::vector<LineRecord> SplitIntoLineRecords(const std::string& text);

// True when both vectors hold the same line texts in the same order (numbers ignored).
bool SameLineTexts(const std::vector<LineRecord>& a, const std::vector<LineRecord>& b);

}  // namespace Tarnwell
