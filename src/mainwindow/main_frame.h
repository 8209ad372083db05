#pragma once
#include <wx/frame.h>
#include <wx/fswatcher.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/comparison_events.h"
#include "core/file_version_store.h"
#include "dialogs/model/sync_rules.h"
#include "engine/bookmark_store.h"
#include "engine/comparison_history.h"
#include "engine/identity_result.h"
#include "engine/profile_store.h"
#include "engine/session_manager.h"
#include "engine/smart_alignment.h"
#include "mainwindow/main_frame_services.h"
#include "mainwindow/model/alignment_memory.h"
#include "mainwindow/model/live_watch.h"
#include "mainwindow/model/run_progress.h"
#include "mainwindow/model/skipped_links_notice.h"
#include "mainwindow/model/view_filter.h"
#include "records/comparison_options.h"
#include "records/comparison_result.h"
#include "records/source_location.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxCloseEvent;
class wxCommandEvent;
class wxDataViewCtrl;
class wxGauge;
class wxListCtrl;
class wxNotebook;
class wxPanel;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;
class wxTimer;
class wxTimerEvent;
class wxToggleButton;
class wxTreeListCtrl;
class wxUpdateUIEvent;

namespace Tarnwell {

class BreadcrumbBar;
class CollabSession;
struct CommandContext;
struct OpenSelectedResultPlan;
class ComparisonToolbar;
class DirectoryInputPanel;
class DualPaneView;
enum class ExportFormat;
class MainFrameLiveSession;
class MarkdownViewerDialog;
class ResultsModel;
class UpdateNotificationBar;
class WorkspaceManager;

// The main window: the state, controls and run cycle that every handler of the window shares.
// Everything here is touched on the user-interface thread only, except what a run's threads
// read or write (see RunComparisonWorker and OnEngineProgress).
class MainFrame : public wxFrame {
 public:
  explicit MainFrame(MainFrameServices services);
  ~MainFrame() override;

  // The common status report: text into statusLabel and status-bar field 0; the gauge moves
  // only for a percentage from 0 to 100.
  void SetStatus(const std::string& text, int percent);

  // Starts a run of the input panel's sources (buttons and menu entries 6000 and 5000; the
  // live-watch timer and the toolbars call it with a made-up event). Refused while a run is in
  // progress.
  void OnCompare(wxCommandEvent& event);

  // The body of a run's worker thread: runs the engine over its own copy of the sources and the
  // options and queues exactly one completion or failure on the window, which it drops unless
  // run is still the window's latest run.
  void RunComparisonWorker(std::vector<SourceLocation> sources, ComparisonOptions runOptions, bool identity,
                           uint64_t run);

  // The engine's progress callback, called from the worker and from pool threads at once:
  // collects skipped links and source errors, and queues the text for the status line.
  void OnEngineProgress(const std::string& message, int percent);

  // What the completion calls are given.
  void OnComparisonComplete(std::vector<ComparisonResult> rows, std::vector<std::string> skipped,
                            std::vector<std::string> sourceErrors);
  void OnIdentityComparisonComplete(std::vector<IdentityResult> groups, std::vector<std::string> skipped,
                                    std::vector<std::string> sourceErrors);
  void OnComparisonFailed(const std::string& message);
  // After a failed run: offers to trust each FTPS source's certificate that nobody vouches for
  // (main_frame_certificate_trust.cpp); with one trusted, the run starts again. True then.
  bool OfferCertificateTrust();
  // The body of the history-save thread: records the run in the comparison history.
  void SaveRunToHistory(std::vector<SourceLocation> sources, std::vector<ComparisonResult> rows);
  // After an N-way run with the line-ending option ticked: asks, then rewrites the copies that
  // differ only in their line ends to LF and reports what it did.
  void OfferLineEndingNormalize();
  // The taskbar button's bar: the error state at done/total when both are at least 1, else none.
  void SetTaskbarProgress(int done, int total);

