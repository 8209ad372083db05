#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// text fit for a terminal whatever its origin: invalid UTF-8 becomes U+FFFD, and every
// control character but the tab (C0, DEL and the C1 range U+0080..U+009F) becomes '?',
// so no escape sequence of another party reaches the terminal.
std::string TerminalSafeText(std::string_view text);

}  // namespace Tarnwell
