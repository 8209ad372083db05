/*
 * Splits text at line feeds into records numbered from 1, trimming each line's end as the LineEnds
 * mode asks.
 */
#include "analysis/line_record.h"

namespace Tarnwell {

std::vector<LineRecord> SplitIntoLineRecords(const std::string& text, LineEnds ends) {
  std::vector<LineRecord> lines;
  size_t start = 0;
  int32_t number = 1;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t length = end - start;
    // Kept adds back the LF byte, except on a last line that has none.
    if (ends == LineEnds::Kept && end < text.size()) ++length;
    // Dropped also removes a CR ending a last line with no LF; for "a\r\nb" it gives "a" and "b".
    if (ends == LineEnds::Dropped && length > 0 && text[end - 1] == '\r') --length;
    lines.push_back({text.substr(start, length), number++});
    // After a final LF, start equals text.size(), so no empty line follows.
    start = end + 1;
  }
  return lines;
}

bool SameLineTexts(const std::vector<LineRecord>& a, const std::vector<LineRecord>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].text != b[i].text) return false;
  return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (LineRecord& record : SplitIntoLineRecords(text)) lines.push_back(std::move(record.text));
  return lines;
}

}  // namespace Tarnwell