  // Whether the view filter shows the row (the option boxes, the quick filter, the toolbar mode).
  bool PassesViewFilter(const ComparisonResult& row) const;
  // Recomputes the shown rows and refills the results view and the summary list.
  void RefreshResults();
  // Refills the results view from the shown rows (flat or as a folder tree).
  void PopulateResultsView();
  void UpdateSummaryCards();
  // The row of the first selected result row of the results view; null when none is selected.
  const ComparisonResult* GetSelectedResult() const;
  // "(None)", then every saved bookmark; "(None)" selected.
  void RefreshBookmarkChoice();
  void OnQuickFilter(wxCommandEvent& event);
  void OnToggleFiltersSuppressed(wxCommandEvent& event);

  // The theme commands (main_frame_theme.cpp). The colour settings dialog (menu 6016), modal;
  // only its OK re-colours this and every other shown window.
  void OnColourSettings(wxCommandEvent& event);
  // The next base theme (menu 6015): switches, re-colours every window and says which theme.
  void OnNextTheme(wxCommandEvent& event);

  // Run and view commands.
  // Asks the run in progress to stop; its completion then reports what it found.
  void OnStop(wxCommandEvent& event);
  // Empties the rows and the views and tells the status record and the event bus.
  void OnClearResults(wxCommandEvent& event);
  // Shows the rows whose path holds the search text (ASCII letters in any case), bypassing the
  // view filter.
  void OnSearchText(wxCommandEvent& event);
  // Shows resultsPanel (checked) or alternatePanel, keeping menu entry 6017 in step.
  void OnToggleResultsLayout(wxCommandEvent& event);
  // The first two filled sources change places and a run starts; nothing with fewer than two.
  void SwapFirstTwoSources();
  // Shows the two files in the N-way viewer, modally, labelled by the first two sources.
  void OpenPairInViewer(const std::string& leftPath, const std::string& rightPath, const std::string& relativeName);

  // Live watch: changes below the local source folders re-run the comparison after 1500 ms of
  // quiet.
  void OnToggleLiveWatch(wxCommandEvent& event);
  void StartLiveWatch();
  void StopLiveWatch();
  void OnWatchedFileChanged(wxFileSystemWatcherEvent& event);
  void OnWatchTimer(wxTimerEvent& event);

  // The commands on the selected row read a copy of it and of the state they use, taken
  // before their first dialog.
  CommandContext MakeCommandContext() const;
  // Shows the selected row's versions by file kind: a table may go to the CSV dialog, a PDF's
  // text to the N-way viewer, everything else to the N-way viewer with the session's notes.
  void OnOpenSelectedResult(wxCommandEvent& event);
  // The copy behind Copy to Right and Copy to Left (main_frame_copy.cpp): source over
  // destination on a thread of its own while a cancellable progress dialog pulses; true when
  // the file was copied and the copy was not cancelled.
  bool CopyWithProgress(wxWindow* parent, const std::string& source, const std::string& destination);

  // Exports, the folder compare report and the filter list (main_frame_exports.cpp). Each
  // export writes every row of the last run, whatever the view shows.
  void OnExportCsv(wxCommandEvent& event);
  void OnExportHtml(wxCommandEvent& event);
  void OnExportJson(wxCommandEvent& event);
  void OnFolderCompareReport(wxCommandEvent& event);
  void OnEditFilters(wxCommandEvent& event);
  // Rules added to options.filters for the next run (main_frame_exclusions.cpp), and the walk
  // to the next difference the current session has not marked as reviewed.
  void OnSelectFoldersToExclude(wxCommandEvent& event);
  void OnSuggestIgnorePatterns(wxCommandEvent& event);
  void OnNextUnreviewed(wxCommandEvent& event);
  // The last run's totals and the optional columns (main_frame_columns.cpp).
  void OnCompareInfo(wxCommandEvent& event);
  void OnCustomiseColumns(wxCommandEvent& event);
  // Hides or shows the status, actions, size and modified columns by the four show… flags.
  void ApplyColumnVisibility();
  // Replaces every source of the last run by its parent folder and starts a run
  // (main_frame_parent_folders.cpp).
  void OnCompareParentFolders(wxCommandEvent& event);
  // The comparison history (main_frame_history.cpp, main_frame_history_reports.cpp): a stored
  // comparison back into the window, clearing every stored comparison, the most often differing
  // files, and two stored comparisons set against each other.
  void OnRestoreFromHistory(wxCommandEvent& event);
  void OnClearHistory(wxCommandEvent& event);
  void OnChangeHeatmap(wxCommandEvent& event);
  void OnDiffOfDiffs(wxCommandEvent& event);

