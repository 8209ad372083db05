#include "analysis/csv_records.h"

namespace Tarnwell {
namespace {

constexpr size_t kOpenAtEnd = std::string_view::npos;

// Where the record starting at start ends (its line feed, or the text's end), or kOpenAtEnd
// when the text ends inside a quoted field that may span lines.
size_t FindRecordEnd(std::string_view text, size_t start, char delimiter, bool quotesSpanLines) {
  bool inQuotes = false;
  bool quoteSpans = false;
  bool atFieldStart = true;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"')
          ++i;  // a doubled quote stays inside
        else
          inQuotes = false;
      } else if (c == '\n' && !quoteSpans) {
        return i;
      }
      continue;
    }
    if (c == '"') {
      inQuotes = true;
      quoteSpans = quotesSpanLines && atFieldStart;
      atFieldStart = false;
    } else if (c == '\n') {
      return i;
    } else {
      atFieldStart = c == delimiter;
    }
  }
  return inQuotes && quoteSpans ? kOpenAtEnd : text.size();
}

}  // namespace

std::vector<std::string_view> SplitCsvRecords(std::string_view text, char delimiter) {
  std::vector<std::string_view> records;
  bool quotesSpanLines = true;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = FindRecordEnd(text, start, delimiter, quotesSpanLines);
    if (end == kOpenAtEnd) {
      quotesSpanLines = false;
      end = FindRecordEnd(text, start, delimiter, false);
    }
    std::string_view record = text.substr(start, end - start);
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    records.push_back(record);
    start = end + 1;
  }
  return records;
}

}  // namespace Tarnwell
