// Workspaces: a file naming saved sessions, written from the session list and opened to load
// one of them.
#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "dialogs/directory_input_panel.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/saved_sessions.h"
#include "mainwindow/model/workspace_file.h"
#include "platform/atomic_file.h"
#include "platform/file_dialog_wildcard.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

// Only sessions the session manager lists can be bundled; with none listed, a notice is shown and
// nothing is asked.
void MainFrame::OnSaveWorkspace(wxCommandEvent&) {
  const std::vector<SessionInfo> sessions = sessionManager.ListSessions();
  if (sessions.empty()) {
    wxMessageBox(ToWx(kNoSessionsToBundleText), ToWx(kNoSessionsTitle), wxOK | wxICON_INFORMATION);
    return;
  }
  wxArrayString names;
  // Every session starts ticked.
  wxArrayInt ticked;
  for (size_t i = 0; i < sessions.size(); ++i) {
    names.Add(ToWx(sessions[i].name));
    ticked.Add(static_cast<int>(i));
  }
  wxMultiChoiceDialog choose(this, ToWx(kSelectWorkspaceSessionsPrompt), ToWx(kSaveWorkspaceTitle), names);
  choose.SetSelections(ticked);
  if (choose.ShowModal() != wxID_OK) return;
  std::vector<std::string> chosen;
  // Selections outside the session list are skipped, and unticking all of them ends with a notice.
  for (int index : choose.GetSelections()) {
    if (index >= 0 && static_cast<size_t>(index) < sessions.size()) chosen.push_back(sessions[index].name);
  }
  if (chosen.empty()) {
    wxMessageBox(ToWx(kNoSessionsSelectedText), ToWx(kSaveWorkspaceTitle), wxOK | wxICON_INFORMATION);
    return;
  }
  wxTextEntryDialog ask(this, ToWx(kWorkspaceNamePrompt), ToWx(kSaveWorkspaceTitle), ToWx(kDefaultWorkspaceName));
  if (ask.ShowModal() != wxID_OK) return;
  // The typed name passes through WorkspaceNameOf, and the proposed file name is built from the
  // result.
  const std::string workspaceName = WorkspaceNameOf(FromWx(ask.GetValue()));
  wxFileDialog save(this, ToWx(kSaveWorkspaceTitle), wxString(), ToWx(WorkspaceFileNameOf(workspaceName)),
                    ToWx(kSaveWorkspaceWildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (save.ShowModal() != wxID_OK) return;
  const std::string path = FromWx(save.GetPath());
  // The file holds the workspace name, the current timestamp and the chosen session names only,
  // not the sessions' data.
  const std::string text = WorkspaceFileText(workspaceName, SessionManager::CurrentTimestamp(), chosen);
  // A failed write shows an error and nothing else.
  if (!WriteFileAtomically(path, text)) {
    wxMessageBox(ToWx(kWorkspaceWriteFailedText), wxS("Error"), wxOK | wxICON_ERROR);
    return;
  }
  wxMessageBox(ToWx(WorkspaceSavedText(chosen.size(), path)), ToWx(kWorkspaceSavedTitle), wxOK | wxICON_INFORMATION);
}

void MainFrame::OnOpenWorkspace(wxCommandEvent&) {
  wxFileDialog open(this, ToWx(kOpenWorkspaceTitle), wxString(), wxString(),
                    ToWx(GtkFileDialogWildcard(kOpenWorkspaceWildcard)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (open.ShowModal() != wxID_OK) return;
  std::string text;
  // The whole file is read into text; a failed read shows an error.
  if (!ReadWholeFileBytes(FromWx(open.GetPath()), text)) {
    wxMessageBox(ToWx(kWorkspaceOpenFailedText), wxS("Error"), wxOK | wxICON_ERROR);
    return;
  }
  // A file naming no sessions shows a warning.
  const std::vector<std::string> names = ReadWorkspaceSessionNames(text);
  if (names.empty()) {
    wxMessageBox(ToWx(kNoWorkspaceSessionsText), ToWx(kLoadWorkspaceTitle), wxOK | wxICON_WARNING);
    return;
  }
  wxArrayString choices;
  for (const std::string& name : names) choices.Add(ToWx(name));
  wxSingleChoiceDialog choose(this, ToWx(kWorkspaceSessionPrompt), ToWx(kLoadWorkspaceTitle), choices);
  if (choose.ShowModal() != wxID_OK) return;
  const int chosen = choose.GetSelection();
  // A selection outside the name list returns without a message.
  if (chosen < 0 || static_cast<size_t>(chosen) >= names.size()) return;
  const std::string& name = names[static_cast<size_t>(chosen)];
  SessionData session;
  // The workspace holds only names, so the session itself is loaded by name from the session
  // manager; a name no longer found there ends with an error.
  if (!sessionManager.LoadSession(name, session)) {
    wxMessageBox(ToWx(WorkspaceSessionLoadFailedText(name)), ToWx(kLoadFailedTitle), wxOK | wxICON_ERROR);
    return;
  }
  // A session with no source paths changes nothing and shows no status.
  if (session.sourcePaths.empty()) return;
  // The session's sources go into the input panel, its saved tab is selected and the status names
  // the session.
  inputPanel->SetSources(SourcesOfSession(session));
  SelectResultsPageOfSession(session.activeTab);
  SetStatus(kWorkspaceSessionLoadedPrefix + session.name, -1);
}

}  // namespace Tarnwell
