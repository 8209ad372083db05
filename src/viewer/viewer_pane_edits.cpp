// User edits in the panes: tracking them, the close guard over them, and copying pane text
// without its line numbers.
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "platform/gui/text_edge.h"
#include "viewer/model/text_transforms.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

// This prefix is on the title while any pane has unsaved edits.
constexpr const char* kModifiedTitlePrefix = "* ";

}  // namespace

// A pane's enabled Save button is the record of its unsaved edits: MarkPaneModified enables it and
// MarkPaneClean disables it.
bool NWayDiffViewerDialog::HasUnsavedEdits() const {
  for (const SourcePane& pane : sourcePanes)
    if (pane.saveButton != nullptr && pane.saveButton->IsEnabled()) return true;
  return false;
}

void NWayDiffViewerDialog::OnCloseWindow(wxCloseEvent& event) {
  // A close event that cannot be vetoed ends the dialog without asking.
  if (event.CanVeto() && HasUnsavedEdits() &&
      wxMessageBox(wxS("You have unsaved changes. Close anyway?"), wxS("Unsaved Changes"),
                   wxYES_NO | wxICON_WARNING, this) != wxYES) {
    event.Veto();
    return;
  }
  EndDialog(wxID_CLOSE);
}

void NWayDiffViewerDialog::OnPaneTextChanged(wxCommandEvent& event) {
  // Skip comes first so the control's other handlers still see the event. Only source panes are
  // marked, so the merge pane's edits never enable a Save button.
  event.Skip();
  if (suppressEditTracking) return;
  for (size_t i = 0; i < sourcePanes.size(); ++i)
    if (sourcePanes[i].text != nullptr && sourcePanes[i].text == event.GetEventObject()) MarkPaneModified(i);
}

void NWayDiffViewerDialog::MarkPaneModified(size_t index) {
  if (index >= sourcePanes.size()) return;
  wxButton* save = sourcePanes[index].saveButton;
  // An already enabled button returns early, so repeated keystrokes do not redo the colour or the
  // title.
  if (save == nullptr || save->IsEnabled()) return;
  save->Enable();
  save->SetBackgroundColour(wxColour(255, 215, 0));
  const wxString title = GetTitle();
  if (!title.StartsWith(ToWx(kModifiedTitlePrefix))) SetTitle(ToWx(kModifiedTitlePrefix) + title);
}

// There is no bounds check here, so callers must pass a valid index. The prefix is removed only
// once no pane has edits left; for example, "* a.txt" becomes "a.txt".
void NWayDiffViewerDialog::MarkPaneClean(size_t index) {
  wxButton* save = sourcePanes[index].saveButton;
  if (save != nullptr) {
    save->Disable();
    save->SetBackgroundColour(wxNullColour);
  }
  const wxString title = GetTitle();
  if (!HasUnsavedEdits() && title.StartsWith(ToWx(kModifiedTitlePrefix)))
    SetTitle(title.Mid(std::char_traits<char>::length(kModifiedTitlePrefix)));
}

void NWayDiffViewerDialog::OnPaneCopy(wxClipboardTextEvent& event) {
  auto* control = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
  // With an empty selection the control's default copy runs. Otherwise the event is not skipped,
  // so only the stripped text reaches the clipboard, and nothing is copied if the clipboard cannot
  // be opened.
  if (control == nullptr || control->GetStringSelection().empty()) {
    event.Skip();
    return;
  }
  const std::string copied = StripLineNumberPrefixes(FromWx(control->GetStringSelection()));
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxTextDataObject(ToWx(copied)));
  wxTheClipboard->Close();
}

}  // namespace Tarnwell
