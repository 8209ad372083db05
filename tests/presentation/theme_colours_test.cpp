/*
 * Tests for the three colour presets, the mapping between BaseTheme values and their file and
 * display names, and the hex text conversions. kInterfaceMembers is a list of pointers to members
 * that lets one loop visit every user-interface colour through preset.*member. ClusterHexes turns
 * a cluster list into hex strings so that whole lists can be compared against literals. The preset
 * tests compare colorblind and dark against light member by member, and the hex tests pin down how
 * malformed text is read.
 */
#include "presentation/theme_colours.h"

#include <gtest/gtest.h>

#include <vector>

#include "presentation/base_theme.h"
#include "presentation/theme_colour_hex.h"

namespace Tarnwell {
namespace {

// The user-interface members: all but the diff, row, cluster and moved-block colours.
const std::vector<wxColour ThemeColours::*> kInterfaceMembers = {
    &ThemeColours::winbg,   &ThemeColours::wintxt,     &ThemeColours::panelbg, &ThemeColours::textbg,
    &ThemeColours::texttxt, &ThemeColours::listbg,     &ThemeColours::listtxt, &ThemeColours::listalt,
    &ThemeColours::listsel, &ThemeColours::listseltxt, &ThemeColours::btnbg,   &ThemeColours::btntxt,
    &ThemeColours::statbg,  &ThemeColours::stattxt,    &ThemeColours::accent,
};

// The hex strings keep the order of the clusters, so a failing comparison prints both lists as
// readable hex instead of as colour objects.
std::vector<std::string> ClusterHexes(const ThemeColours& colours) {
  std::vector<std::string> hexes;
  for (const wxColour& colour : colours.clusters) hexes.push_back(ColourToHex(colour));
  return hexes;
}

// Every preset must have exactly six clusters and every colour, whether interface, diff, row,
// cluster or moved-block, must be valid and fully opaque.
TEST(ThemePresetTest, EveryPresetIsCompleteAndOpaque) {
  for (const ThemeColours& preset : {MakeLightColours(), MakeDarkColours(), MakeColorblindColours()}) {
    ASSERT_EQ(preset.clusters.size(), 6u);
    std::vector<wxColour> all = preset.clusters;
    for (auto member : kInterfaceMembers) all.push_back(preset.*member);
    for (auto member : {&ThemeColours::identical, &ThemeColours::majority, &ThemeColours::absent,
                        &ThemeColours::rowidentical, &ThemeColours::rowmissing, &ThemeColours::rowsizediff,
                        &ThemeColours::rowminordiff, &ThemeColours::rowcontentdiff, &ThemeColours::movedFrom,
                        &ThemeColours::movedTo})
      all.push_back(preset.*member);
    for (const wxColour& colour : all) {
      EXPECT_TRUE(colour.IsOk());
      EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE);
    }
  }
}

// Colorblind must match light in every interface member except listsel and accent, and must differ
// in the clusters and in all diff colours but identical.
TEST(ThemePresetTest, ColorblindDiffersFromLightOnlyWhereItMustAndDarkKeepsTheAccent) {
  ThemeColours light = MakeLightColours(), colorblind = MakeColorblindColours(), dark = MakeDarkColours();
  for (auto member : kInterfaceMembers) {
    // EXPECT_EQ against !changed checks both directions at once: untouched members must be equal,
    // and the two changed ones must differ.
    bool changed = member == &ThemeColours::listsel || member == &ThemeColours::accent;
    EXPECT_EQ(colorblind.*member == light.*member, !changed) << ColourToHex(colorblind.*member);
  }
  EXPECT_EQ(ColourToHex(colorblind.listsel), "0072B2");
  EXPECT_EQ(ColourToHex(colorblind.accent), "0072B2");
  for (auto member : {&ThemeColours::majority, &ThemeColours::absent, &ThemeColours::rowidentical,
                      &ThemeColours::rowmissing, &ThemeColours::rowsizediff, &ThemeColours::rowminordiff,
                      &ThemeColours::rowcontentdiff})
    EXPECT_NE(colorblind.*member, light.*member);
  for (size_t i = 0; i < 6; ++i) EXPECT_NE(colorblind.clusters[i], light.clusters[i]);
  EXPECT_EQ(colorblind.movedFrom, light.movedFrom);
  EXPECT_EQ(colorblind.movedTo, light.movedTo);

  EXPECT_EQ(ColourToHex(dark.accent), "0078D7");
  EXPECT_EQ(ColourToHex(dark.listseltxt), "FFFFFF");
  EXPECT_EQ(ClusterHexes(dark),
            (std::vector<std::string>{"285028", "50501E", "50321E", "502828", "283250", "3C2850"}));
  // Joining the two hexes checks both colours in one comparison: the first six characters are
  // movedFrom and the last six are movedTo.
  EXPECT_EQ(ColourToHex(dark.movedFrom) + ColourToHex(dark.movedTo), "1E50A0501EA0");
  EXPECT_EQ(ClusterHexes(colorblind),
            (std::vector<std::string>{"B4DCFF", "FFD28C", "D2AAFF", "8CDCD2", "FFF096", "FFB464"}));
}

// Each preset call returns its own set, so changing one copy leaves both the other copy and a
// fresh call unchanged.
TEST(ThemePresetTest, EachCallBuildsAnIndependentSet) {
  ThemeColours first = MakeDarkColours();
  ThemeColours second = MakeDarkColours();
  EXPECT_EQ(first, second);
  second.clusters[0] = wxColour(1, 2, 3);
  second.accent = wxColour(4, 5, 6);
  EXPECT_NE(first, second);
  EXPECT_EQ(first, MakeDarkColours());
  EXPECT_NE(MakeLightColours(), MakeColorblindColours());
}

// Values 4 and -1 are casts outside the enum, and they must name, store and colour as Light.
// Custom stores "custom" but starts from the light preset.
TEST(BaseThemeTest, NamesFileValuesAndPresets) {
  struct Case {
    int32_t value;
    const char* fileValue;
    const char* displayName;
    ThemeColours preset;
  };
  const Case cases[] = {
      {0, "light", "Light", MakeLightColours()},
      {1, "dark", "Dark", MakeDarkColours()},
      {2, "colorblind", "Colorblind-Friendly", MakeColorblindColours()},
      {3, "custom", "Custom", MakeLightColours()},
      {4, "light", "Light", MakeLightColours()},
      {-1, "light", "Light", MakeLightColours()},
  };
  for (const Case& c : cases) {
    BaseTheme theme = static_cast<BaseTheme>(c.value);
    SCOPED_TRACE(c.value);
    EXPECT_STREQ(BaseThemeFileValue(theme), c.fileValue);
    EXPECT_STREQ(BaseThemeDisplayName(theme), c.displayName);
    EXPECT_EQ(MakePresetColours(theme), c.preset);
  }
  EXPECT_EQ(BaseThemeFromFileValue("colorblind"), BaseTheme::Colorblind);
  EXPECT_EQ(BaseThemeFromFileValue("custom"), BaseTheme::Custom);
  // Reading a file value is an exact match: a different case, surrounding blanks, an empty string
  // or a display name all give Light.
  for (const char* other : {"Dark", " dark", "dark ", "", "Colorblind-Friendly"})
    EXPECT_EQ(BaseThemeFromFileValue(other), BaseTheme::Light) << other;
}

// Rows show that text shorter than six characters gives an invalid colour, while each
// six-character-or-longer row gives an opaque colour. There, two hex digits are read per
// component, and a component that fails to read leaves itself and all later ones at zero.
TEST(ThemeColourHexTest, ReadsAsTheFormattedScanDoes) {
  struct Case {
    const char* text;
    const char* hex;  // nullptr: an invalid colour
  };
  const Case cases[] = {
      {"C8FFC8", "C8FFC8"},
      {"c8ffc8", "C8FFC8"},
      {"0072b2trailing", "0072B2"},
      {"FFFFF", nullptr},
      {"", nullptr},
      {"#FF0000", "000000"},     // the scan stops at the number sign
      {"12345G", "123405"},      // the third component takes the one digit before "G"
      {"12ZZ3456", "120000"},    // a failed component leaves the rest at 0
      {" 1 2 3", "010203"},      // blanks before each component are skipped
      {"GGGGGG", "000000"},
  };
  for (const Case& c : cases) {
    wxColour colour = HexToColour(c.text);
    SCOPED_TRACE(c.text);
    if (!c.hex) {
      EXPECT_FALSE(colour.IsOk());
      continue;
    }
    ASSERT_TRUE(colour.IsOk());
    EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE);
    EXPECT_EQ(ColourToHex(colour), c.hex);
  }
  // ColourToHex writes two upper-case digits per component and ignores alpha: 1 becomes "01", 171
  // becomes "AB", 255 becomes "FF", and the alpha of 7 is dropped.
  EXPECT_EQ(ColourToHex(wxColour(1, 171, 255, 7)), "01ABFF");
}

}  // namespace
}  // namespace Tarnwell
