// Syntax colours of the viewer's text panes: token foregrounds under the row colours.
#include <wx/textctrl.h>

#include "platform/gui/pane_colours.h"
#include "presentation/theme_manager.h"
#include "viewer/model/code_text.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/pane_colour_runs.h"

namespace Tarnwell {
namespace {

// The token ranges of one pane, one run per colour.
std::vector<PaneColourRuns> RunsByColour(const SyntaxHighlighter& highlighter, const std::vector<TokenRange>& tokens) {
  std::vector<PaneColourRuns> runs;
  for (const TokenRange& token : tokens)
    AddToColourRun(runs, highlighter.GetTokenColour(token.kind), {token.range.start, token.range.end});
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
