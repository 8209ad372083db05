// The text editor's edits and colouring: an edit marks the text modified and, 500 ms after the
// last one, the text is tokenised again; the lines around the view take their colours then and whenever the view
// moves past them.
#include <wx/textctrl.h>

#include "platform/gui/pane_buffer.h"
#include "platform/gui/pane_colours.h"
#include "platform/gui/pane_scroller.h"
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
  if (!modified) {
    modified = true;
    UpdateTitle();
  }
  tokenRunsCurrent = false;  // the runs' positions no longer match the text
  highlightTimer.StartOnce(kHighlightDelayMs);
}

void TextEditorFrame::OnHighlightTimer(wxTimerEvent&) { ApplyHighlighting(); }

void TextEditorFrame::ApplyHighlighting() {
  if (filePath.empty()) return;
  tokenRuns.clear();
  const SyntaxLanguage language = SyntaxHighlighter::DetectLanguage(filePath);
  if (language != SyntaxLanguage::None) {
    const std::string text = PaneText(editor);
    tokenRuns = EditorTokenRuns(text, SyntaxHighlighter::TokenizeLine(text, language));
  }
  tokenRunsCurrent = true;
  ColourLinesAroundView(true);
}

void TextEditorFrame::ColourLinesAroundView(bool always) {
  if (!tokenRunsCurrent) return;  // the timer after the last edit colours again
  const int lineCount = editor->GetNumberOfLines();
  const int firstVisible = scroller->FirstVisibleLine();
  const int visibleCount = scroller->VisibleLineCount();
  if (!always && ColouredLinesHoldView(colouredLines, firstVisible, visibleCount, lineCount)) return;
  colouredLines = ColouredLinesAround(firstVisible, visibleCount, lineCount);
  const long start = editor->XYToPosition(0, colouredLines.first);
  const long end = colouredLines.last < lineCount ? editor->XYToPosition(0, colouredLines.last) : editor->GetLastPosition();
  // The pane layer colours through text tags without freezing the view, so the scroll position
  // and the caret stay where they are; each call replaces the colours of the one before.
  std::vector<PaneColourRuns> coloured = {{ThemeManager::Instance()->current.texttxt, {{0, editor->GetLastPosition()}}}};
  for (const EditorColourRun& run : RunsOverlapping(tokenRuns, start, end))
    AddToColourRun(coloured, highlighter.GetTokenColour(run.kind), {run.start, run.end});
  SetPaneForegrounds(editor, coloured);
}

}  // namespace Tarnwell
