#pragma once
#include <vector>

#include "presentation/syntax_token.h"
#include "viewer/model/layered_colours.h"
#include "viewer/model/pane_styles.h"

namespace Tarnwell {

// The colours of one pane of a comparison run over its whole text, as the window puts them in.
struct PaneColourLayers {
  std::vector<ShadedColour> colours;  // what the spans' colour indexes name
  LayeredColours backgrounds;
  LayeredColours foregrounds;
};

// The text colour of every token kind, by its TokenKind value.
using TokenColours = std::vector<RgbColour>;

// The syntax colours of view's tokens in language (none for SyntaxLanguage::None or without
// tokenColours), then the layers of BuildPaneStyles over them, a later layer winning. Plain
// data only: a worker thread may make it while the window fills its panes.
PaneColourLayers LayPaneColours(const ViewerPaneView& view, SyntaxLanguage language, const TokenColours& tokenColours,
                                const ViewerPalette& palette);

}  // namespace Tarnwell
