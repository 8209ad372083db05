#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// text fit for a terminal whatever its origin: invalid UTF-8 becomes U+FFFD, and every
// control character but the tab (C0, DEL and the C1 range U+0080..U+009F) becomes '?',
// so no escape sequence of another party reaches the terminal.
std::string TerminalSafeText(std::string_view text);

// A name (a path, a source, a session, a filter) as console text shows it: every control byte
// (C0 with the tab, DEL), both bytes of a C1 control character (U+0080..U+009F) and every byte
// that is not part of well-formed UTF-8 written as "\x" and two lower-case hex digits, so a name
// can neither start an escape sequence nor end a line. Any other text stays as it is.
std::string TerminalName(std::string_view name);

}  // namespace Tarnwell
