#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// Helpers for the text of XML answers from servers.

// text with the five entities (&amp; &lt; &gt; &quot; &apos;) and the character references
// (&#NNN; &#xHH;) replaced; a reference to NUL, a surrogate or a value above U+10FFFF gives
// U+FFFD. Anything else after '&' stays as it is.
std::string DecodeXmlText(std::string_view text);

// The raw texts between each "<tag>" and the next "</tag>", in order, found by plain text
// search (no parsing, no decoding): a tag written with attributes or a prefix is not found.
std::vector<std::string> ExtractXmlValues(const std::string& xml, const std::string& tag);

}  // namespace Tarnwell
