/*
 * Builds the main window and runs its start-up and shutdown. The constructor opens the stores,
 * builds the controls and the menus, disables commands that lack a handler, creates the first
 * session tab and restores the last auto-saved session. BuildControls stacks the sizers and
 * windows that the other Build helpers return inside mainPanel. SetStatus and ShowRunning are the
 * shared status and button updates of the run cycle. OnClose and the destructor stop the live
 * session, request cancellation, join the worker and history threads, and then stop the live
 * watch.
 */
#include "mainwindow/main_frame.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/treelist.h>

#include "cli/collab_session.h"
#include "dialogs/directory_input_panel.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_live_session.h"
#include "mainwindow/model/versioning_settings.h"
#include "mainwindow/results_model.h"
#include "mainwindow/workspace_manager.h"
#include "platform/gui/text_edge.h"
#include "tools/update_notification_bar.h"

namespace Tarnwell {
namespace {

// Adds a labelled check box, vertically centred, with 12 pixels after it, and returns it so the
// caller can keep the pointer.
wxCheckBox* AddCheckBox(wxWindow* parent, wxSizer* row, const wxString& label, bool checked) {
  auto* box = new wxCheckBox(parent, wxID_ANY, label);
  box->SetValue(checked);
  row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  return box;
}

// Each button carries its command id, so a click raises wxEVT_BUTTON with that id for the frame's
// event routing.
wxButton* AddButton(wxWindow* parent, wxSizer* row, int id, const wxString& label) {
  auto* button = new wxButton(parent, id, label);
  row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  return button;
}

}  // namespace

// The services a normal start uses: the default history and bookmark paths, a sessions folder
// relative to the working directory, the XdgOpen launcher and a taskbar progress that shows
// nothing; other fields keep their defaults.
MainFrameServices MainFrameServices::ForUser() {
  MainFrameServices services;
  services.historyPath = ComparisonHistory::DefaultPath();
  services.sessionsFolder = "./sessions";
  services.bookmarksPath = BookmarkStore::DefaultPath();
  services.launcher = std::make_shared<XdgOpenLauncher>();
  services.taskbar = std::make_shared<NoTaskbarProgress>();
  return services;
}

// bookmarkStore and sessionManager read frameServices before it is moved into services; this holds
// because both members are declared before services in the header, and members are initialised in
// declaration order.
MainFrame::MainFrame(MainFrameServices frameServices)
    : wxFrame(nullptr, wxID_ANY, wxS("Tarnwell"), wxDefaultPosition, wxSize(1280, 800)),
      bookmarkStore(frameServices.bookmarksPath),
      sessionManager(frameServices.sessionsFolder),
      services(std::move(frameServices)) {
  // A caller may leave taskbar empty; filling it here lets later code call it without a null
  // check.
  if (!services.taskbar) services.taskbar = std::make_shared<NoTaskbarProgress>();
  resultDatabase.Open(services.historyPath);  // a failure is logged there; the history stays closed
  // Applied before any control exists, since it touches only versionStore.
  ApplyVersioningSettings(LoadVersioningSettings(SettingsStore::Instance()), versionStore);
  BuildControls();
  ApplySavedGitHubToken();
  BuildMenuBar();
  // Must follow both BuildControls and BuildMenuBar, because it disables entries and buttons that
  // those create.
  DisableUnboundCommands();
  Bind(wxEVT_CHAR_HOOK, &MainFrame::OnShortcutKey, this);
  GetMenuBar()->Enable(kIdToggleResultsLayout, alternatePanel != nullptr);  // nothing to switch to yet
  CreateStatusBar(2);
  SetStatusText(wxS("Ready"), 0);
  ShowRunning(false);
  for (wxButton* button : resultButtons) button->Disable();  // no rows yet
  // The first tab gets an empty name, and shownTab 0 marks it as the tab the window's own controls
  // show.
  workspaceManager->AddTab("");
  shownTab = 0;
  BindSessionTabs();
  // Only the tab strip shows: the window's own controls below show the active tab.
  wxAuiNotebook* tabs = workspaceManager->Notebook();
  // Equal minimum and maximum heights pin the notebook to its tab strip, so its pages never take
  // space in the frame sizer.
  tabs->SetMinSize(wxSize(-1, tabs->GetTabCtrlHeight()));
  tabs->SetMaxSize(wxSize(-1, tabs->GetTabCtrlHeight()));
  Layout();
  // Loaded after the bookmark choice exists, so RefreshBookmarkChoice has a control to fill.
  bookmarkStore.Load();
  RefreshBookmarkChoice();
  SetMinSize(wxSize(900, 600));
  // Runs after the controls and the first tab exist, because it fills the input panel and the
  // option boxes.
  RestoreAutoSavedSession();
  collabSession = services.collabSession;
  // The live session exists only when services supply a collaboration session; OnClose and the
  // destructor check liveSession before stopping it.
  if (collabSession)
    liveSession = std::make_unique<MainFrameLiveSession>(*this, collabSession, services.collabRetryInterval);
}

MainFrame::~MainFrame() {
  // The close handler has joined the threads; a frame destroyed without closing joins here.
  if (liveSession) liveSession->Stop();
  // Cancellation is requested before the join, so a worker still running stops early instead of
  // finishing the whole comparison.
  cancelRequested.store(1);
  JoinWorker();
  if (historySaveThread.joinable()) historySaveThread.join();
  StopLiveWatch();
  // The view lets go of the model before the frame drops its own reference; ResultsModel is
  // reference-counted, so DecRef frees it only once nothing else holds it.
  resultsView->AssociateModel(nullptr);
  resultsModel->DecRef();
}

void MainFrame::BuildControls() {
  // The frame sizer stacks the tab strip, the update bar and mainPanel; only mainPanel grows, with
  // proportion 1.
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  workspaceManager = std::make_unique<WorkspaceManager>(this);
  frameSizer->Add(workspaceManager->Notebook(), 0, wxEXPAND);
  updateBar = new UpdateNotificationBar(this, services.launcher, services.runUpdate);
  frameSizer->Add(updateBar, 0, wxEXPAND);

  mainPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxS("mainPanel"));
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  inputPanel = new DirectoryInputPanel(mainPanel);
  // The input panel passes -1 as the percentage, which lies outside 0 to 100, so its messages
  // change the text and leave the gauge where it is.
  inputPanel->reportStatus = [this](const std::string& text) { SetStatus(text, -1); };
  inputPanel->SetSources({});
  panelSizer->Add(inputPanel, 0, wxEXPAND | wxALL, 6);
  panelSizer->Add(BuildOptionRows(mainPanel), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  panelSizer->Add(BuildButtonRow(mainPanel), 0, wxEXPAND | wxALL, 6);
  panelSizer->Add(BuildResultsNotebook(mainPanel), 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
  panelSizer->Add(BuildProgressRow(mainPanel), 0, wxEXPAND | wxALL, 6);
  mainPanel->SetSizer(panelSizer);

  frameSizer->Add(mainPanel, 1, wxEXPAND);
  SetSizer(frameSizer);
}

wxSizer* MainFrame::BuildOptionRows(wxWindow* parent) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, wxS("Options"));
  // The option controls are created as children of the static box, as a wxStaticBoxSizer expects
  // for its contents.
  wxWindow* owner = box->GetStaticBox();

