// The text editor's construction, layout, title and caret line, zoom, undo/redo and Ctrl+S.
#include "tools/text_editor_frame.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/gui/pane_scroller.h"
#include "platform/gui/text_edge.h"
#include "presentation/syntax_colours.h"
#include "presentation/theme_manager.h"
#include "tools/model/text_editor_model.h"
#include "tools/text_editor_edit_recorder.h"

namespace Tarnwell {

namespace {
// Point size of the teletype font the editor starts with; Ctrl+wheel zooms from there.
constexpr int kEditorFontPoints = 10;
}  // namespace

// EVT_TEXT with wxID_ANY takes text events from any control in the frame; the editor is the only
// text control built.
wxBEGIN_EVENT_TABLE(TextEditorFrame, wxFrame)
  EVT_BUTTON(TextEditorFrame::kOpenId, TextEditorFrame::OnOpen)
  EVT_BUTTON(TextEditorFrame::kSaveId, TextEditorFrame::OnSave)
  EVT_BUTTON(TextEditorFrame::kSaveAsId, TextEditorFrame::OnSaveAs)
  EVT_TEXT(wxID_ANY, TextEditorFrame::OnTextChanged)
  EVT_TIMER(TextEditorFrame::kHighlightTimerId, TextEditorFrame::OnHighlightTimer)
  EVT_CLOSE(TextEditorFrame::OnClose)
wxEND_EVENT_TABLE()

TextEditorFrame::TextEditorFrame(wxWindow* parent, const std::string& path)
    : wxFrame(parent, wxID_ANY, wxS("Text Editor"), wxDefaultPosition, wxSize(800, 600)),
      highlightTimer(this, kHighlightTimerId) {
  SetMinSize(FromDIP(wxSize(700, 500)));
  // A dark theme replaces the highlighter's colours; otherwise it keeps its own.
  if (ThemeManager::Instance()->baseTheme == BaseTheme::Dark) highlighter.colours = MakeDarkSyntaxColours();
  BuildControls();
  // Loading needs the editor and the edit recorder, so it comes after BuildControls; a failed load
  // leaves an untitled frame.
  if (!path.empty()) LoadFile(path);
  CentreOnScreen();
}

TextEditorFrame::~TextEditorFrame() { highlightTimer.Stop(); }

void TextEditorFrame::BuildControls() {
  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  fileRow->Add(new wxButton(panel, kOpenId, wxS("Open...")), 0, wxRIGHT, FromDIP(4));
  fileRow->Add(new wxButton(panel, kSaveId, wxS("Save")), 0, wxRIGHT, FromDIP(4));
  fileRow->Add(new wxButton(panel, kSaveAsId, wxS("Save As...")), 0, wxRIGHT, FromDIP(8));
  pathLabel = new wxStaticText(panel, wxID_ANY, ToWx(EditorPathLabel(filePath)));
  fileRow->Add(pathLabel, 1, wxALIGN_CENTER_VERTICAL);
  column->Add(fileRow, 0, wxEXPAND | wxALL, FromDIP(4));

  // RICH2 lets ranges take colours, DONTWRAP with HSCROLL keeps each line on one row, and
  // NOHIDESEL keeps the selection shown without focus.
  editor = new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL | wxTE_NOHIDESEL);
  editor->SetFont(wxFont(kEditorFontPoints, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  column->Add(editor, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(4));

  auto* statusRow = new wxBoxSizer(wxHORIZONTAL);
  positionLabel = new wxStaticText(panel, wxID_ANY, ToWx(EditorPositionText(0, 0)));
  statusRow->Add(positionLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
  statusRow->AddStretchSpacer();
  statusRow->Add(new wxStaticText(panel, wxID_ANY, wxS("Ctrl+Z = undo  |  Ctrl+Y = redo")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
  column->Add(statusRow, 0, wxEXPAND | wxTOP | wxBOTTOM, FromDIP(3));

  panel->SetSizer(column);
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(panel, 1, wxEXPAND);
  SetSizer(frameSizer);

  // Clicks and key releases can move the caret, so both refresh the line and column; Skip lets the
  // control handle them as well.
  editor->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    UpdateStatus();
    event.Skip();
  });
  editor->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
    UpdateStatus();
    event.Skip();
  });
  // The recorder is made once the editor exists and before any file is loaded, so every later user
  // edit reaches history.
  editRecorder = std::make_unique<TextEditorEditRecorder>(editor, history);
  scroller = std::make_unique<PaneScroller>(editor);
  // Scrolling colours the lines around the new view, but only when the coloured lines do not
  // already hold it (always is false).
  scroller->OnViewChanged([this] { ColourLinesAroundView(false); });
  editor->Bind(wxEVT_MOUSEWHEEL, &TextEditorFrame::OnEditorWheel, this);
  editor->Bind(wxEVT_KEY_DOWN, &TextEditorFrame::OnEditorKeyDown, this);

  // Applied last, so the theme reaches every control built above.
  ThemeManager::Instance()->ApplyToAllWindows(this);
}

void TextEditorFrame::UpdateTitle() {
  SetTitle(ToWx(TextEditorTitle(filePath, modified)));
  pathLabel->SetLabel(ToWx(EditorPathLabel(filePath)));
}

void TextEditorFrame::UpdateStatus() {
  long column = 0;
  long line = 0;
  // PositionToXY gives the column before the line; the label takes them the other way round.
  editor->PositionToXY(editor->GetInsertionPoint(), &column, &line);
  positionLabel->SetLabel(ToWx(EditorPositionText(line, column)));
}

void TextEditorFrame::OnEditorWheel(wxMouseEvent& event) {
  if (!event.ControlDown()) {
    event.Skip();
    return;
  }
  wxFont font = editor->GetFont();
  font.SetPointSize(ZoomedEditorFontSize(font.GetPointSize(), event.GetWheelRotation()));
  editor->SetFont(font);
  editor->Refresh();
}

void TextEditorFrame::OnEditorKeyDown(wxKeyEvent& event) {
  // The modifiers must be Ctrl alone, so Ctrl+Shift+Z is passed on; a matched key returns without
  // Skip, so the control does not get it.
  if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'Z') return ApplyHistoryEdit(history.Undo());
  if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'Y') return ApplyHistoryEdit(history.Redo());
  if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'S') {
    // OnSave ignores its event; this one only gives Ctrl+S the Save button's handling.
    wxCommandEvent save(wxEVT_BUTTON, kSaveId);
    return OnSave(save);
  }
  event.Skip();
}

void TextEditorFrame::ApplyHistoryEdit(const std::optional<TextEditHistory::Edit>& edit) {
  // Nothing happens without an edit or on a read-only editor.
  if (!edit || !editor->IsEditable()) return;
  // The recorder is paused so replaying a step is not recorded as a new one.
  editRecorder->Pause();
  editor->Replace(edit->start, edit->end, ToWx(edit->text));
  editRecorder->Resume();
  // The caret goes where the edit puts it and is scrolled into view.
  editor->SetInsertionPoint(edit->caret);
  editor->ShowPosition(edit->caret);
  UpdateStatus();
}

}  // namespace Tarnwell
