#include "platform/text_lines.h"

namespace Tarnwell {

// The view version does the scanning, and this one copies each view into its own string.
std::vector<std::string> SplitTextLines(const std::string& text) {
  const std::vector<std::string_view> views = SplitTextLineViews(text);
  return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string_view> SplitTextLineViews(const std::string& text) {
  std::vector<std::string_view> lines;
  const std::string_view all(text);
  size_t start = 0;
  // The loop stops once start reaches the end, so "a\n" gives only "a", while "a\n\nb" gives "a",
  // "", "b".
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace Tarnwell
