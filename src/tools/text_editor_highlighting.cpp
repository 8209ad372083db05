// The text editor's edits and colouring: an edit marks the text modified and, 500 ms after the
// last one, the whole text is coloured again.
#include <wx/textctrl.h>

#include "platform/gui/pane_colours.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"
#include "tools/model/text_editor_model.h"
#include "tools/text_editor_frame.h"
#include "viewer/pane_colour_runs.h"

namespace Tarnwell {

namespace {
constexpr int kHighlightDelayMs = 500;
}  // namespace

void TextEditorFrame::OnTextChanged(wxCommandEvent& event) {
  if (event.GetEventObject() != editor) return;
  if (!applyingHistory) {
    std::string now = FromWx(editor->GetValue());
    history.Record(shownText, now);
    shownText = std::move(now);
  }
  if (!modified) {
    modified = true;
    UpdateTitle();
  }
  highlightTimer.StartOnce(kHighlightDelayMs);
}

void TextEditorFrame::OnHighlightTimer(wxTimerEvent&) { ApplyHighlighting(); }

void TextEditorFrame::ApplyHighlighting() {
  if (filePath.empty()) return;
  // The pane layer colours through text tags without freezing the view, so the scroll position
  // and the caret stay where they are.
  SetPaneForegrounds(editor, {{ThemeManager::Instance()->current.texttxt, {{0, editor->GetLastPosition()}}}});
  const SyntaxLanguage language = SyntaxHighlighter::DetectLanguage(filePath);
  if (language == SyntaxLanguage::None) return;
  const std::string text = FromWx(editor->GetValue());
  const std::vector<EditorColourRun> runs = EditorTokenRuns(text, SyntaxHighlighter::TokenizeLine(text, language));
  std::vector<PaneColourRuns> coloured;
  for (const EditorColourRun& run : runs) AddToColourRun(coloured, highlighter.GetTokenColour(run.kind), {run.start, run.end});
  SetPaneForegrounds(editor, coloured);
}

}  // namespace Tarnwell
