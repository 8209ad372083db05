/*
 * Reads and writes the theme file as key=value lines. ReadThemeFileEntries turns the text into a
 * map. ThemeFromEntries starts from the preset of the named base theme and overrides it from that
 * map, and FormatThemeFile writes the reverse. Both directions walk the same two key tables and
 * the same ClusterKey names, so a colour is read back under the key it was written with. Diff and
 * row keys apply to every base theme and interface keys only to Custom, so a file for another base
 * theme cannot change its preset's window colours.
 */
#include "presentation/theme_file.h"

#include <span>

#include "presentation/theme_colour_hex.h"

namespace Tarnwell {
namespace {

// Pairs a file key with the ThemeColours member it fills, so one table drives both reading and
// writing.
struct ColourKey {
  const char* key;
  wxColour ThemeColours::*member;
};

// Stored under every base theme, in file order.
constexpr ColourKey kDiffAndRowKeys[] = {
    {"majority", &ThemeColours::majority},         {"absent", &ThemeColours::absent},
    {"identical", &ThemeColours::identical},       {"rowidentical", &ThemeColours::rowidentical},
    {"rowmissing", &ThemeColours::rowmissing},     {"rowsizediff", &ThemeColours::rowsizediff},
    {"rowminordiff", &ThemeColours::rowminordiff}, {"rowcontentdiff", &ThemeColours::rowcontentdiff},
};

// Stored only under Custom, in file order.
constexpr ColourKey kInterfaceKeys[] = {
    {"winbg", &ThemeColours::winbg},     {"wintxt", &ThemeColours::wintxt},
    {"panelbg", &ThemeColours::panelbg}, {"listbg", &ThemeColours::listbg},
    {"listtxt", &ThemeColours::listtxt}, {"listalt", &ThemeColours::listalt},
    {"listsel", &ThemeColours::listsel}, {"listseltxt", &ThemeColours::listseltxt},
    {"btnbg", &ThemeColours::btnbg},     {"btntxt", &ThemeColours::btntxt},
    {"statbg", &ThemeColours::statbg},   {"stattxt", &ThemeColours::stattxt},
    {"textbg", &ThemeColours::textbg},   {"texttxt", &ThemeColours::texttxt},
    {"accent", &ThemeColours::accent},
};

// Index 0 becomes "cluster0", 1 becomes "cluster1", and so on.
std::string ClusterKey(size_t index) { return "cluster" + std::to_string(index); }

// Sets colour from the entry of key when there is one and it reads as a valid colour.
void OverrideFromEntry(const std::map<std::string, std::string>& entries, const std::string& key,
                       wxColour& colour) {
  auto found = entries.find(key);
  if (found == entries.end()) return;
  wxColour read = HexToColour(found->second);
  // An entry that does not read as a valid colour keeps the value already in colour, usually the
  // preset's.
  if (read.IsOk()) colour = read;
}

void OverrideFromEntries(const std::map<std::string, std::string>& entries, std::span<const ColourKey> keys,
                         ThemeColours& colours) {
  for (const ColourKey& key : keys) OverrideFromEntry(entries, key.key, colours.*key.member);
}

void AppendLines(std::span<const ColourKey> keys, const ThemeColours& colours, std::string& text) {
  for (const ColourKey& key : keys) text += std::string(key.key) + "=" + ColourToHex(colours.*key.member) + "\n";
}

}  // namespace

std::map<std::string, std::string> ReadThemeFileEntries(std::istream& in) {
  std::map<std::string, std::string> entries;
  bool firstLine = true;
  std::string line;
  while (std::getline(in, line)) {
    // Drops one trailing carriage return, so a file with CRLF endings gives the same keys and
    // values.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // The split is at the first '=', so a value may itself contain '='. For example, "a=b=c"
    // stores key "a" with value "b=c".
    size_t equals = line.find('=');
    if (equals != std::string::npos)
      entries[line.substr(0, equals)] = line.substr(equals + 1);
    else if (firstLine)
      entries["theme"] = line;
    // Cleared after any line that was not skipped, so a bare name counts as the theme only on the
    // first such line. Comments and blank lines before it do not count.
    firstLine = false;
  }
  return entries;
}

ThemeFromFile ThemeFromEntries(const std::map<std::string, std::string>& entries) {
  ThemeFromFile theme;
  auto themeEntry = entries.find("theme");
  theme.baseTheme = themeEntry == entries.end() ? BaseTheme::Light : BaseThemeFromFileValue(themeEntry->second);
  theme.colours = MakePresetColours(theme.baseTheme);
  // Only indexes below the preset's cluster count are looked up, so an entry like "cluster9" is
  // ignored and the set keeps the preset's size.
  for (size_t i = 0; i < theme.colours.clusters.size(); ++i)
    OverrideFromEntry(entries, ClusterKey(i), theme.colours.clusters[i]);
  OverrideFromEntries(entries, kDiffAndRowKeys, theme.colours);
  if (theme.baseTheme == BaseTheme::Custom) OverrideFromEntries(entries, kInterfaceKeys, theme.colours);
  return theme;
}

std::string FormatThemeFile(BaseTheme baseTheme, const ThemeColours& colours) {
  std::string text = std::string("theme=") + BaseThemeFileValue(baseTheme) + "\n";
  // Writes one line per cluster that colours holds, whatever the count; reading back keeps only as
  // many as the preset has.
  for (size_t i = 0; i < colours.clusters.size(); ++i)
    text += ClusterKey(i) + "=" + ColourToHex(colours.clusters[i]) + "\n";
  AppendLines(kDiffAndRowKeys, colours, text);
  if (baseTheme == BaseTheme::Custom) AppendLines(kInterfaceKeys, colours, text);
  return text;
}

}  // namespace Tarnwell
