#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "presentation/base_theme.h"
#include "presentation/theme_colours.h"

namespace Tarnwell {

class ThemeManager;

// What the colour settings dialog decides without a window: its colour rows, the meaning of
// its base-theme choice and how the pickers' colours reach the theme manager.

// One picker row: its label and the member of ThemeColours its picker edits.
struct ColourRow {
  const char* label;
  wxColour ThemeColours::*member;
  bool separatorAfter = false;  // a line follows the row (the "UI Colours" page)
};

// "Diff Highlights", above the cluster rows.
inline constexpr std::array<ColourRow, 3> kDiffHighlightRows{{
    {"Identical lines", &ThemeColours::identical},
    {"Common version (others differ)", &ThemeColours::majority},
    {"Absent / missing (hatch)", &ThemeColours::absent},
}};

// "Diff Highlights", below the cluster rows.
inline constexpr std::array<ColourRow, 2> kMovedBlockRows{{
    {"Moved block (from position)", &ThemeColours::movedFrom},
    {"Moved block (to position)", &ThemeColours::movedTo},
}};

// "Diff Highlights", under "Result list row colours:".
inline constexpr std::array<ColourRow, 5> kResultRowColourRows{{
    {"Identical in all sources", &ThemeColours::rowidentical},
    {"Missing from some sources", &ThemeColours::rowmissing},
    {"Size differs", &ThemeColours::rowsizediff},
    {"Minor diff (whitespace/EOL)", &ThemeColours::rowminordiff},
    {"Content different", &ThemeColours::rowcontentdiff},
}};

// "UI Colours", in the order they are shown.
inline constexpr std::array<ColourRow, 15> kUiColourRows{{
    {"Window background", &ThemeColours::winbg},
    {"Window text", &ThemeColours::wintxt},
    {"Panel background", &ThemeColours::panelbg, true},
    {"List background", &ThemeColours::listbg},
    {"List text", &ThemeColours::listtxt},
    {"List alternate row", &ThemeColours::listalt},
    {"List selection background", &ThemeColours::listsel},
    {"List selection text", &ThemeColours::listseltxt, true},
    {"Button background", &ThemeColours::btnbg},
    {"Button text", &ThemeColours::btntxt, true},
    {"Text control background", &ThemeColours::textbg},
    {"Text control text", &ThemeColours::texttxt, true},
    {"Status bar background", &ThemeColours::statbg},
    {"Status bar text", &ThemeColours::stattxt},
    {"Accent colour", &ThemeColours::accent},
}};

// Every row above, diff page first, in the order shown.
std::vector<ColourRow> AllColourRows();

inline constexpr const char* kResetQuestion = "Reset all colours to defaults for the selected base theme?";
inline constexpr const char* kResetCaption = "Confirm Reset";
inline constexpr const char* kAppliedMessage = "Colours applied. Reopen dialogs or restart for full effect.";
inline constexpr const char* kAppliedCaption = "Applied";

// The choice item that shows theme: its own value for Dark, Colorblind and Custom, 0 (Light)
// for Light and for any value outside 0 to 3.
int ChoiceIndexOfBaseTheme(BaseTheme theme);

// The base theme a choice selection means: 1 Dark, 2 Colorblind, 3 Custom, Light for anything
// else (0, or no selection).
BaseTheme BaseThemeOfChoice(int selection);

// The "UI Colours" page is editable only while the choice reads Custom.
bool UiColoursEditable(int selection);

// The label of cluster row index (from 0): "Minority variant A (1st unique version)" to
// "Minority variant F (6th unique version)", then "Minority variant 7", "Minority variant 8", ...
std::string ClusterRowLabel(size_t index);

// The preset Reset loads into the pickers: Dark for 1, Colorblind for 2, Light for every other
// selection, Custom included.
ThemeColours ResetColours(int selection);

// Hands what the pickers show to manager (Apply and OK). shown holds every picker's colour, its
// clusters one per cluster picker. The colours start from the selected base theme's preset (the
// stored custom set for Custom when there is one); the diff, moved-block, row colours and the
// clusters the set has pickers for are taken from shown. Custom also takes the user-interface
// colours and becomes the custom set; any other base theme is switched to and keeps the
// manager's user-interface colours, and only the diff, moved-block, row and cluster colours
// are copied into its current set. The theme file is written either way.
void StorePickerColours(ThemeManager& manager, int selection, const ThemeColours& shown);

}  // namespace Tarnwell
