#pragma once
#include <wx/dialog.h>

#include <cstdint>
#include <vector>

#include "engine/result_database.h"

class wxButton;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

namespace Tarnwell {

class ComparisonHistory;

// "Comparison History": lists the stored comparisons of a history database, newest first,
// deletes entries (at once, after a Yes; Cancel does not bring them back) and chooses the one
// to restore. ShowModal gives wxID_OK from "Restore" or a double-click (or Enter) on a row,
// and then selectedSessionId names the chosen comparison; wxID_CANCEL from "Cancel" or the
// close box.
//
// Every read and delete goes through history.WithDatabase (the main window's history, or
// one the caller opened on ComparisonHistory::DefaultPath()): only a connection opened by
// ComparisonHistory::Open has foreign keys on, without which a deletion would leave the
// entry's sources, results and file instances behind. A failed deletion says "Could not
// delete the history entry." ("Delete Failed") and leaves the list and the choice as they were.
class RestoreSessionDialog : public wxDialog {
 public:
  // history must outlive the dialog.
  RestoreSessionDialog(wxWindow* parent, ComparisonHistory& history);
  ~RestoreSessionDialog() override;

  int64_t selectedSessionId = -1;  // the chosen stored comparison; -1 while none is chosen

 private:
  // Reloads sessions from the database and rebuilds the list.
  void FillList();
  // Back to nothing chosen: id -1, both buttons disabled, the first hint.
  void ClearChoice();
  void OnItemSelected(wxListEvent& event);
  void OnItemActivated(wxListEvent& event);
  void OnRestore(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  // Ends the modal loop (or hides a dialog shown without one) with wxID_OK.
  void FinishWithOk();
  // The stored session shown in row, or null when row is no row of the list.
  const StoredSession* SessionAt(long row) const;

  ComparisonHistory& history;
  std::vector<StoredSession> sessions;  // row i of sessionList shows sessions[i]
  wxListCtrl* sessionList = nullptr;
  wxButton* restoreButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxStaticText* hintLabel = nullptr;
};

}  // namespace Tarnwell
