#include "viewer/pane_colour_layers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "presentation/syntax_highlighter.h"
#include "viewer/model/code_text.h"

namespace Tarnwell {
namespace {

// The index of colour in colours, added at the end when it is not there yet (a pane has a
// handful of colours: a look down the list finds them).
int32_t IndexOf(std::vector<ShadedColour>& colours, const ShadedColour& colour) {
  const auto found = std::find(colours.begin(), colours.end(), colour);
  if (found != colours.end()) return static_cast<int32_t>(found - colours.begin());
  colours.push_back(colour);
  return static_cast<int32_t>(colours.size() - 1);
}

// The tokens go straight from the tokenizer to their places and colours: a long text's tokens
// are never held together.
std::vector<ColourSpan> SyntaxSpans(const ViewerPaneView& view, SyntaxLanguage language,
                                    const TokenColours& tokenColours, std::vector<ShadedColour>& colours) {
  if (language == SyntaxLanguage::None || tokenColours.empty()) return {};
  const CodeText code =
      JoinCodeParts(view.displayText, view.lineStarts, DisplayCharacters::ForPaneText(view.displayText));
  // The colour index of every token kind, looked up once.
  std::array<int32_t, 64> indexOfKind;
  indexOfKind.fill(-1);
  std::vector<ColourSpan> spans;
  spans.reserve(code.text.size() / 4);  // a span per token, as the tokenizer reserves for them
  TokenPlacer placer(code);
  SyntaxHighlighter::ScanTokens(code.text, language, [&](const TokenSpan& token) {
    const std::optional<TextRange> range = placer.Place(token.start, token.length);
    if (!range) return;
    const auto kind = static_cast<size_t>(token.kind);
    int32_t index = kind < indexOfKind.size() ? indexOfKind[kind] : -1;
    if (index < 0) {
      const RgbColour colour = kind < tokenColours.size() ? tokenColours[kind] : tokenColours.front();
      index = IndexOf(colours, ShadedColour{colour, kUnchangedLightness});
      if (kind < indexOfKind.size()) indexOfKind[kind] = index;
    }
    spans.push_back({range->start, range->end, index});
  });
  return spans;
}

// The spans of one layer's colour groups, their colours added to colours.
std::vector<ColourSpan> SpansOf(const std::vector<ColouredRanges>& groups, std::vector<ShadedColour>& colours) {
  std::vector<ColourSpan> spans;
  for (const ColouredRanges& group : groups) {
    const int32_t colour = IndexOf(colours, group.colour);
    for (const TextRange& range : group.ranges) spans.push_back({range.start, range.end, colour});
  }
  return spans;
}

}  // namespace

PaneColourLayers LayPaneColours(const ViewerPaneView& view, SyntaxLanguage language, const TokenColours& tokenColours,
                                const ViewerPalette& palette) {
  PaneColourLayers laid;
  laid.foregrounds.Lay(SyntaxSpans(view, language, tokenColours, laid.colours));
  for (const StyleLayer& layer : BuildPaneStyles(view, palette).layers) {
    laid.backgrounds.Lay(SpansOf(layer.backgrounds, laid.colours));
    laid.foregrounds.Lay(SpansOf(layer.foregrounds, laid.colours));
  }
  return laid;
}

}  // namespace Tarnwell
