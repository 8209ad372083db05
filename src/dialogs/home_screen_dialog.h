#pragma once
#include <wx/dialog.h>
#include <wx/treectrl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/model/home_screen_model.h"
#include "dialogs/model/home_session_detail.h"
#include "dialogs/model/home_session_tree.h"

class wxButton;
class wxListEvent;
class wxPanel;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;

namespace Tarnwell {

class SessionManager;

// The data of every item of the home screen's session tree except its hidden root.
class SessionGroupData : public wxTreeItemData {
 public:
  SessionGroupData(SessionItemKind kind, std::string sessionName) : kind(kind), sessionName(std::move(sessionName)) {}

  SessionItemKind kind;
  std::string sessionName;  // the session's name for kSavedSessionItem; empty for a group node
};

// The modal start window "Tarnwell": the twenty most recently written saved sessions in a
// tree (pinned ones first) with a search box and a detail panel, and six "Start New
// Comparison" buttons. It does no comparison work: the caller shows it with ShowModal and,
// when that returns wxID_OK, acts on `action` (a HomeScreenAction, 1 to 7) and, for
// kHomeLoadSession, on `sessionName`. "Skip to Main Window", the close box and Escape give
// wxID_CANCEL with action kHomeSkipToMain.
//
// Browsing never records an access: the tree, the detail and the session menu read sessions
// with SessionManager::ReadSession; only the caller's SessionManager::LoadSession of the
// returned name does. Pinning, unpinning and deleting write through the manager at once
// (one rewrite or removal of that session's file); closing writes nothing.
//
// The static event table also takes list events from any list control of the dialog: they
// select or activate a row of the listed sessions (row i is the i-th session under "Recent
// Sessions"), and "Open", "Load Session" and "Delete" use that row when the tree's selection
// is no session. The layout itself holds no list control.
class HomeScreenDialog : public wxDialog {
 public:
  // sessionManager must outlive the dialog. Builds and fills the window without showing it.
  HomeScreenDialog(wxWindow* parent, SessionManager* sessionManager);
  ~HomeScreenDialog() override;

  int32_t action = kHomeSkipToMain;  // the HomeScreenAction chosen
  std::string sessionName;           // for kHomeLoadSession: the session to load

 private:
  class SessionDropTarget;

  void CreateControls();
  wxPanel* CreateSessionsPanel();
  wxPanel* CreateDetailPanel();
  void CreateStartColumn(wxWindow* parent, wxSizer* column);

  // Refills "Recent Sessions" (and the listed sessions) from the manager, then re-applies the
  // search and the button states.
  void PopulateSessionTree();
  // Greys (kSearchMissColour) every session item whose text does not match the search box.
  void ApplySearchFilter();
  void ShowSessionDetail(const std::string& name);
  void ShowDetail(const SessionDetail& detail);
  // "Open", "Load Session" and "Delete" are enabled exactly while a session is selected.
  void UpdateButtonStates();

  // The saved session item's data, or null for a group node, the root or no item.
  const SessionGroupData* SavedSessionOf(const wxTreeItemId& item) const;
  // The session selected in the tree, else the selected row of the listed sessions, else "".
  std::string SelectedSessionName() const;
  void FinishWith(int32_t chosen, int returnCode);
  void OpenSession(const std::string& name);
  void ConfirmAndDelete(const std::string& name, const std::string& question);
  void FlipPin(const std::string& name, const SessionData& record);

  // The static event table.
  void OnSessionActivated(wxListEvent& event);
  void OnSessionSelected(wxListEvent& event);
  void OnOpenSession(wxCommandEvent& event);
  void OnDeleteSession(wxCommandEvent& event);
  void OnStartAction(wxCommandEvent& event);
  void OnSkipToMain(wxCommandEvent& event);

  // Bound on the tree.
  void OnTreeItemActivated(wxTreeEvent& event);
  void OnTreeSelectionChanged(wxTreeEvent& event);
  void OnTreeBeginDrag(wxTreeEvent& event);
  void OnTreeItemMenu(wxTreeEvent& event);

  SessionManager* sessionManager;  // not owned
  wxButton* openButton = nullptr;
  wxButton* loadButton = nullptr;  // "Load Session" in the detail panel, the same command as "Open"
  wxButton* deleteButton = nullptr;
  wxTreeCtrl* sessionTree = nullptr;
  wxTextCtrl* searchBox = nullptr;
  wxSplitterWindow* splitter = nullptr;
  wxPanel* sessionsPanel = nullptr;
  wxPanel* detailPanel = nullptr;
  wxStaticText* detailTitle = nullptr;
  std::array<wxStaticText*, 6> detailValues{};  // in the order of kSessionDetailLabels
  wxFont sectionFont;
  std::vector<std::string> listedSessions;  // the sessions under "Recent Sessions", in tree order
  long selectedRow = -1;                    // the listed session a list event selected; -1 none

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
