/*
 * Lets the user pick a stored comparison to restore, or delete one. The constructor builds a
 * report list, a hint label and Delete, Cancel and Restore buttons. FillList then loads every
 * session from the history database into sessions, in row order, so a list index leads straight to
 * its entry. Selecting a row records its id, enables both buttons and shows that session's hint.
 * Activating a row or pressing Restore ends the dialog with wxID_OK. Delete asks first, deletes
 * through the database, then clears the choice and reloads the list.
 */
#include "dialogs/restore_session_dialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/model/restore_session_model.h"
#include "engine/comparison_history.h"
#include "platform/gui/list_rows.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

RestoreSessionDialog::RestoreSessionDialog(wxWindow* parent, ComparisonHistory& history)
    : wxDialog(parent, wxID_ANY, ToWx(kRestoreSessionTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      history(history) {
  const int margin = FromDIP(8);
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  sessionList =
      new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
  // Starting widths only; FillList widens the columns to their texts after each load.
  const ListColumn columns[] = {
      {"Date", 130}, {"Sources", 50}, {"Files", 70, ListAlign::Right}, {"Compared Directories / Repos", 400}};
  AppendListColumns(sessionList, columns);
  sizer->Add(sessionList, 1, wxEXPAND | wxALL, margin);

  hintLabel = new wxStaticText(this, wxID_ANY, ToWx(kSelectSessionHint));
  sizer->Add(hintLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, margin);

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  deleteButton = new wxButton(this, wxID_ANY, wxS("Delete"));
  buttonRow->Add(deleteButton, 0, wxRIGHT, margin);
  buttonRow->AddStretchSpacer();
  buttonRow->Add(new wxButton(this, wxID_CANCEL, wxS("Cancel")), 0, wxRIGHT, margin);
  restoreButton = new wxButton(this, wxID_OK, wxS("Restore"));
  buttonRow->Add(restoreButton, 0);
  sizer->Add(buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, margin);

  // No row is selected yet, so both buttons stay disabled until OnItemSelected enables them.
  restoreButton->Disable();
  deleteButton->Disable();
  SetSizer(sizer);
  SetMinSize(FromDIP(wxSize(500, 300)));
  SetSize(FromDIP(wxSize(720, 480)));

  // Restore carries wxID_OK, but its own handler takes the click without skipping it, so the
  // dialog closes with OK only through FinishWithOk.
  sessionList->Bind(wxEVT_LIST_ITEM_SELECTED, &RestoreSessionDialog::OnItemSelected, this);
  sessionList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &RestoreSessionDialog::OnItemActivated, this);
  restoreButton->Bind(wxEVT_BUTTON, &RestoreSessionDialog::OnRestore, this);
  deleteButton->Bind(wxEVT_BUTTON, &RestoreSessionDialog::OnDelete, this);

  FillList();
  CentreOnParent(wxBOTH);
}

RestoreSessionDialog::~RestoreSessionDialog() = default;

void RestoreSessionDialog::FillList() {
  // Emptied before sessions is replaced, so the list rows and the vector never disagree in length.
  sessionList->DeleteAllItems();
  sessions = history.WithDatabase([](ResultDatabase& database) { return database.ListSessions(); });
  for (const StoredSession& session : sessions) AppendListRow(sessionList, StoredSessionCells(session));
  WidenColumnsToTexts(sessionList);
}

void RestoreSessionDialog::ClearChoice() {
  // -1 is the marker that OnRestore and OnDelete test for "nothing chosen".
  selectedSessionId = -1;
  restoreButton->Disable();
  deleteButton->Disable();
  hintLabel->SetLabel(ToWx(kSelectSessionHint));
}

const StoredSession* RestoreSessionDialog::SessionAt(long row) const {
  // An index outside sessions gives null; for example row 5 with 3 sessions gives null, so the
  // event handlers ignore it.
  return row >= 0 && static_cast<size_t>(row) < sessions.size() ? &sessions[row] : nullptr;
}

void RestoreSessionDialog::OnItemSelected(wxListEvent& event) {
  const StoredSession* session = SessionAt(event.GetIndex());
  if (!session) return;
  selectedSessionId = session->id;
  restoreButton->Enable();
  deleteButton->Enable();
  hintLabel->SetLabel(ToWx(StoredSessionHint(*session)));
}

void RestoreSessionDialog::OnItemActivated(wxListEvent& event) {
  const StoredSession* session = SessionAt(event.GetIndex());
  if (!session) return;
  // Sets the id itself instead of relying on a selection event having come first.
  selectedSessionId = session->id;
  FinishWithOk();
}

void RestoreSessionDialog::OnRestore(wxCommandEvent&) {
  if (selectedSessionId >= 0) FinishWithOk();
}

void RestoreSessionDialog::OnDelete(wxCommandEvent&) {
  if (selectedSessionId < 0) return;
  if (wxMessageBox(ToWx(kDeleteEntryQuestion), ToWx(kDeleteEntryCaption), wxYES_NO | wxICON_WARNING, this) != wxYES)
    return;
  // Copied so the lambda captures a plain value rather than the member.
  const int64_t id = selectedSessionId;
  // On failure, returning here leaves the choice, the buttons and the list as they were.
  if (!history.WithDatabase([id](ResultDatabase& database) { return database.DeleteSession(id); })) {
    wxMessageBox(ToWx(kDeleteEntryFailed), ToWx(kDeleteEntryFailedCaption), wxOK | wxICON_ERROR, this);
    return;
  }
  // The deleted id must not stay chosen, and the refill leaves no row selected, so the choice is
  // reset first.
  ClearChoice();
  FillList();
}

void RestoreSessionDialog::FinishWithOk() {
  SetReturnCode(wxID_OK);  // EndDialog keeps the code only for a modal loop
  EndDialog(wxID_OK);
}

}  // namespace Tarnwell
