#pragma once
#include <wx/dialog.h>

class wxListCtrl;

// "Comparison History": the recent comparisons that the console and the windowed application
// recorded in the shared state file, read afresh at construction and by "Refresh". It only
// reads the file: "Clear History" asks and then tells that clearing is not available. "Close"
// ends the modal loop with wxID_CLOSE.
class HistoryDialog : public wxDialog {
 public:
  explicit HistoryDialog(wxWindow* parent);
  ~HistoryDialog() override;

  // Refills the list with up to 100 entries of the shared state file, the newest last (each
  // entry read goes on top). An error while filling is logged and shown; the rows put in
  // before it stay.
  void PopulateHistory();

 private:
  void CreateControls();
  void OnClearHistory();

  wxListCtrl* historyList = nullptr;
};
