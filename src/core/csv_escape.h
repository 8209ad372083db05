#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// One CSV field (RFC 4180): a text holding the delimiter, a double quote, a line feed or a
// carriage return is enclosed in double quotes with each inner quote doubled; any other
// text is returned unchanged.
std::string CsvEscape(std::string_view text, char delimiter = ',');

}  // namespace Tarnwell
