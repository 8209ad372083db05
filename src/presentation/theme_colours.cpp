/*
 * Builds the three base colour sets from two tables. Each row of kPresetMembers pairs a
 * ThemeColours member with its light, dark and colorblind value as 0xRRGGBB, and kPresetClusters
 * gives the cluster colours in order. MakePreset takes a pointer to one column of PresetValues,
 * writes that column into every listed member, then appends the clusters. The three public makers
 * therefore differ only in the column they pass.
 */
#include "presentation/theme_colours.h"

#include <cstdint>

namespace Tarnwell {
namespace {

// One colour of each preset as 0xRRGGBB.
struct PresetValues {
  uint32_t light;
  uint32_t dark;
  uint32_t colorblind;
};

// Ties a ThemeColours member pointer to its three preset values. A wxColour member added to
// ThemeColours needs a row here, or every preset leaves it default-constructed.
struct PresetMember {
  wxColour ThemeColours::*member;
  PresetValues values;
};

constexpr PresetMember kPresetMembers[] = {
    {&ThemeColours::winbg, {0xF0F0F0, 0x1E1E1E, 0xF0F0F0}},
    {&ThemeColours::wintxt, {0x000000, 0xDCDCDC, 0x000000}},
    {&ThemeColours::panelbg, {0xFFFFFF, 0x252526, 0xFFFFFF}},
    {&ThemeColours::textbg, {0xFFFFFF, 0x1E1E1E, 0xFFFFFF}},
    {&ThemeColours::texttxt, {0x000000, 0xDCDCDC, 0x000000}},
    {&ThemeColours::listbg, {0xFFFFFF, 0x252526, 0xFFFFFF}},
    {&ThemeColours::listtxt, {0x000000, 0xDCDCDC, 0x000000}},
    {&ThemeColours::listalt, {0xF5F5F5, 0x2D2D2E, 0xF5F5F5}},
    {&ThemeColours::listsel, {0x3399FF, 0x3E3E40, 0x0072B2}},
    {&ThemeColours::listseltxt, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
    {&ThemeColours::btnbg, {0xF0F0F0, 0x2D2D30, 0xF0F0F0}},
    {&ThemeColours::btntxt, {0x000000, 0xDCDCDC, 0x000000}},
    {&ThemeColours::identical, {0xFFFFFF, 0x252526, 0xFFFFFF}},
    {&ThemeColours::majority, {0xF0F0F0, 0x2D2D2D, 0xF5F5F5}},
    {&ThemeColours::absent, {0xB4B4B4, 0x3C3C3C, 0xC8C8C8}},
    {&ThemeColours::statbg, {0xF0F0F0, 0x1E1E1E, 0xF0F0F0}},
    {&ThemeColours::stattxt, {0x000000, 0xDCDCDC, 0x000000}},
    {&ThemeColours::accent, {0x0078D7, 0x0078D7, 0x0072B2}},
    {&ThemeColours::rowidentical, {0xDCFFDC, 0x1E461E, 0xC8E6FF}},
    {&ThemeColours::rowmissing, {0xFFFFC8, 0x464614, 0xFFF096}},
    {&ThemeColours::rowsizediff, {0xFFF5B4, 0x46370F, 0xFFDC78}},
    {&ThemeColours::rowminordiff, {0xFFEBC8, 0x462D14, 0xFFC864}},
    {&ThemeColours::rowcontentdiff, {0xFFDCDC, 0x461919, 0xFFAA50}},
    {&ThemeColours::movedFrom, {0xB4D2FF, 0x1E50A0, 0xB4D2FF}},
    {&ThemeColours::movedTo, {0xD2B4FF, 0x501EA0, 0xD2B4FF}},
};

// Minority variants A to F.
constexpr PresetValues kPresetClusters[] = {
    {0xC8FFC8, 0x285028, 0xB4DCFF}, {0xFFFF8C, 0x50501E, 0xFFD28C}, {0xFFC88C, 0x50321E, 0xD2AAFF},
    {0xFFAAAA, 0x502828, 0x8CDCD2}, {0xC8DCFF, 0x283250, 0xFFF096}, {0xF0C8FF, 0x3C2850, 0xFFB464},
};

// Splits 0xRRGGBB into its channels; each cast keeps only the low byte of its shift. For example,
// 0x123456 gives red 0x12, green 0x34 (0x1234 truncated) and blue 0x56.
wxColour FromRgb(uint32_t rgb) {
  return wxColour(static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                  static_cast<unsigned char>(rgb));
}

// column selects which of the three values every row contributes. The clusters vector of a fresh
// ThemeColours is empty, so the result has exactly one cluster per kPresetClusters row, in table
// order.
ThemeColours MakePreset(uint32_t PresetValues::*column) {
  ThemeColours colours;
  for (const PresetMember& entry : kPresetMembers) colours.*entry.member = FromRgb(entry.values.*column);
  for (const PresetValues& cluster : kPresetClusters) colours.clusters.push_back(FromRgb(cluster.*column));
  return colours;
}

}  // namespace

ThemeColours MakeLightColours() { return MakePreset(&PresetValues::light); }
ThemeColours MakeDarkColours() { return MakePreset(&PresetValues::dark); }
ThemeColours MakeColorblindColours() { return MakePreset(&PresetValues::colorblind); }

}  // namespace Tarnwell
