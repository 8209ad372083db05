#pragma once
#include <cstdint>
#include <string_view>

#include "presentation/theme_colours.h"

namespace Tarnwell {

// The base theme. A value outside 0 to 3 may be stored; it behaves as Light wherever it is
// turned into a name, a file value or a preset.
enum class BaseTheme : int32_t { Light = 0, Dark = 1, Colorblind = 2, Custom = 3 };

// "light", "dark", "colorblind" or "custom": the value of the theme file's "theme" key.
const char* BaseThemeFileValue(BaseTheme theme);

// "Light", "Dark", "Colorblind-Friendly" or "Custom": the name shown to the user.
const char* BaseThemeDisplayName(BaseTheme theme);

// The base theme whose file value is exactly value (case and blanks count); Light for any other.
BaseTheme BaseThemeFromFileValue(std::string_view value);

// The preset of Dark or Colorblind; the Light preset for every other value, Custom included.
ThemeColours MakePresetColours(BaseTheme theme);

}  // namespace Tarnwell
