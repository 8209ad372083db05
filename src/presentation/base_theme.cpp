/*
 * Turns base themes into file values and display names through one four-row table, reads a file
 * value back, and picks a preset colour set.
 */
#include "presentation/base_theme.h"

namespace Tarnwell {
namespace {

struct BaseThemeNames {
  BaseTheme theme;
  const char* fileValue;
  const char* displayName;
};

constexpr BaseThemeNames kBaseThemes[] = {
    {BaseTheme::Light, "light", "Light"},
    {BaseTheme::Dark, "dark", "Dark"},
    {BaseTheme::Colorblind, "colorblind", "Colorblind-Friendly"},
    {BaseTheme::Custom, "custom", "Custom"},
};

const BaseThemeNames& NamesOf(BaseTheme theme) {
  for (const BaseThemeNames& names : kBaseThemes)
    if (names.theme == theme) return names;
  // An out-of-range value matches no row and gets row 0, the Light names.
  return kBaseThemes[0];
}

}  // namespace

const char* BaseThemeFileValue(BaseTheme theme) { return NamesOf(theme).fileValue; }

const char* BaseThemeDisplayName(BaseTheme theme) { return NamesOf(theme).displayName; }

BaseTheme BaseThemeFromFileValue(std::string_view value) {
  for (const BaseThemeNames& names : kBaseThemes)
    if (value == names.fileValue) return names.theme;
  // Matching is exact, so "Dark" or " dark" give Light.
  return BaseTheme::Light;
}

ThemeColours MakePresetColours(BaseTheme theme) {
  switch (theme) {
    case BaseTheme::Dark: return MakeDarkColours();
    case BaseTheme::Colorblind: return MakeColorblindColours();
    // Light and Custom both land here, as do out-of-range values.
    default: return MakeLightColours();
  }
}

}  // namespace Tarnwell