  auto* compareRow = new wxBoxSizer(wxHORIZONTAL);
  compareRow->Add(new wxStaticText(owner, wxID_ANY, wxS("Compare:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  checkMissingFiles = AddCheckBox(owner, compareRow, wxS("Missing files"), true);
  checkFileSizes = AddCheckBox(owner, compareRow, wxS("File sizes"), true);
  checkModDates = AddCheckBox(owner, compareRow, wxS("Modification dates"), true);
  ignoreCase = AddCheckBox(owner, compareRow, wxS("Ignore case"), false);
  deepComparison = AddCheckBox(owner, compareRow, wxS("Deep comparison (content)"), true);
  matchByIdentity = AddCheckBox(owner, compareRow, wxS("Match by identity"), false);
  enableAlignment = AddCheckBox(owner, compareRow, wxS("Smart alignment"), true);
  autoNormalizeEOL = AddCheckBox(owner, compareRow, wxS("Offer line-ending fix"), false);
  box->Add(compareRow, 0, wxEXPAND | wxBOTTOM, 4);

  auto* viewRow = new wxBoxSizer(wxHORIZONTAL);
  viewRow->Add(new wxStaticText(owner, wxID_ANY, wxS("Show:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  filterIdentical = AddCheckBox(owner, viewRow, wxS("Hide identical"), false);
  filterOnlyInOne = AddCheckBox(owner, viewRow, wxS("Hide files in one source only"), false);
  showOnlyDiffs = AddCheckBox(owner, viewRow, wxS("Differences only"), false);
  flatView = AddCheckBox(owner, viewRow, wxS("Flat list"), false);
  showLeftNewer = AddCheckBox(owner, viewRow, wxS("Left newer"), false);
  showRightNewer = AddCheckBox(owner, viewRow, wxS("Right newer"), false);
  alwaysFolders = AddCheckBox(owner, viewRow, wxS("Always show folders"), false);
  box->Add(viewRow, 0, wxEXPAND | wxBOTTOM, 4);
  // The view switches act at once on the rows of the last run.
  for (wxCheckBox* viewSwitch : {filterIdentical, filterOnlyInOne, showOnlyDiffs, flatView, showLeftNewer,
                                 showRightNewer, alwaysFolders}) {
    // Each view switch only re-filters the rows already held; no new run starts.
    viewSwitch->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { RefreshResults(); });
  }

  auto* patternRow = new wxBoxSizer(wxHORIZONTAL);
  patternRow->Add(new wxStaticText(owner, wxID_ANY, wxS("Include:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  includePatterns = new wxTextCtrl(owner, wxID_ANY);
  includePatterns->SetHint(wxS("*.cpp, *.h"));
  patternRow->Add(includePatterns, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  patternRow->Add(new wxStaticText(owner, wxID_ANY, wxS("Exclude:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  excludePatterns = new wxTextCtrl(owner, wxID_ANY);
  excludePatterns->SetHint(wxS("*.o, build/*"));
  patternRow->Add(excludePatterns, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  patternRow->Add(new wxStaticText(owner, wxID_ANY, wxS("Size tolerance (KB):")), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  // The range is 0 to 1048576 KB, that is up to 1 GiB, starting at 0.
  sizeToleranceSpin = new wxSpinCtrl(owner, wxID_ANY, wxS("0"), wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, 0, 1048576, 0);
  patternRow->Add(sizeToleranceSpin, 0, wxALIGN_CENTER_VERTICAL);
  sizeToleranceSpin->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { RefreshResults(); });
  box->Add(patternRow, 0, wxEXPAND);
  return box;
}

wxSizer* MainFrame::BuildButtonRow(wxWindow* parent) {
  // One item of the panel's sizer holding two rows: the commands, then search and the views.
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* commands = new wxBoxSizer(wxHORIZONTAL);
  // Add Source has no command id; its handler is bound directly and calls the input panel.
  AddButton(parent, commands, wxID_ANY, wxS("+ Add Source"))->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    inputPanel->AddSource();
  });
  compareButton = AddButton(parent, commands, kIdCompare, wxS("Compare"));
  stopButton = AddButton(parent, commands, kIdStop, wxS("Stop"));
  AddButton(parent, commands, kIdClearResults, wxS("Clear"));
  AddButton(parent, commands, kIdExportCsv, wxS("Export CSV"));
  AddButton(parent, commands, kIdEditFilters, wxS("Filters..."));
  AddButton(parent, commands, kIdSelectFoldersToExclude, wxS("Exclude Folders..."));
  AddButton(parent, commands, kIdSync, wxS("Sync..."));
  commands->AddStretchSpacer();
  commands->Add(new wxStaticText(parent, wxID_ANY, wxS("Bookmark:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  bookmarkChoice = new wxChoice(parent, kIdBookmarkChoice, wxDefaultPosition, wxSize(200, -1));
  // "(None)" sits at index 0 and starts selected.
  bookmarkChoice->Append(wxS("(None)"));
  bookmarkChoice->SetSelection(0);
  commands->Add(bookmarkChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  AddButton(parent, commands, kIdManageBookmarks, wxS("Bookmarks..."));
  rows->Add(commands, 0, wxEXPAND | wxBOTTOM, 4);

  auto* views = new wxBoxSizer(wxHORIZONTAL);
  searchBox = new wxTextCtrl(parent, kIdSearchText, wxString(), wxDefaultPosition, wxSize(240, -1));
  searchBox->SetHint(wxS("Search paths"));
  views->Add(searchBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  const wxString toggleLabels[] = {wxS("All"), wxS("Differences"), wxS("Identical"), wxS("Minor")};
  for (int i = 0; i < 4; ++i) {
    // Toggle i gets id kIdQuickFilterAll + i, so the four ids are consecutive; All starts pressed.
    quickFilterToggles[i] = new wxToggleButton(parent, kIdQuickFilterAll + i, toggleLabels[i]);
    views->Add(quickFilterToggles[i], 0, wxALIGN_CENTER_VERTICAL);
  }
  quickFilterToggles[0]->SetValue(true);
  views->AddStretchSpacer();
  // The buttons run the Results menu's commands of the same names.
  const wxString resultLabels[] = {wxS("View File"), wxS("Merge File"), wxS("3-Way Merge")};
  const int resultCommands[] = {kIdOpenSelectedResult, kIdNWayMergeSelected, kIdThreeWayMergeSelected};
  // resultButtons keeps the order view, merge, three-way merge, matching resultCommands.
  for (int i = 0; i < 3; ++i) resultButtons[i] = AddButton(parent, views, resultCommands[i], resultLabels[i]);
  rows->Add(views, 0, wxEXPAND);
  return rows;
}

wxWindow* MainFrame::BuildResultsNotebook(wxWindow* parent) {
  resultsNotebook = new wxNotebook(parent, wxID_ANY);

  auto* summaryPage = new wxPanel(resultsNotebook);
  auto* summarySizer = new wxBoxSizer(wxVERTICAL);
  summaryCards = new wxListCtrl(summaryPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
  summaryCards->AppendColumn(wxS("Summary"), wxLIST_FORMAT_LEFT, 220);
  summaryCards->AppendColumn(wxS("Count"), wxLIST_FORMAT_RIGHT, 90);
  summaryCards->AppendColumn(wxS("Description"), wxLIST_FORMAT_LEFT, 600);
  summarySizer->Add(summaryCards, 1, wxEXPAND | wxBOTTOM, 4);
  resultsText = new wxTextCtrl(summaryPage, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 80),
                               wxTE_MULTILINE | wxTE_READONLY);
  summarySizer->Add(resultsText, 0, wxEXPAND);
  summaryPage->SetSizer(summarySizer);
  resultsNotebook->AddPage(summaryPage, wxS("Summary"));

  auto* resultsPage = new wxPanel(resultsNotebook);
  auto* resultsSizer = new wxBoxSizer(wxVERTICAL);
  resultsView = new wxDataViewCtrl(resultsPage, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxDV_MULTIPLE | wxDV_ROW_LINES);
  resultsModel = new ResultsModel;  // the frame's reference, dropped in the destructor
  resultsView->AssociateModel(resultsModel);
  resultsView->Bind(wxEVT_DATAVIEW_COLUMN_SORTED, [this](wxDataViewEvent& event) {
    if (wxDataViewColumn* column = resultsView->GetSortingColumn()) {
      // The model sorts its flat rows by the view's current sorting column; Skip lets the control
      // finish its own handling of the event.
      resultsModel->SortFlatRows(column->GetModelColumn(), column->IsSortOrderAscending());
    }
    event.Skip();
  });
  // Double-click or Enter on a row opens it, as View File does.
  resultsView->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [this](wxDataViewEvent&) {
    wxCommandEvent open(wxEVT_MENU, kIdOpenSelectedResult);
    ProcessWindowEvent(open);
  });
  resultsSizer->Add(resultsView, 1, wxEXPAND);
  identityList = new wxTreeListCtrl(resultsPage, wxID_ANY);
  identityList->AppendColumn(wxS("Name"));
  identityList->AppendColumn(wxS("Size"));
  identityList->AppendColumn(wxS("Status"));
  resultsSizer->Add(identityList, 1, wxEXPAND);
  // The identity tree shares the page with the results view and starts hidden.
  resultsSizer->Hide(identityList);
  resultsPage->SetSizer(resultsSizer);
  resultsNotebook->AddPage(resultsPage, wxS("Results"));
  return resultsNotebook;
}

wxSizer* MainFrame::BuildProgressRow(wxWindow* parent) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // A range of 100 makes the gauge value a plain percentage.
  progressGauge = new wxGauge(parent, wxID_ANY, 100, wxDefaultPosition, wxSize(240, -1));
  row->Add(progressGauge, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  // Long status text is cut with an ellipsis instead of widening the row.
  statusLabel = new wxStaticText(parent, wxID_ANY, wxS("Ready"), wxDefaultPosition, wxDefaultSize,
                                 wxST_ELLIPSIZE_END);
  row->Add(statusLabel, 1, wxALIGN_CENTER_VERTICAL);
  return row;
}

void MainFrame::SetStatus(const std::string& text, int percent) {
  wxString shown = ToWx(text);
  statusLabel->SetLabel(shown);
  SetStatusText(shown, 0);
  // The text always goes to the label and to status-bar field 0; the gauge moves only when
  // MovesGauge accepts the percentage, for example 40 but not -1.
  if (MovesGauge(percent)) progressGauge->SetValue(percent);
}

void MainFrame::ShowRunning(bool isRunning) {
  running = isRunning;
  // Compare is off while a run is in progress or the session is locked; Stop is on only while a
  // run is in progress.
  compareButton->Enable(!isRunning && !sessionLocked);
  stopButton->Enable(isRunning);
  EnableSessionTabCommands();
  // Starting a run disables the result buttons; ending one leaves them as they are.
  if (isRunning) {
    for (wxButton* button : resultButtons) button->Disable();
  }
}

void MainFrame::JoinWorker() {
  // Checks both that a worker was ever created and that it is still joinable, so OnClose followed
  // by the destructor never joins the same thread twice.
  if (workerThread && workerThread->joinable()) workerThread->join();
}

void MainFrame::OnExit(wxCommandEvent&) { Close(true); }  // a close that cannot be vetoed

void MainFrame::OnClose(wxCloseEvent& event) {
  // A close that can be vetoed stops when an owned window refuses to close; a forced close skips
  // that question.
  if (event.CanVeto() && !CloseOwnedWindows()) {
    event.Veto();
    return;
  }
  // A run in progress is asked to stop; nothing it queues can reach the window once it is gone.
  closing = true;
  if (liveSession) liveSession->Stop();
  cancelRequested.store(1);
  JoinWorker();
  if (historySaveThread.joinable()) historySaveThread.join();
  StopLiveWatch();
  // Destroy removes a top-level window only after pending events are processed, so completions
  // queued before the join still run and have to find closing set.
  Destroy();
}

}  // namespace Tarnwell
