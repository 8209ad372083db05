// Syntax colours of the viewer's text panes: token foregrounds under the row colours.
#include <wx/textctrl.h>

#include <algorithm>

#include "platform/gui/pane_colours.h"
#include "presentation/theme_manager.h"
#include "viewer/model/code_text.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

// The token ranges of one pane, one run per colour.
std::vector<PaneColourRuns> RunsByColour(const SyntaxHighlighter& highlighter, const std::vector<TokenRange>& tokens) {
  std::vector<PaneColourRuns> runs;
  for (const TokenRange& token : tokens) {
    const wxColour colour = highlighter.GetTokenColour(token.kind);
    auto run = std::find_if(runs.begin(), runs.end(), [&](const PaneColourRuns& entry) { return entry.colour == colour; });
    if (run == runs.end()) run = runs.insert(runs.end(), PaneColourRuns{colour, {}});
    run->ranges.emplace_back(token.range.start, token.range.end);
  }
  return runs;
}

}  // namespace

void NWayDiffViewerDialog::ApplySyntaxColours(const ViewerComparison& comparison) {
  if (sourcePanes.empty() || viewMode != ViewMode::Text) return;
  syntaxHighlighter.colours = SyntaxColoursForTheme(ThemeManager::Instance()->baseTheme);
  const SyntaxLanguage language = SyntaxHighlighter::DetectLanguage(filePaths.empty() ? std::string() : filePaths[0]);
  if (language == SyntaxLanguage::None) return;
  for (size_t i = 0; i < sourcePanes.size() && i < comparison.panes.size(); ++i) {
    wxTextCtrl* text = sourcePanes[i].text;
    if (text == nullptr) continue;
    const ViewerPaneView& view = comparison.panes[i];
    const CodeText code =
        JoinCodeParts(view.rows.lines, view.lineStarts, DisplayCharacters::ForPaneText(view.displayText));
    const std::vector<TokenRange> tokens =
        TokenRangesInPane(code, SyntaxHighlighter::TokenizeLine(code.text, language));
    SetPaneForegrounds(text, RunsByColour(syntaxHighlighter, tokens));
  }
}

}  // namespace Tarnwell
