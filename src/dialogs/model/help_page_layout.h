#pragma once
#include <string>
#include <string_view>

namespace Tarnwell::HelpLayout {

// The page's opening: 63 "=", the heading, 63 "=".
std::string Banner(std::string_view heading);

// A section of most pages: its heading underlined by 64 "-", the body, then a line of 64 "-"
// that separates it from the next.
std::string Section(std::string_view heading, std::string_view body);

// A section framed above and below its heading by 64 "=" (the main sections of "Bookmarks" and
// every section of "Tools").
std::string Framed(std::string_view heading, std::string_view body);

}  // namespace Tarnwell::HelpLayout
