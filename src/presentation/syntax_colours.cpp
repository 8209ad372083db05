/*
 * Fills a dark syntax colour set field by field over the light defaults and chooses between the
 * two by base theme.
 */
#include "presentation/syntax_colours.h"

namespace Tarnwell {

SyntaxColours MakeDarkSyntaxColours() {
  SyntaxColours colours;
  colours.keywordColour = wxColour(86, 156, 214);
  colours.typeColour = wxColour(78, 201, 176);
  colours.stringColour = wxColour(206, 145, 120);
  colours.commentColour = wxColour(87, 166, 74);
  colours.preprocessorColour = wxColour(155, 155, 155);
  colours.numberColour = wxColour(181, 206, 168);
  colours.functionColour = wxColour(220, 220, 170);
  colours.constantColour = wxColour(100, 180, 255);
  colours.operatorColour = wxColour(212, 212, 212);
  colours.plainColour = wxColour(212, 212, 212);
  return colours;
}

SyntaxColours SyntaxColoursForTheme(BaseTheme theme) {
  // Only Dark switches; Light, Colorblind, Custom and out-of-range values keep the defaults.
  return theme == BaseTheme::Dark ? MakeDarkSyntaxColours() : SyntaxColours{};
}

}  // namespace Tarnwell
