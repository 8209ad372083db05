#include "mainwindow/model/result_search.h"

#include "platform/ascii_text.h"

namespace Tarnwell {

std::vector<ComparisonResult> SearchRows(const std::vector<ComparisonResult>& rows, const std::string& text) {
  if (text.empty()) return rows;
  const std::string needle = AsciiLower(text);
  std::vector<ComparisonResult> found;
  for (const ComparisonResult& row : rows) {
    if (AsciiLower(row.relativePath).find(needle) != std::string::npos) found.push_back(row);
  }
  return found;
}

std::string SearchStatusText(size_t shown, size_t total) {
  return "Showing " + std::to_string(shown) + " of " + std::to_string(total) + " items";
}

}  // namespace Tarnwell
