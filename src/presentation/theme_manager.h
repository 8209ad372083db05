#pragma once
#include <string>

#include "presentation/base_theme.h"
#include "presentation/theme_colours.h"

class wxWindow;

namespace Tarnwell {

// The process's theme: the base theme, the colours every window reads and the user's custom
// set, kept in the theme file of the working folder (presentation/theme_file.h). Only the first
// Instance() call is safe from several threads; afterwards the manager is used on the
// user-interface thread only, without a lock.
class ThemeManager {
 public:
  // The one manager of the process, built by the first call; never null.
  static ThemeManager* Instance();

  // A manager in the first-use state (Light, the Light preset, no custom set) that has then
  // read the theme file. The program uses Instance(); tests build their own.
  ThemeManager();
  ThemeManager(const ThemeManager&) = delete;
  ThemeManager& operator=(const ThemeManager&) = delete;

  // Reads the theme file into baseTheme, current and, for a Custom file, custom and hasCustom.
  // A missing or unopenable file changes nothing, silently. An exception is logged as
  // "Failed to load theme preference: <reason>" and leaves Light with the Light preset.
  void Load();

  // Replaces the theme file atomically with baseTheme and current. A failure is logged as
  // "Failed to save theme preference: <reason>"; the old file stays and memory keeps its state.
  void Save();

  // Switches to theme (its preset; for Custom the custom set when there is one, else the Light
  // preset) and saves. Nothing happens when theme is already the base theme.
  void SetBaseTheme(BaseTheme theme);

  // Stores colours as the custom set, switches to Custom with them and saves, every time.
  void SetCustomColours(const ThemeColours& colours);

  // Light -> Dark -> Colorblind -> Custom (only with a custom set) -> Light, with the new
  // base theme's colours; saves.
  void CycleBaseTheme();

  // "Light", "Dark", "Colorblind-Friendly" or "Custom"; "Light" for a value outside 0 to 3.
  std::string GetBaseThemeName() const;

  // Re-colouring open windows from current, on the user-interface thread. Both live in the
  // window library tarnwell_presentation_windows (presentation/windows/theme_window_colouring.cpp);
  // neither lets an exception out, and a null window does nothing.
  //
  // Colours window, then its descendants, each by its kind (tree list, text control, list
  // control with its column header, button, static text and check box on their parent's
  // background, choice, panel, any other window) and refreshes each after its subtree. A window
  // whose deletion has begun is skipped with its subtree. A failure is logged as "Error applying
  // theme to window: <reason>" and ends the work on that window only.
  void ApplyToWindow(wxWindow* window);

  // ApplyToWindow on window, shown or not, then on every other shown top-level window, each of
  // those refreshed once more afterwards.
  void ApplyToAllWindows(wxWindow* window);

  BaseTheme baseTheme = BaseTheme::Light;
  ThemeColours current;  // the colours in force
  ThemeColours custom;   // meaningful only while hasCustom
  bool hasCustom = false;  // a custom set was stored in this process; never reset

 private:
  // current becomes the colours of theme: the custom set for Custom when there is one, else
  // the preset.
  void SwitchColoursTo(BaseTheme theme);
};

}  // namespace Tarnwell
