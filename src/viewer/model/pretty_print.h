#pragma once
#include <string>

namespace Tarnwell {

// Nesting deeper than this comes back unchanged: the layouts never recurse without bound on
// outside files.
inline constexpr int kMaxPrettyPrintDepth = 1000;

// Lays out minified JSON or XML one item per line, so that a line comparison shows what
// changed. Chosen by the first byte that is not blank, tab, CR or LF: '{' or '[' gives JSON
// (objects' members sorted by key text in byte order, 2 blanks per level, only the first value
// kept, nothing validated: scalars and strings are copied as written), '<' gives XML (one tag
// per line, 2 blanks per open element, start tags' attributes sorted by SortXmlTagAttributes,
// an element's text after its start tag, a '<' without '>' ending the output). Any other text,
// or one nested deeper than kMaxPrettyPrintDepth, comes back unchanged.
std::string PrettyPrintText(const std::string& text);

}  // namespace Tarnwell
