#pragma once
#include <array>

#include "mainwindow/model/view_filter.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The comparison toolbar's own control ids (11998 to 12010), apart from the main window's
// command ids so that none of its clicks can be taken for a menu command.
inline constexpr int kIdToolbarSwap = 11998;
inline constexpr int kIdToolbarCompare = 11999;
inline constexpr int kIdToolbarCopyToRight = 12000;
inline constexpr int kIdToolbarCopyToLeft = 12001;
inline constexpr int kIdToolbarDelete = 12002;
inline constexpr int kIdToolbarProperties = 12003;
inline constexpr int kIdToolbarRefresh = 12004;
inline constexpr int kIdToolbarView = 12005;
inline constexpr int kIdToolbarExport = 12006;
inline constexpr int kIdToolbarShowAll = 12007;
inline constexpr int kIdToolbarShowDiffs = 12008;
inline constexpr int kIdToolbarShowSame = 12009;
inline constexpr int kIdToolbarShowMinor = 12010;

// One push button of the toolbar, left to right; a group ends with a separator after it.
struct ToolbarButtonSpec {
  int id;
  const char* label;  // UTF-8
  const char* tooltip;
  const char* artId;  // empty: a plain button
  bool initiallyEnabled;
  bool endsGroup;
};

inline constexpr std::array<ToolbarButtonSpec, 9> kToolbarButtons{{
    {kIdToolbarSwap, "Swap", "Swap Source 1 and Source 2 paths", "", false, false},
    {kIdToolbarCompare, "Compare", "Start comparison (Ctrl+Enter)", "wxART_EXECUTABLE_FILE", true, false},
    {kIdToolbarCopyToRight, "Copy \xE2\x86\x92", "Copy selected file(s) to right directory", "wxART_GO_FORWARD", false,
     false},
    {kIdToolbarCopyToLeft, "\xE2\x86\x90 Copy", "Copy selected file(s) to left directory", "wxART_GO_BACK", false,
     true},
    {kIdToolbarDelete, "Delete", "Delete selected file(s)", "wxART_DELETE", false, false},
    {kIdToolbarProperties, "Properties", "Show file properties", "wxART_LIST_VIEW", false, true},
    {kIdToolbarRefresh, "Refresh", "Refresh comparison results", "wxART_REDO", false, false},
    {kIdToolbarView, "View", "View comparison options", "wxART_FIND", true, false},
    {kIdToolbarExport, "Export", "Export comparison results", "wxART_FILE_SAVE", false, true},
}};

// One filter toggle, left to right after the "Show:" label.
struct FilterToggleSpec {
  int id;
  const char* label;
  const char* tooltip;
  ResultFilterMode mode;
};

inline constexpr std::array<FilterToggleSpec, 4> kFilterToggles{{
    {kIdToolbarShowAll, "All", "Show all results", ResultFilterMode::All},
    {kIdToolbarShowDiffs, "Diffs", "Show only files with differences", ResultFilterMode::Diffs},
    {kIdToolbarShowSame, "Same", "Show only identical files", ResultFilterMode::Same},
    {kIdToolbarShowMinor, "Minor", "Show only minor differences (whitespace/EOL)", ResultFilterMode::Minor},
}};

inline constexpr RgbColour kToolbarBackground{248, 248, 248};
inline constexpr RgbColour kShowLabelColour{80, 80, 80};

// How a filter toggle looks: pressed and blue with white text when its mode is the chosen one,
// else released in the toolbar's background with black text.
struct FilterToggleLook {
  bool pressed;
  RgbColour background;
  RgbColour text;
};
FilterToggleLook LookOfFilterToggle(ResultFilterMode toggle, ResultFilterMode chosen);

}  // namespace Tarnwell