  // Profiles and bookmarks (main_frame_profiles.cpp, main_frame_bookmarks.cpp). A profile of the
  // fifteen option boxes with an empty name (a box that is absent gives its default), and the
  // boxes set from one, refreshing the view when there are rows.
  ComparisonProfile CaptureProfile() const;
  void ApplyProfile(const ComparisonProfile& profile);
  // The profiles dialog (6100); a profile it loaded is applied.
  void OnProfiles(wxCommandEvent& event);
  // The bookmark manager (6007), then the bookmark choice refilled; the choice (6008) puts its
  // bookmark's sources into the input panel; Save Bookmark (6009) stores the panel's sources.
  void OnManageBookmarks(wxCommandEvent& event);
  void OnBookmarkChoice(wxCommandEvent& event);
  void OnSaveBookmark(wxCommandEvent& event);

  // The dual-pane browser (main_frame_dual_pane.cpp): menu 6018 shows it instead of the results
  // notebook, building it the first time; it is refilled from the last run after every refresh.
  void OnToggleDualPane(wxCommandEvent& event);
  void CreateDualPaneLayout();
  void UpdateDualPaneView();

  // Handlers that later items define and bind; until then their menu entries are disabled.
  void OnCopyToRight(wxCommandEvent& event);
  void OnCopyToLeft(wxCommandEvent& event);
  void OnThreeWayMergeSelected(wxCommandEvent& event);
  void OnNWayMergeSelected(wxCommandEvent& event);
  void OnFileProperties(wxCommandEvent& event);
  void OnOpenWithDefaultProgram(wxCommandEvent& event);
  void OnOpenContainingFolder(wxCommandEvent& event);
  void OnShowArchiveContents(wxCommandEvent& event);
  void OnCompareArchiveWithFolder(wxCommandEvent& event);
  void OnCompareArchives(wxCommandEvent& event);
  void OnFindSimilarFiles(wxCommandEvent& event);
  void OnFindAllDuplicates(wxCommandEvent& event);
  void OnOpenCsvComparison(wxCommandEvent& event);
  void OnGeneratePatch(wxCommandEvent& event);
  void OnOpenPatchFile(wxCommandEvent& event);
  void OnHexView(wxCommandEvent& event);
  void OnOpenTextEditor(wxCommandEvent& event);
  void OnThreeWayFolderMerge(wxCommandEvent& event);
  void OnCompareExcelFiles(wxCommandEvent& event);
  void OnRegistryToolkit(wxCommandEvent& event);
  void OnFindInFiles(wxCommandEvent& event);
  void OnTextReplacementRules(wxCommandEvent& event);
  void OnCompareSnapshotWithLive(wxCommandEvent& event);
  void OnRunScript(wxCommandEvent& event);
  void OnViewFileVersions(wxCommandEvent& event);
  void OnVersioningSettings(wxCommandEvent& event);
  void OnCompareSpecificFiles(wxCommandEvent& event);
  void OnGrammarRules(wxCommandEvent& event);
  void OnScheduledScripts(wxCommandEvent& event);

