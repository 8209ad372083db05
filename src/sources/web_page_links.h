#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// The values of the href and src attributes of a page's body (raw bytes, no decoding) that
// can name files of the same site, each once, in order of first appearance (compared byte
// for byte). An attribute counts when it reads, in any letter case, href or src, optional
// white space, '=', optional white space, a single or double quote, one or more bytes that
// are neither quote, '#' nor '?', and a closing quote of either kind; scanning resumes after
// that closing quote. Values beginning with "http://", "https://", "data:", "mailto:" or
// "//" (exact case) are dropped, leading '/' are removed, and what remains is kept only when
// its lower-cased form ends in one of the page-resource endings (".html", ".css", ".png", …).
// Linear in the size of the body.
std::vector<std::string> ExtractPageLinks(std::string_view body);

}  // namespace Tarnwell
