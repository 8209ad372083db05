// Session tabs: the window's state moves into a tab and back, tabs are opened, closed and
// renamed, and the session lock freezes the input side of the window.
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "dialogs/directory_input_panel.h"
#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/model/completion_texts.h"
#include "mainwindow/results_model.h"
#include "mainwindow/workspace_manager.h"
#include "platform/ascii_text.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

constexpr char kCloseTabTitle[] = "Close Tab";
constexpr char kLastTabText[] = "Cannot close the last session tab.";
constexpr char kNewSessionText[] = "New session created.";
constexpr char kSessionStatusPrefix[] = "Session: ";
constexpr char kRenamePrompt[] = "Session name:";
constexpr char kRenameTitle[] = "Rename Session";

// Sets flag for the lifetime of the object: page events that a tab command causes itself.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void MainFrame::BindSessionTabs() {
  wxAuiNotebook* tabs = workspaceManager->Notebook();
  // A click on a tab reaches the notebook as this event from its tab strip; only a skipped
  // event goes on to the notebook's own handler, which makes the switch.
  tabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, [this](wxAuiNotebookEvent& event) {
    if (IsRunning() && !tabCommandActive) {
      event.Veto();  // the run's rows belong to the tab shown
    } else {
      event.Skip();
    }
  });
  tabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent&) {
    if (tabCommandActive || IsRunning()) return;
    const int selected = workspaceManager->GetActiveIndex();
    if (selected < 0 || selected == shownTab) return;
    StoreWindowIntoTab(shownTab);
    shownTab = selected;
    LoadTabIntoWindow(shownTab);
  });
}

void MainFrame::EnableSessionTabCommands() {
  wxMenuBar* bar = GetMenuBar();
  if (bar == nullptr) return;
  for (int id : {kIdNewSessionTab, kIdCloseSessionTab}) {
    if (bar->FindItem(id) != nullptr) bar->Enable(id, !IsRunning());
  }
}

void MainFrame::StoreWindowIntoTab(int index) {
  SessionTab* tab = workspaceManager ? workspaceManager->GetTab(index) : nullptr;
  if (tab == nullptr) return;
  tab->sources = lastSources;
  tab->allResults = allResults;
  tab->shownResults = shownResults;
  tab->options = options;
  tab->modified = true;
}

void MainFrame::LoadTabIntoWindow(int index) {
  SessionTab* tab = workspaceManager ? workspaceManager->GetTab(index) : nullptr;
  if (tab == nullptr) return;
  lastSources = tab->sources;
  allResults = tab->allResults;
  shownResults = tab->shownResults;
  options = tab->options;
  if (!tab->sources.empty()) inputPanel->SetSources(tab->sources);
  ShowTabResults();
  SetStatus(kSessionStatusPrefix + tab->name, -1);
}

void MainFrame::ShowTabResults() {
  if (shownResults.empty()) {
    resultsModel->Clear();
  } else {
    PopulateResultsView();
  }
  // The summary, the dual-pane browser and the totals follow the tab too: an empty tab shows none of the last tab's.
  if (allResults.empty()) {
    summaryCards->DeleteAllItems();
  } else {
    UpdateSummaryCards();
  }
  EnableResultButtons();
  UpdateDualPaneView();
  SetStatusText(ToWx(PerSourceTotalsText(allResults, lastSources.size())), 1);
}

void MainFrame::OnNewSessionTab(wxCommandEvent&) {
  if (!workspaceManager || IsRunning()) return;
  FlagScope moving(tabCommandActive);
  StoreWindowIntoTab(workspaceManager->GetActiveIndex());
  shownTab = workspaceManager->AddTab("");
  lastSources.clear();
  allResults.clear();
  shownResults.clear();
  inputPanel->SetSources({});
  ShowTabResults();
  SetStatus(kNewSessionText, -1);
}

void MainFrame::OnCloseSessionTab(wxCommandEvent&) {
  if (IsRunning()) return;
  if (!workspaceManager || workspaceManager->TabCount() <= 1) {
    wxMessageBox(ToWx(kLastTabText), ToWx(kCloseTabTitle), wxOK | wxICON_INFORMATION, this);
    return;
  }
  FlagScope moving(tabCommandActive);
  if (!workspaceManager->CloseTab(workspaceManager->GetActiveIndex())) return;
  shownTab = workspaceManager->GetActiveIndex();
  LoadTabIntoWindow(shownTab);
}

void MainFrame::OnRenameSessionTab(wxCommandEvent&) {
  if (!workspaceManager) return;
  const SessionTab* tab = workspaceManager->GetTab(workspaceManager->GetActiveIndex());
  if (tab == nullptr) return;
  wxTextEntryDialog ask(this, ToWx(kRenamePrompt), ToWx(kRenameTitle), ToWx(tab->name));
  if (ask.ShowModal() != wxID_OK) return;
  const std::string name = TrimBlanks(FromWx(ask.GetValue()));
  if (name.empty()) return;
  workspaceManager->RenameActiveTab(name);
}

void MainFrame::OnToggleSessionLock(wxCommandEvent&) {
  sessionLocked = !sessionLocked;
  if (wxMenuBar* bar = GetMenuBar()) {
    // The toolkit ticks the labelled entry itself when it is chosen; another entry of the id
    // gets the mark set here.
    const int session = bar->FindMenu(wxS("Session"));
    const bool labelled =
        session != wxNOT_FOUND && bar->GetMenu(static_cast<size_t>(session))->FindItem(wxS("&Lock Session")) != wxNOT_FOUND;
    if (!labelled) {
      if (wxMenuItem* item = bar->FindItem(kIdToggleSessionLock); item != nullptr && item->IsCheckable()) {
        item->Check(sessionLocked);
      }
    }
  }
  inputPanel->Enable(!sessionLocked);
  compareButton->Enable(!sessionLocked && !IsRunning());
  SetStatus(sessionLocked ? "Session locked" : "Session unlocked", 0);
}

}  // namespace Tarnwell
