// The help, settings and tool windows of the main window: the user guide (6020), the GitHub
// token (6013), help (6019), bug report (6025), plugin manager (6014), history (6077) and the
// hashing benchmark (6078); and the saved GitHub token taken up at start.
#include <wx/msgdlg.h>

#include "compare/plugin_manager_dialog.h"
#include "dialogs/directory_input_panel.h"
#include "dialogs/github_token_command.h"
#include "dialogs/help_dialog.h"
#include "dialogs/history_dialog.h"
#include "dialogs/model/credentials/github_token_storage.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/documentation_file.h"
#include "platform/executable_path.h"
#include "platform/gui/text_edge.h"
#include "sources/default_github_token.h"
#include "tools/benchmark_dialog.h"
#include "tools/bug_report_dialog.h"
#include "tools/markdown_viewer_dialog.h"

namespace Tarnwell {

// Only one guide viewer is open at a time: while documentationViewer is set, the command raises
// and focuses that viewer instead of building a second one.
void MainFrame::OnDocumentation(wxCommandEvent&) {
  if (documentationViewer != nullptr) {
    documentationViewer->Raise();
    documentationViewer->SetFocus();
    return;
  }
  // An empty programFolder in services falls back to the folder of the running executable; an
  // empty result from FindDocumentationFile shows a notice and opens nothing.
  const std::string folder = services.programFolder.empty() ? ExecutableFolder() : services.programFolder;
  const std::string guide = FindDocumentationFile(folder);
  if (guide.empty()) {
    wxMessageBox(ToWx(kDocumentationNotFoundMessage), ToWx(kDocumentationNotFoundCaption), wxOK | wxICON_INFORMATION,
                 this);
    return;
  }
  // The viewer is modeless, so this handler returns while it stays open and only the pointer
  // tracks it.
  documentationViewer = new MarkdownViewerDialog(this, std::string(kDocumentationTitle), guide, services.launcher);
  // When the viewer is destroyed, this clears the pointer so the check above never touches a dead
  // window; only the viewer's own destroy event clears it, and Skip lets other handlers see the
  // event.
  documentationViewer->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == documentationViewer) documentationViewer = nullptr;
    event.Skip();
  });
  documentationViewer->Show();
}

void MainFrame::OnGitHubToken(wxCommandEvent&) {
  // The callback puts the token into the input panel.
  RunGitHubTokenCommand(this, [this](const std::string& token) { inputPanel->SetGitHubToken(token); });
}

void MainFrame::ApplySavedGitHubToken() {
  // An empty saved token leaves the default token and the input panel as they are; otherwise the
  // token becomes the default and goes into the panel.
  const std::string token = LoadSavedToken();
  if (token.empty()) return;
  SetDefaultGitHubToken(token);
  inputPanel->SetGitHubToken(token);
}

void MainFrame::OnHelp(wxCommandEvent&) {
  HelpDialog dialog(this);
  dialog.ShowModal();
}

void MainFrame::OnBugReport(wxCommandEvent&) {
  BugReportDialog dialog(this);
  dialog.ShowModal();
}

void MainFrame::OnPluginManager(wxCommandEvent&) {
  PluginManagerDialog dialog(this);
  dialog.ShowModal();
}

void MainFrame::OnHistory(wxCommandEvent&) {
  // Built on the heap and destroyed with Destroy once its modal run has ended.
  auto* dialog = new HistoryDialog(this);
  dialog->ShowModal();
  dialog->Destroy();
}

// Modeless and not tracked: each command opens another benchmark window.
void MainFrame::OnBenchmark(wxCommandEvent&) { (new BenchmarkDialog(this))->Show(); }

}  // namespace Tarnwell
