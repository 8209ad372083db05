/*
 * Checks that the dark set comes both from its own factory and from the theme lookup for Dark.
 * Every other theme, including the raw code 9, must yield the same default set.
 */
#include "presentation/syntax_colours.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// Flattens the ten colour fields in a fixed order, so one vector comparison checks a whole set and
// a failure shows which position differs.
std::vector<wxColour> AllOf(const SyntaxColours& c) {
  return {c.keywordColour, c.typeColour,     c.stringColour,   c.commentColour,  c.preprocessorColour,
          c.numberColour,  c.functionColour, c.constantColour, c.operatorColour, c.plainColour};
}

TEST(SyntaxColourSets, DarkThemeTakesTheDarkSetAndEveryOtherTheDefaults) {
  const std::vector<wxColour> dark{{86, 156, 214},  {78, 201, 176},  {206, 145, 120}, {87, 166, 74},  {155, 155, 155},
                                   {181, 206, 168}, {220, 220, 170}, {100, 180, 255}, {212, 212, 212}, {212, 212, 212}};
  const std::vector<wxColour> light{{0, 0, 255},  {43, 145, 175}, {163, 21, 21}, {0, 128, 0}, {100, 60, 140},
                                    {9, 134, 88}, {121, 94, 38},  {0, 112, 193}, {50, 50, 50}, {0, 0, 0}};
  EXPECT_EQ(AllOf(MakeDarkSyntaxColours()), dark);
  EXPECT_EQ(AllOf(SyntaxColoursForTheme(BaseTheme::Dark)), dark);
  for (BaseTheme theme : {BaseTheme::Light, BaseTheme::Colorblind, BaseTheme::Custom, static_cast<BaseTheme>(9)})
    EXPECT_EQ(AllOf(SyntaxColoursForTheme(theme)), light);
}

}  // namespace
}  // namespace Tarnwell
