#pragma once
#include <istream>
#include <map>
#include <string>

#include "presentation/base_theme.h"
#include "presentation/theme_colours.h"

namespace Tarnwell {

// The theme file, taken relative to the working folder at every read and write.
inline constexpr const char* kThemeFilePath = "./tarnwell_theme.cfg";

// The key/value lines of a theme file. Lines end at "\n"; one "\r" before it is dropped.
// Empty lines and lines starting with "#" are skipped. A line is split at its first "=",
// nothing trimmed; a later value replaces an earlier one of the same key. A line without "="
// is the value of "theme" when it is the first line that was not skipped, else ignored.
std::map<std::string, std::string> ReadThemeFileEntries(std::istream& in);

struct ThemeFromFile {
  BaseTheme baseTheme = BaseTheme::Light;
  ThemeColours colours;
};

// The base theme and colours that entries select: the preset of the "theme" value (Light when
// missing or unknown; Custom starts from Light), then the valid colours of the cluster keys
// below the number of clusters and of the diff and row keys, and, for Custom only, of the
// user-interface keys. Every other key is ignored.
ThemeFromFile ThemeFromEntries(const std::map<std::string, std::string>& entries);

// The file text for baseTheme and colours: the "theme" line, one "clusterN" line per entry of
// colours.clusters, the diff and row colours and, for Custom only, the user-interface colours;
// every line ends with "\n".
std::string FormatThemeFile(BaseTheme baseTheme, const ThemeColours& colours);

}  // namespace Tarnwell
