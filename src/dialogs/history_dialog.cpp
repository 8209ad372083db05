/*
 * Fills a four-column report list from the history in SharedStateFile, and offers Refresh and
 * Clear History. PopulateHistory is the one place that reads the file, and construction, Refresh
 * and Clear History all end in it. The list therefore shows the file as it stood at the last read.
 */
#include "dialogs/history_dialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <exception>

#include "cli/shared_state_file.h"
#include "core/logger.h"
#include "dialogs/model/history_dialog_model.h"
#include "platform/gui/list_rows.h"
#include "platform/gui/text_edge.h"

using namespace Tarnwell;

HistoryDialog::HistoryDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(kHistoryWindowTitle), wxDefaultPosition, wxSize(900, 500),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxS("dialog")) {
  CreateControls();
  PopulateHistory();
  CentreOnParent(wxBOTH);
}

HistoryDialog::~HistoryDialog() = default;

void HistoryDialog::CreateControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(this, wxID_ANY, ToWx(kHistoryHeading));
  wxFont font = heading->GetFont();
  font.SetPointSize(font.GetPointSize() + 2);
  heading->SetFont(font.Bold());
  sizer->Add(heading, 0, wxEXPAND | wxALL, 10);

  historyList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  // The column order matches HistoryRow: index 0 is Time, and columns 1 to 3 are filled in the
  // loop of PopulateHistory.
  const ListColumn columns[] = {{"Time", 100}, {"Source", 80}, {"Paths", 400}, {"Statistics", 250}};
  AppendListColumns(historyList, columns);
  sizer->Add(historyList, 1, wxEXPAND | wxALL, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* refresh = new wxButton(this, wxID_ANY, wxS("Refresh"));
  auto* clear = new wxButton(this, wxID_ANY, wxS("Clear History"));
  auto* close = new wxButton(this, wxID_CLOSE, wxS("Close"));
  buttons->Add(refresh, 0, wxALL, 5);
  buttons->Add(clear, 0, wxALL, 5);
  buttons->AddStretchSpacer();
  buttons->Add(close, 0, wxALL, 5);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
  SetSizer(sizer);

  refresh->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PopulateHistory(); });
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearHistory(); });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    SetReturnCode(wxID_CLOSE);  // EndDialog keeps the code only for a modal loop
    EndDialog(wxID_CLOSE);
  });
}

void HistoryDialog::PopulateHistory() {
  // The list is emptied first, so Refresh replaces the rows instead of adding to them.
  historyList->DeleteAllItems();
  try {
    for (const SharedStateEntry& entry : SharedStateFile::Instance().ReadHistory(kHistoryEntriesShown)) {
      const HistoryRow row = HistoryRowOf(entry);
      // Each entry is inserted at 0 and then has columns 1 to 3 of row 0 filled. With entries A, B
      // and C read in that order, the rows end as C, B, A.
      historyList->InsertItem(0, ToWx(row[0]));
      for (int column = 1; column < 4; ++column) historyList->SetItem(0, column, ToWx(row[column]));
    }
  } catch (const std::exception& error) {
    Logger::Instance().Error(kHistoryLoadFailedLog + std::string(error.what()));
    wxMessageBox(ToWx(HistoryLoadFailedMessage(error.what())), ToWx(kHistoryErrorCaption), wxOK | wxICON_ERROR, this);
  }
}

void HistoryDialog::OnClearHistory() {
  if (wxMessageBox(ToWx(kClearHistoryQuestion), ToWx(kClearHistoryCaption), wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  // A false result shows an error box. The list is refilled either way, so it shows what the file
  // now holds.
  if (!SharedStateFile::Instance().ClearHistory())
    wxMessageBox(ToWx(kClearHistoryFailed), ToWx(kHistoryErrorCaption), wxOK | wxICON_ERROR, this);
  PopulateHistory();
}
