#pragma once
#include <map>
#include <string>

namespace Tarnwell {

// INI text in the wxFileConfig layout: "[Group]" lines, "key=value" lines, ';' and '#'
// comment lines. Keys and values are trimmed of blanks, tabs and carriage returns.

// group ("" for keys above the first group; leading '/' removed) -> key -> value
using IniEntries = std::map<std::string, std::map<std::string, std::string>>;

// The entries of text; values are unescaped (see EscapeIniValue). A later key wins.
IniEntries ParseIniText(const std::string& text);

// value with backslashes, line feeds, tabs, carriage returns and quotes escaped, as
// wxFileConfig writes it; ParseIniText reverses it.
std::string EscapeIniValue(const std::string& value);

}  // namespace Tarnwell
