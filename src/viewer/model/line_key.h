#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// text with every run of white space (blank, tab, LF, VT, FF, CR; bytes from 128 up never)
// turned into one blank and the blanks at both ends removed; white space alone becomes empty.
std::string CollapseWhitespace(const std::string& text);

// What a line is compared by: CollapseWhitespace of it when white space is ignored, else the
// line itself. An empty key is a blank line.
std::string ComparisonKey(const std::string& line, bool ignoreWhitespace);

// The ComparisonKey of every line of every source.
std::vector<std::vector<std::string>> ComparisonKeys(const std::vector<std::vector<std::string>>& lineLists,
                                                     bool ignoreWhitespace);

}  // namespace Tarnwell
