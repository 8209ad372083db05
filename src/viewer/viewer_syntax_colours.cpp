// Syntax colours of the viewer's text panes: token foregrounds under the row colours.
#include <wx/textctrl.h>

#include <array>

#include "presentation/theme_manager.h"
#include "viewer/model/code_text.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {

std::vector<ColourSpan> NWayDiffViewerDialog::SyntaxColourSpans(const ViewerPaneView& view,
                                                                std::vector<wxColour>& colours) {
  if (viewMode != ViewMode::Text) return {};
  const SyntaxLanguage language = SyntaxHighlighter::DetectLanguage(filePaths.empty() ? std::string() : filePaths[0]);
  if (language == SyntaxLanguage::None) return {};
  syntaxHighlighter.colours = SyntaxColoursForTheme(ThemeManager::Instance()->baseTheme);
  const CodeText code =
      JoinCodeParts(view.rows.lines, view.lineStarts, DisplayCharacters::ForPaneText(view.displayText));
  const std::vector<TokenRange> tokens = TokenRangesInPane(code, SyntaxHighlighter::TokenizeLine(code.text, language));
  // The colour index of every token kind, looked up once.
  std::array<int32_t, 64> indexOfKind;
  indexOfKind.fill(-1);
  std::vector<ColourSpan> spans;
  spans.reserve(tokens.size());
  for (const TokenRange& token : tokens) {
    const auto kind = static_cast<size_t>(token.kind);
    int32_t index = kind < indexOfKind.size() ? indexOfKind[kind] : -1;
    if (index < 0) {
      index = ColourIndexIn(colours, syntaxHighlighter.GetTokenColour(token.kind));
      if (kind < indexOfKind.size()) indexOfKind[kind] = index;
    }
    spans.push_back({token.range.start, token.range.end, index});
  }
  return spans;
}

}  // namespace Tarnwell
