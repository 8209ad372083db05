// Saved sessions: Save, Load and Manage Sessions, and the home screen with its start actions.
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/textdlg.h>

#include "cli/collab_session.h"
#include "dialogs/directory_input_panel.h"
#include "dialogs/home_screen_dialog.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/model/saved_sessions.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// A saved session chosen from the list lines in a single-choice dialog (the first one
// preselected); empty when the user cancelled or, having said so, when there is none.
std::string ChooseSavedSession(wxWindow* parent, const SessionManager& manager, const char* prompt, const char* title) {
  const std::vector<SessionInfo> sessions = manager.ListSessions();
  // With no saved sessions, the message box appears without a parent and empty is returned, the
  // same as a cancel.
  if (sessions.empty()) {
    wxMessageBox(ToWx(kNoSavedSessionsText), wxS("Info"), wxOK | wxICON_INFORMATION);
    return {};
  }
  wxArrayString lines;
  for (const SessionInfo& info : sessions) lines.Add(ToWx(SessionListLine(info)));
  wxSingleChoiceDialog dialog(parent, ToWx(prompt), ToWx(title), lines);
  // Preselects the first line, whose index matches the first entry of sessions.
  dialog.SetSelection(0);
  if (dialog.ShowModal() != wxID_OK) return {};
  const int chosen = dialog.GetSelection();
  // Guards against no selection (-1) or an index beyond the list before it is used to index
  // sessions.
  if (chosen < 0 || chosen >= static_cast<int>(sessions.size())) return {};
  return sessions[static_cast<size_t>(chosen)].name;
}

// The window keeps the name the user chose as its current session, while the status line shows the
// name stored inside the data.
void ApplySession(MainFrame& frame, const std::string& chosenName, const SessionData& session) {
  frame.currentSessionName = chosenName;
  frame.inputPanel->SetSources(SourcesOfSession(session));
  frame.deepComparison->SetValue(session.deepComparison);
  frame.ignoreCase->SetValue(session.ignoreCase);
  // The saved results page is applied only when it is in range for the notebook.
  frame.SelectResultsPageOfSession(session.activeTab);
  frame.SetStatusText(ToWx(kSessionLoadedPrefix + session.name), 0);
}

// The start actions the home screen hands back that run a command of the window.
struct HomeCommand {
  // An action code from the home screen, matched exactly against RunHomeScreenAction's argument.
  int32_t action;
  // A member-function pointer, called on the frame with a default-constructed event.
  void (MainFrame::*handler)(wxCommandEvent&);
};
// Searched in order; the first entry whose action matches runs, and an action listed here nowhere
// does nothing.
constexpr HomeCommand kHomeCommands[] = {
    {kHomeArchiveCompare, &MainFrame::OnShowArchiveContents},
    {kHomeCsvTable, &MainFrame::OnOpenCsvComparison},
    {kHomeFindDuplicates, &MainFrame::OnFindAllDuplicates},
    {kHomeGeneratePatch, &MainFrame::OnGeneratePatch},
};

}  // namespace

void MainFrame::OnSaveSession(wxCommandEvent&) {
  // Only filled sources count. With fewer than two, a warning is shown and nothing is saved.
  const std::vector<SourceLocation> sources = FilledSources(inputPanel->GetSources());
  if (sources.size() < 2) {
    wxMessageBox(ToWx(kTooFewSourcesText), ToWx(kTooFewSourcesTitle), wxOK | wxICON_WARNING);
    return;
  }
  wxTextEntryDialog ask(this, ToWx(kSessionNamePrompt), ToWx(kSaveSessionTitle), ToWx(kDefaultSessionName));
  if (ask.ShowModal() != wxID_OK) return;
  const std::string name = FromWx(ask.GetValue());
  // The name is taken as typed, without trimming; only an empty one is refused.
  if (name.empty()) {
    wxMessageBox(ToWx(kEmptySessionNameText), wxS("Error"), wxOK | wxICON_ERROR);
    return;
  }
  // -1 when there is no results notebook. Loading ignores a negative page, so no page is then
  // selected.
  const int32_t activeTab = resultsNotebook != nullptr ? resultsNotebook->GetSelection() : -1;
  const SessionData session = SessionOfWindow(name, sources, deepComparison->GetValue(), ignoreCase->GetValue(),
                                              activeTab, options.filters);
  if (sessionManager.SaveSession(session)) {
    wxMessageBox(ToWx(kSessionSavedPrefix + name), wxS("Success"), wxOK | wxICON_INFORMATION);
  } else {
    wxMessageBox(ToWx(kSessionSaveFailedText), wxS("Error"), wxOK | wxICON_ERROR);
  }
}

