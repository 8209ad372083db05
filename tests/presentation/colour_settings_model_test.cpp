// What the colour settings dialog hands to the theme manager, and how its rows and choice read.
#include "presentation/colour_settings_model.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "presentation/theme_colour_hex.h"
#include "presentation/theme_manager.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::ScopedWorkingDirectory;

// The choice's item indices, in the order these tests expect.
constexpr int kLight = 0, kDark = 1, kColorblind = 2, kCustom = 3;

// Colours no preset holds: every member of the set and every cluster a colour of its own.
ThemeColours DistinctColours(size_t clusters, unsigned char first) {
  ThemeColours colours;
  unsigned char next = first;
  // Each call uses the next byte n as red and green, with blue n XOR 0x55. Starting at 10, the 25
  // rows and 6 clusters take bytes 10 to 40, all distinct.
  auto take = [&next] {
    const unsigned char grey = next++;
    return wxColour(grey, grey, static_cast<unsigned char>(grey ^ 0x55));
  };
  // Fills every single-colour member through its row's member pointer, then appends the clusters.
  for (const ColourRow& row : AllColourRows()) colours.*row.member = take();
  for (size_t i = 0; i < clusters; ++i) colours.clusters.push_back(take());
  return colours;
}

// The colours of the "Diff Highlights" page's own pickers.
void ExpectDiffPageColoursOf(const ThemeColours& actual, const ThemeColours& expected) {
  // A generic lambda, so it accepts each row table whatever its container type.
  auto expectRows = [&](const auto& rows) {
    for (const ColourRow& row : rows) EXPECT_EQ(actual.*row.member, expected.*row.member) << row.label;
  };
  expectRows(kDiffHighlightRows);
  expectRows(kMovedBlockRows);
  expectRows(kResultRowColourRows);
}

void ExpectUiColoursOf(const ThemeColours& actual, const ThemeColours& expected) {
  for (const ColourRow& row : kUiColourRows) EXPECT_EQ(actual.*row.member, expected.*row.member) << row.label;
}

TEST(ColourSettingsModelTest, TheChoiceReadsOnlyItsFourItems) {
  struct Case {
    int selection;
    BaseTheme theme;
  };
  // -1 and 4 lie outside the four items and fall back to Light. Only Custom makes the
  // user-interface colours editable.
  for (const Case& c : {Case{-1, BaseTheme::Light}, Case{kLight, BaseTheme::Light}, Case{kDark, BaseTheme::Dark},
                        Case{kColorblind, BaseTheme::Colorblind}, Case{kCustom, BaseTheme::Custom},
                        Case{4, BaseTheme::Light}}) {
    EXPECT_EQ(BaseThemeOfChoice(c.selection), c.theme) << c.selection;
    EXPECT_EQ(UiColoursEditable(c.selection), c.selection == kCustom) << c.selection;
  }
  EXPECT_EQ(ChoiceIndexOfBaseTheme(BaseTheme::Light), kLight);
  EXPECT_EQ(ChoiceIndexOfBaseTheme(BaseTheme::Dark), kDark);
  EXPECT_EQ(ChoiceIndexOfBaseTheme(BaseTheme::Colorblind), kColorblind);
  EXPECT_EQ(ChoiceIndexOfBaseTheme(BaseTheme::Custom), kCustom);
  // Out-of-range enum values also map to the Light item.
  EXPECT_EQ(ChoiceIndexOfBaseTheme(static_cast<BaseTheme>(4)), kLight);
  EXPECT_EQ(ChoiceIndexOfBaseTheme(static_cast<BaseTheme>(-1)), kLight);
}

TEST(ColourSettingsModelTest, ClusterRowsAreLetteredUpToSixThenNumbered) {
  EXPECT_EQ(ClusterRowLabel(0), "Minority variant A (1st unique version)");
  EXPECT_EQ(ClusterRowLabel(1), "Minority variant B (2nd unique version)");
  EXPECT_EQ(ClusterRowLabel(2), "Minority variant C (3rd unique version)");
  EXPECT_EQ(ClusterRowLabel(5), "Minority variant F (6th unique version)");
  // From index 6 on, the label is the 1-based number: index 6 gives 7.
  EXPECT_EQ(ClusterRowLabel(6), "Minority variant 7");
  EXPECT_EQ(ClusterRowLabel(7), "Minority variant 8");
  EXPECT_EQ(ClusterRowLabel(99), "Minority variant 100");
}

TEST(ColourSettingsModelTest, ResetLoadsThePresetOfTheChoiceAndLightForCustom) {
  EXPECT_EQ(ResetColours(kLight), MakeLightColours());
  EXPECT_EQ(ResetColours(kDark), MakeDarkColours());
  EXPECT_EQ(ResetColours(kColorblind), MakeColorblindColours());
  // Custom has no preset of its own, so resetting it gives Light, and so does -1.
  EXPECT_EQ(ResetColours(kCustom), MakeLightColours());
  EXPECT_EQ(ResetColours(-1), MakeLightColours());
}

TEST(ColourSettingsModelTest, EveryColourMemberButTheClustersHasExactlyOneRow) {
  // The members are compared pairwise; a duplicate reports its two indices.
  std::vector<wxColour ThemeColours::*> members;
  for (const ColourRow& row : AllColourRows()) members.push_back(row.member);
  // ThemeColours has 25 single colours: 25 different rows name each of them once.
  ASSERT_EQ(members.size(), 25u);
  for (size_t i = 0; i < members.size(); ++i)
    for (size_t j = i + 1; j < members.size(); ++j) EXPECT_NE(members[i], members[j]) << i << " " << j;
}

