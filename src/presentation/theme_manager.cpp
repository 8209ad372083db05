/*
 * Keeps the process-wide theme state in one ThemeManager and mirrors each change to the theme
 * file. Every setter updates baseTheme and current, then calls Save to write both, while Load, run
 * by the constructor, restores them. The custom set is kept apart from current, so switching away
 * from Custom and back recovers it, and SwitchColoursTo chooses between it and a preset.
 */
#include "presentation/theme_manager.h"

#include <exception>
#include <filesystem>
#include <sstream>

#include "core/logger.h"
#include "platform/atomic_file.h"
#include "platform/state_file.h"
#include "presentation/theme_file.h"

namespace Tarnwell {

ThemeManager* ThemeManager::Instance() {
  // A function-local static, built on the first call and kept for the rest of the process.
  static ThemeManager manager;
  return &manager;
}

// current starts as the Light preset, so a missing or unreadable file still leaves a complete set
// in force.
ThemeManager::ThemeManager() : current(MakeLightColours()) { Load(); }

void ThemeManager::Load() {
  try {
    // Throws on a file-system error other than a missing file.
    if (!std::filesystem::exists(kThemeFilePath)) return;
    std::string text;
    if (!ReadStateFileBytes(kThemeFilePath, text)) return;
    std::istringstream in(text);
    ThemeFromFile loaded = ThemeFromEntries(ReadThemeFileEntries(in));
    baseTheme = loaded.baseTheme;
    current = std::move(loaded.colours);
    // Loading a file for any other base theme leaves hasCustom false, so CycleBaseTheme skips
    // Custom until SetCustomColours runs.
    if (baseTheme == BaseTheme::Custom) {
      custom = current;
      hasCustom = true;
    }
  } catch (const std::exception& error) {
    Logger::Instance().Error(std::string("Failed to load theme preference: ") + error.what());
    baseTheme = BaseTheme::Light;
    current = MakeLightColours();
  }
}

void ThemeManager::Save() {
  try {
    std::string reason;
    if (!WriteFileAtomically(kThemeFilePath, FormatThemeFile(baseTheme, current), &reason))
      Logger::Instance().Error("Failed to save theme preference: " + reason);
  } catch (const std::exception& error) {
    Logger::Instance().Error(std::string("Failed to save theme preference: ") + error.what());
  }
}

void ThemeManager::SetBaseTheme(BaseTheme theme) {
  if (theme == baseTheme) return;
  baseTheme = theme;
  SwitchColoursTo(theme);
  Save();
}

void ThemeManager::SetCustomColours(const ThemeColours& colours) {
  custom = colours;
  hasCustom = true;
  baseTheme = BaseTheme::Custom;
  current = colours;
  Save();
}

void ThemeManager::CycleBaseTheme() {
  switch (baseTheme) {
    case BaseTheme::Light: baseTheme = BaseTheme::Dark; break;
    case BaseTheme::Dark: baseTheme = BaseTheme::Colorblind; break;
    // Colorblind moves to Custom only once a custom set exists in this process; otherwise the
    // cycle wraps to Light.
    case BaseTheme::Colorblind: baseTheme = hasCustom ? BaseTheme::Custom : BaseTheme::Light; break;
    default: baseTheme = BaseTheme::Light; break;
  }
  SwitchColoursTo(baseTheme);
  Save();
}

std::string ThemeManager::GetBaseThemeName() const { return BaseThemeDisplayName(baseTheme); }

void ThemeManager::SwitchColoursTo(BaseTheme theme) {
  // Custom without a stored set takes whatever MakePresetColours gives for Custom.
  current = theme == BaseTheme::Custom && hasCustom ? custom : MakePresetColours(theme);
}

}  // namespace Tarnwell