void MainFrame::OnLoadSession(wxCommandEvent&) {
  const std::string name = ChooseSavedSession(this, sessionManager, kLoadSessionPrompt, kLoadSessionTitle);
  if (name.empty()) return;
  SessionData session;
  if (!sessionManager.LoadSession(name, session)) {
    wxMessageBox(ToWx(kSessionLoadFailedText), wxS("Error"), wxOK | wxICON_ERROR);
    return;
  }
  ApplySession(*this, name, session);
  // Only a connected collaboration session is told, and it gets the name stored in the data.
  if (collabSession && collabSession->IsConnected()) collabSession->Send(SessionLoadedMessage(session.name));
}

void MainFrame::OnManageSessions(wxCommandEvent&) {
  const std::string name = ChooseSavedSession(this, sessionManager, kManageSessionsPrompt, kManageSessionsTitle);
  if (name.empty()) return;
  // Deletion happens only on Yes; No or closing the box keeps the session.
  if (wxMessageBox(ToWx(ConfirmDeleteSessionText(name)), ToWx(kConfirmDeleteTitle), wxYES_NO | wxICON_WARNING,
                   this) != wxYES) {
    return;
  }
  if (sessionManager.DeleteSession(name)) {
    wxMessageBox(ToWx(kSessionDeletedText), wxS("Success"), wxOK | wxICON_INFORMATION);
  } else {
    wxMessageBox(ToWx(kSessionDeleteFailedText), wxS("Error"), wxOK | wxICON_ERROR);
  }
}

void MainFrame::SelectResultsPageOfSession(int32_t activeTab) {
  // For example, with 3 pages, 0 to 2 select a page, while 3 or -1 leave the current page shown.
  if (resultsNotebook != nullptr && activeTab >= 0 && static_cast<size_t>(activeTab) < resultsNotebook->GetPageCount()) {
    resultsNotebook->SetSelection(static_cast<size_t>(activeTab));
  }
}

void MainFrame::OnHomeScreen(wxCommandEvent&) {
  HomeScreenDialog dialog(this, &sessionManager);
  if (dialog.ShowModal() != wxID_OK) return;
  RunHomeScreenAction(dialog.action, std::string(dialog.sessionName));
}

void MainFrame::RunHomeScreenAction(int32_t action, const std::string& sessionName) {
  // Loading from the home screen applies the session as Load Session does, but sends no
  // collaboration message. An empty name does nothing.
  if (action == kHomeLoadSession) {
    if (sessionName.empty()) return;
    SessionData session;
    if (sessionManager.LoadSession(sessionName, session)) {
      ApplySession(*this, sessionName, session);
    } else {
      wxMessageBox(ToWx(kHomeSessionLoadFailedPrefix + sessionName), wxS("Error"), wxOK | wxICON_ERROR);
    }
    return;
  }
  for (const HomeCommand& command : kHomeCommands) {
    if (command.action != action) continue;
    // The event is default-constructed, so the handler sees no menu id.
    wxCommandEvent event;
    (this->*command.handler)(event);
    return;
  }
}

}  // namespace Tarnwell
