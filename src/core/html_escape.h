#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// text for HTML element content and attribute values: '"' &quot;, '&' &amp;, '\'' &#39;,
// '<' &lt;, '>' &gt;; every other byte unchanged.
std::string HtmlEscape(std::string_view text);

}  // namespace Tarnwell
