// The notes on differences: the list the opener hands in and reads back, adding, editing and
// deleting.
#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/collpane.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "platform/gui/text_edge.h"
#include "platform/local_time.h"
#include "viewer/model/hunk_notes.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

// What the user typed into a multi-line note dialog; nothing when it was cancelled.
std::optional<std::string> AskNoteText(wxWindow* parent, const std::string& prompt, const std::string& caption,
                                       const std::string& value) {
  // The wxTE_MULTILINE style lets a note span lines. Cancelling yields nullopt, so callers can
  // tell a cancel apart from an empty note.
  wxTextEntryDialog dialog(parent, ToWx(prompt), ToWx(caption), ToWx(value), wxOK | wxCANCEL | wxCENTRE | wxTE_MULTILINE);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return FromWx(dialog.GetValue());
}

}  // namespace

// Replaces the whole list with a copy. The notes pane is expanded only when there are notes; an
// empty list leaves the pane as it was.
void NWayDiffViewerDialog::SetAnnotations(const std::vector<HunkAnnotation>& notes) {
  annotations = notes;
  RefreshNotesList();
  if (!annotations.empty() && notesPane != nullptr) {
    notesPane->Expand();
    FitNotesPane();
  }
}

// The note is tied to the hunk derived from currentDiff and stamped with the local time. When
// MakeNote yields nothing, no note is added. The pane expands only if it was collapsed.
void NWayDiffViewerDialog::AddNote() {
  const int32_t hunkIndex = NewNoteHunkIndex(currentDiff);
  const std::optional<std::string> typed = AskNoteText(this, AddNotePrompt(hunkIndex), kAddNoteCaption, {});
  if (!typed) return;
  std::optional<HunkAnnotation> note = MakeNote(hunkIndex, *typed, CurrentLocalTime());
  if (!note) return;
  annotations.push_back(std::move(*note));
  RefreshNotesList();
  if (notesPane != nullptr && notesPane->IsCollapsed()) {
    notesPane->Expand();
    FitNotesPane();
  }
}

void NWayDiffViewerDialog::EditOrDeleteNote() {
  if (notesList == nullptr) return;
  const int selected = notesList->GetSelection();
  // The selection must also fall inside annotations, because the list could otherwise hold an
  // index that annotations does not.
  if (selected == wxNOT_FOUND || static_cast<size_t>(selected) >= annotations.size()) {
    wxMessageBox(ToWx(kSelectNoteFirstText), ToWx(kEditNoteCaption), wxOK | wxICON_INFORMATION, this);
    return;
  }
  const wxString choices[] = {ToWx(kEditNoteChoice), ToWx(kDeleteNoteChoice)};
  // The dialog is 200 by 150 with entry 0 preselected. A cancel returns -1, which matches neither
  // branch below, so the list is only refreshed.
  const int action = wxGetSingleChoiceIndex(ToWx(kNoteActionQuestion), ToWx(kEditNoteCaption), 2, choices, this,
                                            wxDefaultCoord, wxDefaultCoord, true, 200, 150, 0);
  HunkAnnotation& note = annotations[static_cast<size_t>(selected)];
  if (action == 0) {
    if (auto typed = AskNoteText(this, EditNotePrompt(note.hunkIndex), kEditNoteCaption, note.text))
      EditNoteText(note, *typed);
  } else if (action == 1) {
    annotations.erase(annotations.begin() + selected);
  }
  RefreshNotesList();
}

// Rebuilds every list line and the pane caption from annotations. notesPane is used without a
// check, so it must exist whenever notesList does.
void NWayDiffViewerDialog::RefreshNotesList() {
  if (notesList == nullptr) return;
  notesList->Clear();
  for (const std::string& line : NotesListLines(annotations)) notesList->Append(ToWx(line));
  notesPane->SetLabel(ToWx(NotesPaneCaption(annotations.size())));
  notesPane->GetParent()->Layout();
}

void NWayDiffViewerDialog::BindNoteHandlers() {
  addNoteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddNote(); });
  editNoteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditOrDeleteNote(); });
  // A double-click on a note leads to the same edit-or-delete choice as the edit button.
  notesList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EditOrDeleteNote(); });
}

}  // namespace Tarnwell
