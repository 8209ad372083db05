// Find in panes: the modeless find dialog and each search from it.
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "platform/gui/letter_case.h"
#include "platform/gui/modeless_input.h"
#include "viewer/model/pane_search.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

// Each wchar_t element becomes one char32_t, so the search runs over the same units that text
// positions count.
std::u32string CodePoints(const wxString& text) {
  const std::wstring wide = text.ToStdWstring();
  return std::u32string(wide.begin(), wide.end());
}

}  // namespace

void NWayDiffViewerDialog::OnFindButton(wxCommandEvent&) {
  // The dialog is built once and reused. OnFindClose destroys it and sets the pointer to null, so
  // the next click builds a fresh one.
  if (findDialog == nullptr) {
    findDialog = new wxFindReplaceDialog(this, &findData, wxS("Find in Text"));
    TakeInputBesideModalDialogs(findDialog);  // the viewer itself is modal
  }
  findDialog->Show();
  findDialog->Raise();
}

// The focused text pane is searched. When focus is elsewhere, for instance in the find dialog
// itself, the first pane is used. The result is null only when there are no panes.
SourcePane* NWayDiffViewerDialog::SearchedPane() {
  if (sourcePanes.empty()) return nullptr;
  const wxWindow* focus = wxWindow::FindFocus();
  for (SourcePane& pane : sourcePanes)
    if (pane.text != nullptr && pane.text == focus) return &pane;
  return &sourcePanes.front();
}

void NWayDiffViewerDialog::OnFindNext(wxFindDialogEvent& event) {
  const wxString needle = event.GetFindString();
  if (needle.empty()) return;
  SourcePane* pane = SearchedPane();
  wxTextCtrl* text = pane != nullptr ? pane->text : nullptr;
  long found = -1;
  if (text != nullptr) {
    const bool down = (event.GetFlags() & wxFR_DOWN) != 0;
    long from = 0;
    long to = 0;
    text->GetSelection(&from, &to);
    const long start = SearchStart(text->GetInsertionPoint(), from, to, down);
    std::u32string haystack = CodePoints(text->GetValue());
    std::u32string wanted = CodePoints(needle);
    // Without match-case, both the pane text and the search string are lowered, so a match is
    // found whatever the letters' case.
    if ((event.GetFlags() & wxFR_MATCHCASE) == 0) {
      haystack = LowerCaseText(std::move(haystack));
      wanted = LowerCaseText(std::move(wanted));
    }
    found = FindInPaneText(haystack, wanted, start, down);
  }
  // A pane with no text control also ends here, so it reports "not found".
  if (found < 0) {
    wxMessageBox(wxS("Text not found in active panel."), wxS("Find"), wxOK | wxICON_INFORMATION, nullptr);
    return;
  }
  // The match is selected, scrolled into view and focused, so the next Find Next starts from it.
  text->SetSelection(found, found + static_cast<long>(needle.length()));
  text->ShowPosition(found);
  text->SetFocus();
}

void NWayDiffViewerDialog::OnFindClose(wxFindDialogEvent&) {
  // Destroying the dialog and setting the pointer to null lets OnFindButton build a new one later.
  if (findDialog != nullptr) findDialog->Destroy();
  findDialog = nullptr;
}

}  // namespace Tarnwell
