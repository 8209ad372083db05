#pragma once
#include <string_view>
#include <vector>

namespace Tarnwell {

// The records of a delimited text, as views into text (which must outlive them), without their
// line ends: a record ends at a line feed, and one carriage return before it is dropped. A field
// that opens with a double quote may hold line breaks up to its closing quote (RFC 4180); a
// quote opened inside a field ends with its line. When the text ends inside a field that opened
// with a quote, that record is taken as its first line alone and the rest of the text is split
// at every line feed, so one stray quote does not swallow the rows after it. Empty lines are
// records too.
std::vector<std::string_view> SplitCsvRecords(std::string_view text, char delimiter);

}  // namespace Tarnwell