  // Tool commands. Compare Clipboard Texts (6047): two pasted texts in the N-way viewer.
  void OnCompareClipboard(wxCommandEvent& event);
  // Media (6102) and version (6101) compare: up to 8 files of the selection or chosen; image
  // compare (6066): two images of the selected row or chosen, in the image viewer.
  void OnMediaCompare(wxCommandEvent& event);
  void OnVersionCompare(wxCommandEvent& event);
  void OnImageCompare(wxCommandEvent& event);
  // The user guide beside the program (6020), one window at a time; the GitHub token (6013);
  // and the plain openers of the help, bug report, plugin, history and benchmark windows.
  void OnDocumentation(wxCommandEvent& event);
  void OnGitHubToken(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnBugReport(wxCommandEvent& event);
  void OnPluginManager(wxCommandEvent& event);
  void OnHistory(wxCommandEvent& event);
  void OnBenchmark(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);

  // Synchronising sources (main_frame_sync.cpp): the Sync button and menu entry (6006; among
  // three or more sources the user picks the destination), source 1 onto 2 (6098) and 2
  // onto 1 (6099), and the sync rules (6105). RunSync plans the steps from allResults and
  // syncRules, shows exactly them in the preview, then carries them out in one undo batch
  // behind a cancellable progress dialog and reports the counts.
  void OnSync(wxCommandEvent& event);
  void OnSyncDirection(wxCommandEvent& event);
  void OnSyncRules(wxCommandEvent& event);
  // The sync and export commands are off while a comparison runs: allResults are then the
  // last run's rows, lastSources already the next run's sources.
  void OnUpdateLastRunCommand(wxUpdateUIEvent& event);
  void RunSync(size_t sourceIndex, size_t destIndex);

  // Renames the selected row's file in every local source that holds it (6063,
  // main_frame_rename.cpp); selects every shown row of the kind the id names (6055 to 6058,
  // main_frame_select.cpp).
  void OnRenameFile(wxCommandEvent& event);
  void OnSelectResults(wxCommandEvent& event);

  // Undo of the last batch of file operations (6103) with its menu text, and the file
  // manager's folder verbs (6104) (main_frame_undo.cpp).
  void OnUndo(wxCommandEvent& event);
  void OnUpdateUndoMenu(wxUpdateUIEvent& event);
  void OnToggleExplorerIntegration(wxCommandEvent& event);

  // Saved sessions and the home screen (main_frame_sessions.cpp). Loading fills the input
  // panel and the two content switches; it never starts a run.
  void OnSaveSession(wxCommandEvent& event);
  void OnLoadSession(wxCommandEvent& event);
  void OnManageSessions(wxCommandEvent& event);
  void OnHomeScreen(wxCommandEvent& event);
  // Carries out a HomeScreenAction: 1 loads sessionName; 3, 4, 6 and 7 run the archive, CSV,
  // duplicates and patch commands; anything else does nothing.
  void RunHomeScreenAction(int32_t action, const std::string& sessionName);
  // Selects the results page a loaded session names, when the notebook has it (-1: none).
  void SelectResultsPageOfSession(int32_t activeTab);
  // Workspaces: files naming saved sessions (main_frame_workspaces.cpp).
  void OnSaveWorkspace(wxCommandEvent& event);
  void OnOpenWorkspace(wxCommandEvent& event);
  // Session tabs and the session lock (main_frame_session_tabs.cpp). A tab holds the last run's
  // sources, the rows, the shown rows and the options; the window shows the tab shownTab.
  void StoreWindowIntoTab(int index);
  void LoadTabIntoWindow(int index);
  void OnNewSessionTab(wxCommandEvent& event);
  void OnCloseSessionTab(wxCommandEvent& event);
  void OnRenameSessionTab(wxCommandEvent& event);
  void OnToggleSessionLock(wxCommandEvent& event);

  // Offers an update in the bar above the main panel (main_frame_update.cpp): the message
  // "Tarnwell <version> is available." and the button "Update Now".
  void OfferUpdate(const std::string& downloadUrl, const std::string& version, const std::string& digest);

  // True while a run's worker has not yet handed back its completion or failure.
  bool IsRunning() const { return running; }
  // Whether the command table has a row of that event kind for id (or for every id).
  bool HasCommandTableRow(wxEventType type, int id) const;

  // Layout and panels (non-owning; the window owns its children).
  wxPanel* mainPanel = nullptr;
  wxNotebook* resultsNotebook = nullptr;
  wxPanel* resultsPanel = nullptr;
  wxPanel* alternatePanel = nullptr;
  bool compactLayout = false;
  bool dualPaneMode = false;
  ComparisonToolbar* comparisonToolbar = nullptr;
  BreadcrumbBar* leftBreadcrumb = nullptr;
  BreadcrumbBar* rightBreadcrumb = nullptr;
  DualPaneView* dualPaneView = nullptr;
  UpdateNotificationBar* updateBar = nullptr;  // above mainPanel, hidden until an offer

  // Source input and options.
  DirectoryInputPanel* inputPanel = nullptr;
  wxCheckBox* checkMissingFiles = nullptr;
  wxCheckBox* checkFileSizes = nullptr;
  wxCheckBox* checkModDates = nullptr;
  wxCheckBox* ignoreCase = nullptr;
  wxCheckBox* deepComparison = nullptr;
  wxCheckBox* matchByIdentity = nullptr;
  wxCheckBox* enableAlignment = nullptr;
  wxCheckBox* autoNormalizeEOL = nullptr;
  wxCheckBox* filterIdentical = nullptr;
  wxCheckBox* filterOnlyInOne = nullptr;
  wxCheckBox* showOnlyDiffs = nullptr;
  wxCheckBox* flatView = nullptr;
  wxCheckBox* showLeftNewer = nullptr;
  wxCheckBox* showRightNewer = nullptr;
  wxCheckBox* alwaysFolders = nullptr;
  wxSpinCtrl* sizeToleranceSpin = nullptr;  // KB
  wxTextCtrl* includePatterns = nullptr;    // comma-separated wildcard patterns
  wxTextCtrl* excludePatterns = nullptr;
  wxChoice* bookmarkChoice = nullptr;
  wxTextCtrl* searchBox = nullptr;

  // Result presentation.
  wxDataViewCtrl* resultsView = nullptr;
  ResultsModel* resultsModel = nullptr;
  wxTreeListCtrl* identityList = nullptr;
  wxListCtrl* summaryCards = nullptr;
  wxTextCtrl* resultsText = nullptr;
  wxGauge* progressGauge = nullptr;
  wxStaticText* statusLabel = nullptr;
  wxButton* compareButton = nullptr;
  wxButton* stopButton = nullptr;
  std::array<wxButton*, 3> resultButtons{};
  std::array<wxToggleButton*, 4> quickFilterToggles{};  // ids 6021 to 6024
  bool showStatusColumn = true;
  bool showActionsColumn = true;
  bool showSizeColumns = true;
  bool showModifiedColumns = true;
  bool filtersSuppressed = false;

  // Run state.
  ComparisonOptions options;
  std::vector<SourceLocation> lastSources;
  std::vector<ComparisonResult> allResults;
  std::vector<ComparisonResult> shownResults;
  std::vector<IdentityResult> allIdentityResults;
  std::vector<IdentityResult> shownIdentityResults;
  bool identityRun = false;
  std::atomic<char> cancelRequested{0};
  std::unique_ptr<std::thread> workerThread;
  RunProgressLog runProgress;  // the skipped links (under runMutex) and the run's source errors
  LatestProgress latestProgress;  // what the worker hands the window, at most 20 times a second
  std::chrono::steady_clock::time_point runStart{};
  std::optional<double> lastRunSeconds;  // how long the last completed run took

  // Smart alignment: the detector, and the question asked once per source list.
  SmartAlignmentDetector alignmentDetector;
  AlignmentMemory alignment;
  SkippedLinksNotice skippedLinksNotice;

  // Stores and services.
  BookmarkStore bookmarkStore;
  SessionManager sessionManager;
  std::string currentSessionName;
  ProfileStore profileStore;
  ComparisonHistory resultDatabase;  // the history database with its historyMutex
  std::thread historySaveThread;
  FileVersionStore versionStore;
  SyncRules syncRules;
  bool sessionLocked = false;
  MarkdownViewerDialog* documentationViewer = nullptr;
  std::shared_ptr<CollabSession> collabSession;
  std::unique_ptr<MainFrameLiveSession> liveSession;  // set while collabSession is
  std::unique_ptr<WorkspaceManager> workspaceManager;
  int shownTab = 0;
  bool tabCommandActive = false;  // a tab command moves pages itself: page events leave the state alone

  // Live watch.
  wxFileSystemWatcher* fileWatcher = nullptr;
  wxTimer* watchTimer = nullptr;
  bool changePending = false;
  std::unique_ptr<ProgramStateFiles> stateFiles;  // what the watch ignores; set while it runs

 private:
  void BuildControls();
  wxSizer* BuildOptionRows(wxWindow* parent);
  wxSizer* BuildButtonRow(wxWindow* parent);
  wxWindow* BuildResultsNotebook(wxWindow* parent);
  wxSizer* BuildProgressRow(wxWindow* parent);
  // The menu bar with every menu command of the window; then every entry, button and choice
  // whose command has no row in the command table yet is disabled.
  void BuildMenuBar();
  void DisableUnboundCommands();
  // A key whose shortcut a menu entry carries runs that entry while no text field has the focus,
  // before the focused list or button can keep the key for itself.
  void OnShortcutKey(wxKeyEvent& event);
  // Enables result button index when enable holds and its command has a row in the table, so a
  // button whose command is not built yet stays disabled.
  void EnableResultButton(size_t index, bool enable);
  // The result buttons for the rows of an N-way run: three-way merge needs at most three sources.
  void EnableResultButtons();

  // Steps of OnCompare: the alignment question (false: the sources stay as they are) and the
  // announcement of the start.
  ViewFilterState CurrentViewFilter() const;
  void OfferAlignment(std::vector<SourceLocation>& sources, ComparisonOptions& runOptions);
  void AnnounceStart(const std::vector<SourceLocation>& sources);
  // The buttons of the running state, or of the idle state after a run.
  void ShowRunning(bool isRunning);
  // Joins the worker of the last run when it has ended or is ending.
  void JoinWorker();
  // The last step of every start: joins the previous worker, makes sources the last run's and
  // starts the worker of a new run (identityRun says which kind).
  void StartWorker(std::vector<SourceLocation> sources, ComparisonOptions runOptions);
  // Steps every completion shares: the results page selected once the views have settled, and
  // the boxes listing skipped links and failing sources.
  void QueueResultsPageSelection();
  void ReportRunProblems(const std::vector<std::string>& skipped, const std::vector<std::string>& sourceErrors);
  // Steps of the N-way completion that hand the run on to others.
  void NotifyCollaborators(const ComparisonCounts& counts);
  void StartHistorySave();
  double ElapsedSeconds() const;
  // One export of OnExportCsv, OnExportHtml and OnExportJson.
  void ExportResults(ExportFormat format);

  // The viewers of OnOpenSelectedResult.
  void ShowPdfText(const OpenSelectedResultPlan& plan);
  void ShowTextViewer(const OpenSelectedResultPlan& plan, CommandContext& context);

  // The session tabs follow a page the user selects, and stay put while a run is in progress.
  void BindSessionTabs();
  void EnableSessionTabCommands();
  // The results view, the summary, the result buttons and the per-source totals from the rows
  // the window now holds.
  void ShowTabResults();
  // A saved GitHub token becomes the default token and the input panel's (at start).
  void ApplySavedGitHubToken();
  // The sources and options of the last auto-saved run go back into the window (not its rows:
  // a new run is one click away). Nothing changes without an auto-save.
  void RestoreAutoSavedSession();
  void OnExit(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  // Asks every shown window this one owns to close as the user would; false when one refused
  // (an editor keeping unsaved changes).
  bool CloseOwnedWindows();

  MainFrameServices services;
  bool running = false;
  uint64_t runId = 0;  // the latest run's number; a completion of an earlier run is dropped
  // Set once the window is closing: completions queued before the worker was joined do nothing.
  bool closing = false;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
