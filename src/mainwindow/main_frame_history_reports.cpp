// The reports on the comparison history: Change Heatmap (6116) and Diff of Diffs (6117). Each
// reads what it needs inside WithDatabase and builds its text from those copies; no list, box
// or report is shown while the history's lock is held.
#include <wx/choicdlg.h>
#include <wx/msgdlg.h>

#include "mainwindow/history_report_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/change_heatmap.h"
#include "mainwindow/model/diff_of_diffs.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// The index the user chose in a single-choice list that starts on the first entry; -1 when
// the list was cancelled.
int ChooseSession(wxWindow* parent, const char* title, const char* prompt, const wxArrayString& labels) {
  wxSingleChoiceDialog dialog(parent, ToWx(prompt), ToWx(title), labels);
  dialog.SetSelection(0);
  return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
}

void ShowDiffOfDiffsBox(wxWindow* parent, const char* text, long icon) {
  wxMessageBox(ToWx(text), ToWx(kDiffOfDiffsTitle), wxOK | icon, parent);
}

}  // namespace

void MainFrame::OnChangeHeatmap(wxCommandEvent&) {
  if (!resultDatabase.IsOpen()) {
    wxMessageBox(ToWx(kHeatmapNoDatabaseText), ToWx(kChangeHeatmapTitle), wxOK | wxICON_INFORMATION, this);
    return;
  }
  const std::vector<FileChangeCount> rows = resultDatabase.WithDatabase(
      [](ResultDatabase& database) { return database.GetChangeFrequency(kHeatmapRowLimit); });
  if (rows.empty()) {
    wxMessageBox(ToWx(kHeatmapNoHistoryText), ToWx(kChangeHeatmapTitle), wxOK | wxICON_INFORMATION, this);
    return;
  }
  ShowHistoryReport(this, kHeatmapDialogTitle, wxSize(720, 520), HeatmapHeading(rows.size()),
                    ChangeHeatmapTable(rows));
}

void MainFrame::OnDiffOfDiffs(wxCommandEvent&) {
  if (!resultDatabase.IsOpen()) return ShowDiffOfDiffsBox(this, kDiffOfDiffsNoDatabaseText, wxICON_INFORMATION);
  const std::vector<StoredSession> sessions =
      resultDatabase.WithDatabase([](ResultDatabase& database) { return database.ListSessions(); });
  if (sessions.size() < 2) return ShowDiffOfDiffsBox(this, kDiffOfDiffsTooFewText, wxICON_INFORMATION);

  wxArrayString labels;
  for (const StoredSession& session : sessions) labels.Add(ToWx(SessionChoiceLabel(session)));
  const int baseline = ChooseSession(this, kBaselineChoiceTitle, kBaselineChoicePrompt, labels);
  if (baseline < 0) return;
  const int current = ChooseSession(this, kCurrentChoiceTitle, kCurrentChoicePrompt, labels);
  if (current < 0 || current == baseline) return ShowDiffOfDiffsBox(this, kChooseTwoSessionsText, wxICON_WARNING);

  const StoredSession& before = sessions[static_cast<size_t>(baseline)];
  const StoredSession& after = sessions[static_cast<size_t>(current)];
  std::vector<ComparisonResult> beforeRows;
  std::vector<ComparisonResult> afterRows;
  const bool loaded = resultDatabase.WithDatabase([&](ResultDatabase& database) {
    std::vector<SourceLocation> sources;  // not part of the report
    return database.LoadSessionResults(before.id, sources, beforeRows) &&
           database.LoadSessionResults(after.id, sources, afterRows);
  });
  if (!loaded) return ShowDiffOfDiffsBox(this, kSessionLoadFailedText, wxICON_ERROR);

  const std::string report = DiffOfDiffsReport({before.id, before.createdAt, beforeRows.size()},
                                               {after.id, after.createdAt, afterRows.size()},
                                               ClassifyDiffOfDiffs(beforeRows, afterRows));
  ShowHistoryReport(this, kDiffOfDiffsTitle, wxSize(760, 560), std::string(), report);
}

}  // namespace Tarnwell
