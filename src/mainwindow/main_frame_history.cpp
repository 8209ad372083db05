// The commands on the comparison history: Restore from History (6112) and Clear History
// (6113). The history's lock is held only inside WithDatabase, which copies what the command
// needs; every box and the history window are shown after it has returned.
#include <wx/msgdlg.h>
#include <wx/treelist.h>

#include "dialogs/restore_session_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/history_command_texts.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

void MainFrame::OnRestoreFromHistory(wxCommandEvent&) {
  auto refuse = [this](const std::string& text, const char* title, long icon) {
    wxMessageBox(ToWx(text), ToWx(title), wxOK | icon, this);
  };
  if (!resultDatabase.IsOpen()) return refuse(kHistoryUnavailableText, kHistoryErrorTitle, wxICON_ERROR);
  if (running) return refuse(kRestoreWhileRunningText, kRestoreFromHistoryTitle, wxICON_INFORMATION);
  if (resultDatabase.WithDatabase([](ResultDatabase& database) { return database.ListSessions().empty(); }))
    return refuse(kHistoryEmptyText, kHistoryEmptyTitle, wxICON_INFORMATION);

  RestoreSessionDialog dialog(this, resultDatabase);
  if (dialog.ShowModal() != wxID_OK || dialog.selectedSessionId < 0) return;
  const int64_t sessionId = dialog.selectedSessionId;

  std::vector<SourceLocation> sources;
  std::vector<ComparisonResult> rows;
  std::string error;
  const bool loaded = resultDatabase.WithDatabase([&](ResultDatabase& database) {
    if (database.LoadSessionResults(sessionId, sources, rows)) return true;
    error = database.LastError();
    return false;
  });
  if (!loaded) return refuse(RestoreFailedText(error), kHistoryErrorTitle, wxICON_ERROR);
  // A run may have started while the history window was open (the live watch, a console).
  if (running) return refuse(kRestoreWhileRunningText, kRestoreFromHistoryTitle, wxICON_INFORMATION);

  lastSources = std::move(sources);
  allResults = std::move(rows);
  allIdentityResults.clear();
  shownIdentityResults.clear();
  identityList->DeleteAllItems();
  RefreshResults();
  const bool any = !allResults.empty();
  EnableResultButton(0, any);
  EnableResultButton(1, any);
  EnableResultButton(2, any && lastSources.size() <= 3);
  SetStatus(RestoredStatusText(allResults.size(), sessionId), 100);
  QueueResultsPageSelection();
}

void MainFrame::OnClearHistory(wxCommandEvent&) {
  if (!resultDatabase.IsOpen()) return;
  const std::vector<int64_t> ids = resultDatabase.WithDatabase([](ResultDatabase& database) {
    std::vector<int64_t> listed;
    for (const StoredSession& session : database.ListSessions()) listed.push_back(session.id);
    return listed;
  });
  if (ids.empty()) {
    wxMessageBox(ToWx(kHistoryAlreadyEmptyText), ToWx(kHistoryInfoTitle), wxOK | wxICON_INFORMATION, this);
    return;
  }
  if (wxMessageBox(ToWx(ClearHistoryQuestion(ids.size())), ToWx(kClearHistoryTitle), wxYES_NO | wxICON_WARNING,
                   this) != wxYES)
    return;
  // Only the sessions listed before the question: one saved while it was open stays.
  const size_t failed =
      resultDatabase.WithDatabase([&ids](ResultDatabase& database) { return database.DeleteSessions(ids); });
  if (failed > 0) {
    wxMessageBox(ToWx(ClearHistoryFailedText(failed, ids.size())), ToWx(kClearHistoryFailedTitle),
                 wxOK | wxICON_ERROR, this);
    return;
  }
  wxMessageBox(ToWx(kHistoryClearedText), ToWx(kHistoryClearedTitle), wxOK | wxICON_INFORMATION, this);
}

}  // namespace Tarnwell