// A theme manager of its own in a fresh working folder, where the theme file lives.
class StorePickerColoursTest : public ::testing::Test {
 protected:
  std::string ThemeFile() const { return ReadFile(dir_ / "tarnwell_theme.cfg"); }

  ScopedTempDir dir_;
  // Declared after dir_, so the folder exists before it becomes the working folder, and the old
  // working folder is restored before dir_ is destroyed.
  ScopedWorkingDirectory cwd_{dir_.Path()};
  // Declared after cwd_, so theme_ is built and destroyed while the temporary folder is the
  // working folder.
  ThemeManager theme_;
};

TEST_F(StorePickerColoursTest, CustomWithoutAStoredSetStoresThePickersOnTheLightFrame) {
  const ThemeColours shown = DistinctColours(6, 10);
  StorePickerColours(theme_, kCustom, shown);

  EXPECT_EQ(theme_.baseTheme, BaseTheme::Custom);
  ASSERT_TRUE(theme_.hasCustom);
  EXPECT_EQ(theme_.custom, shown);
  EXPECT_EQ(theme_.current, shown);
  const std::string file = ThemeFile();
  // The file must begin with theme=custom followed directly by the first cluster line.
  EXPECT_EQ(file.rfind("theme=custom\ncluster0=" + ColourToHex(shown.clusters[0]) + "\n", 0), 0u) << file;
  EXPECT_NE(file.find("\nwinbg=" + ColourToHex(shown.winbg) + "\n"), std::string::npos) << file;
}

TEST_F(StorePickerColoursTest, CustomStartsFromTheStoredSetWhoseExtraClustersStay) {
  ThemeColours stored = DistinctColours(8, 100);
  theme_.SetCustomColours(stored);
  theme_.SetBaseTheme(BaseTheme::Dark);

  const ThemeColours shown = DistinctColours(6, 10);
  StorePickerColours(theme_, kCustom, shown);
  ThemeColours expected = shown;
  // The stored set had 8 clusters and the pickers only 6, so the stored clusters 6 and 7 are kept
  // after the picked ones.
  expected.clusters.push_back(stored.clusters[6]);
  expected.clusters.push_back(stored.clusters[7]);
  EXPECT_EQ(theme_.current, expected);
  EXPECT_EQ(theme_.custom, expected);
}

TEST_F(StorePickerColoursTest, AnotherBaseThemeTakesTheDiffPageButNeverTheUiPickers) {
  // From Custom to Dark: Dark's user-interface colours, the pickers' diff and row colours.
  theme_.SetCustomColours(DistinctColours(6, 100));
  const ThemeColours shown = DistinctColours(6, 10);
  StorePickerColours(theme_, kDark, shown);
  EXPECT_EQ(theme_.baseTheme, BaseTheme::Dark);
  ExpectUiColoursOf(theme_.current, MakeDarkColours());
  ExpectDiffPageColoursOf(theme_.current, shown);
  EXPECT_EQ(theme_.current.clusters, shown.clusters);
  const std::string file = ThemeFile();
  EXPECT_EQ(file.rfind("theme=dark\n", 0), 0u) << file;
  EXPECT_NE(file.find("\nmajority=" + ColourToHex(shown.majority) + "\n"), std::string::npos) << file;
  // No winbg line is written for a preset theme; its user-interface colours are not stored in the
  // file.
  EXPECT_EQ(file.find("winbg="), std::string::npos) << file;

  // Already Dark, with a user-interface colour changed in memory: that colour stays.
  theme_.current.winbg = wxColour(1, 2, 3);
  const ThemeColours again = DistinctColours(6, 60);
  StorePickerColours(theme_, kDark, again);
  // The theme is already Dark, so the user-interface colours in memory are not reset to the
  // preset.
  EXPECT_EQ(theme_.current.winbg, wxColour(1, 2, 3));
  ExpectDiffPageColoursOf(theme_.current, again);
}

TEST_F(StorePickerColoursTest, TheStartingSetDecidesHowManyClustersThereAre) {
  struct Case {
    size_t pickers;
    int selection;
  };
  // Cases with 8 pickers on Light, 3 on Colorblind, none on Light, and 8 on Custom without a
  // stored set. Each must end with 6 clusters: pickers fill the first ones, the preset fills the
  // rest, and pickers beyond 6 are dropped.
  for (const Case& c : {Case{8, kLight}, Case{3, kColorblind}, Case{0, kLight}, Case{8, kCustom}}) {
    const ThemeColours shown = DistinctColours(c.pickers, 10);
    const ThemeColours preset = ResetColours(c.selection);
    StorePickerColours(theme_, c.selection, shown);
    ASSERT_EQ(theme_.current.clusters.size(), 6u) << c.pickers;
    for (size_t i = 0; i < 6; ++i)
      EXPECT_EQ(theme_.current.clusters[i], i < c.pickers ? shown.clusters[i] : preset.clusters[i])
          << c.pickers << " pickers, cluster " << i;
    theme_.hasCustom = false;  // every case starts without a stored custom set
  }
}

TEST_F(StorePickerColoursTest, LightToLightKeepsTheThemeAndStillWritesTheFile) {
  // The file is absent beforehand, so the later check shows the call wrote it even though the
  // theme stays Light.
  ASSERT_FALSE(std::filesystem::exists(dir_ / "tarnwell_theme.cfg"));
  StorePickerColours(theme_, kLight, DistinctColours(6, 10));
  EXPECT_EQ(theme_.baseTheme, BaseTheme::Light);
  EXPECT_FALSE(theme_.hasCustom);
  ExpectUiColoursOf(theme_.current, MakeLightColours());
  EXPECT_EQ(ThemeFile().rfind("theme=light\n", 0), 0u);
}

}  // namespace
}  // namespace Tarnwell
