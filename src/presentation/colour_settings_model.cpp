/*
 * Holds the window-free logic of the colour settings dialog: it joins the picker row tables,
 * translates the base-theme choice index to and from BaseTheme, and merges picker colours into a
 * ThemeManager. Rows carry pointers to ThemeColours members. CopyRows therefore copies a table's
 * fields between two sets without naming them, and a row added to a table is copied wherever that
 * table is.
 */
#include "presentation/colour_settings_model.h"

#include <algorithm>

#include "presentation/theme_manager.h"

namespace Tarnwell {
namespace {

constexpr const char* kLetteredClusterLabels[] = {
    "Minority variant A (1st unique version)", "Minority variant B (2nd unique version)",
    "Minority variant C (3rd unique version)", "Minority variant D (4th unique version)",
    "Minority variant E (5th unique version)", "Minority variant F (6th unique version)",
};

template <size_t N>
void CopyRows(const std::array<ColourRow, N>& rows, const ThemeColours& from, ThemeColours& to) {
  // row.member selects the same wxColour field in both sets through .*.
  for (const ColourRow& row : rows) to.*row.member = from.*row.member;
}

// The colours of the "Diff Highlights" page that have a picker of their own.
void CopyDiffPageColours(const ThemeColours& from, ThemeColours& to) {
  CopyRows(kDiffHighlightRows, from, to);
  CopyRows(kMovedBlockRows, from, to);
  CopyRows(kResultRowColourRows, from, to);
}

}  // namespace

std::vector<ColourRow> AllColourRows() {
  std::vector<ColourRow> rows(kDiffHighlightRows.begin(), kDiffHighlightRows.end());
  rows.insert(rows.end(), kMovedBlockRows.begin(), kMovedBlockRows.end());
  rows.insert(rows.end(), kResultRowColourRows.begin(), kResultRowColourRows.end());
  rows.insert(rows.end(), kUiColourRows.begin(), kUiColourRows.end());
  return rows;
}

int ChoiceIndexOfBaseTheme(BaseTheme theme) {
  switch (theme) {
    case BaseTheme::Dark:
    case BaseTheme::Colorblind:
    // These enum values equal their choice indexes, so Colorblind (2) casts to item 2.
    case BaseTheme::Custom: return static_cast<int>(theme);
    default: return 0;
  }
}

BaseTheme BaseThemeOfChoice(int selection) {
  switch (selection) {
    case 1: return BaseTheme::Dark;
    case 2: return BaseTheme::Colorblind;
    case 3: return BaseTheme::Custom;
    default: return BaseTheme::Light;
  }
}

bool UiColoursEditable(int selection) { return BaseThemeOfChoice(selection) == BaseTheme::Custom; }

std::string ClusterRowLabel(size_t index) {
  if (index < std::size(kLetteredClusterLabels)) return kLetteredClusterLabels[index];
  // Index 6 and above get plain numbers counting from 1, so index 6 reads "Minority variant 7".
  return "Minority variant " + std::to_string(index + 1);
}

ThemeColours ResetColours(int selection) {
  return MakePresetColours(BaseThemeOfChoice(selection));  // Light for Custom
}

void StorePickerColours(ThemeManager& manager, int selection, const ThemeColours& shown) {
  const BaseTheme theme = BaseThemeOfChoice(selection);
  ThemeColours colours =
      theme == BaseTheme::Custom && manager.hasCustom ? manager.custom : MakePresetColours(theme);
  CopyDiffPageColours(shown, colours);
  // Clusters are copied only as far as both sets reach: 8 shown into a set of 6 copies 6, and 4
  // shown into a set of 6 leaves the last 2 at the base value.
  const size_t pickedClusters = std::min(shown.clusters.size(), colours.clusters.size());
  std::copy_n(shown.clusters.begin(), pickedClusters, colours.clusters.begin());

  if (theme == BaseTheme::Custom) {
    CopyRows(kUiColourRows, shown, colours);
    manager.SetCustomColours(colours);
    return;
  }
  manager.SetBaseTheme(theme);
  CopyDiffPageColours(colours, manager.current);
  // The vector moves whole, so current takes the base set's cluster count, not its own.
  manager.current.clusters = std::move(colours.clusters);
  manager.Save();
}

}  // namespace Tarnwell
