#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// The lines of text split at each line feed: empty lines are kept, a final line without a
// line feed is returned, a line feed at the very end adds no empty line, carriage returns stay.
std::vector<std::string> SplitTextLines(const std::string& text);
// The same lines as views into text, which must outlive them.
std::vector<std::string_view> SplitTextLineViews(const std::string& text);

}  // namespace Tarnwell
