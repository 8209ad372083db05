/*
 * Keeps only rows whose relative path contains the search text, ignoring ASCII case, and words the
 * count line.
 */
#include "mainwindow/model/result_search.h"

#include "platform/ascii_text.h"

namespace Tarnwell {

bool MatchesSearch(const ComparisonResult& row, const std::string& text) {
  // An empty text matches every row; "SRC" finds "lib/src/a.c".
  return text.empty() || AsciiLower(row.relativePath).find(AsciiLower(text)) != std::string::npos;
}

std::string SearchStatusText(size_t shown, size_t total) {
  return "Showing " + std::to_string(shown) + " of " + std::to_string(total) + " items";
}

}  // namespace Tarnwell
