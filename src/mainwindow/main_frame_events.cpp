// The main window's command table: one row per event kind and id. A command whose handler has
// not been written yet has no row, and its menu entry, button or choice stays disabled
// (DisableUnboundCommands).
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/fswatcher.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>

#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"

namespace Tarnwell {

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
  EVT_BUTTON(kIdCompare, MainFrame::OnCompare)
  EVT_BUTTON(kIdStop, MainFrame::OnStop)
  EVT_BUTTON(kIdClearResults, MainFrame::OnClearResults)
  EVT_TOGGLEBUTTON(kIdQuickFilterAll, MainFrame::OnQuickFilter)
  EVT_TOGGLEBUTTON(kIdQuickFilterDiffs, MainFrame::OnQuickFilter)
  EVT_TOGGLEBUTTON(kIdQuickFilterSame, MainFrame::OnQuickFilter)
  EVT_TOGGLEBUTTON(kIdQuickFilterMinor, MainFrame::OnQuickFilter)
  EVT_MENU(kIdCompare, MainFrame::OnCompare)
  EVT_MENU(kIdClearResults, MainFrame::OnClearResults)
  EVT_TEXT(kIdSearchText, MainFrame::OnSearchText)
  EVT_MENU(kIdExit, MainFrame::OnExit)
  EVT_MENU(kIdNextTheme, MainFrame::OnNextTheme)
  EVT_MENU(kIdColourSettings, MainFrame::OnColourSettings)
  EVT_MENU(kIdToggleResultsLayout, MainFrame::OnToggleResultsLayout)
  EVT_MENU(kIdToggleFiltersSuppressed, MainFrame::OnToggleFiltersSuppressed)
  EVT_MENU(kIdOpenAndCompare, MainFrame::OnCompare)
  EVT_MENU(kIdToggleLiveWatch, MainFrame::OnToggleLiveWatch)
  EVT_MENU(kIdOpenSelectedResult, MainFrame::OnOpenSelectedResult)
  EVT_BUTTON(kIdOpenSelectedResult, MainFrame::OnOpenSelectedResult)
  EVT_MENU(kIdFindSimilarFiles, MainFrame::OnFindSimilarFiles)
  EVT_MENU(kIdFindAllDuplicates, MainFrame::OnFindAllDuplicates)
  EVT_MENU(kIdShowArchiveContents, MainFrame::OnShowArchiveContents)
  EVT_MENU(kIdCompareArchiveWithFolder, MainFrame::OnCompareArchiveWithFolder)
  EVT_MENU(kIdCompareArchives, MainFrame::OnCompareArchives)
  EVT_MENU(kIdOpenCsvComparison, MainFrame::OnOpenCsvComparison)
  EVT_MENU(kIdGeneratePatch, MainFrame::OnGeneratePatch)
  EVT_MENU(kIdOpenPatchFile, MainFrame::OnOpenPatchFile)
  EVT_MENU(kIdHexView, MainFrame::OnHexView)
  EVT_MENU(kIdOpenTextEditor, MainFrame::OnOpenTextEditor)
  EVT_MENU(kIdThreeWayFolderMerge, MainFrame::OnThreeWayFolderMerge)
  EVT_MENU(kIdCompareExcelFiles, MainFrame::OnCompareExcelFiles)
  EVT_MENU(kIdRegistryToolkit, MainFrame::OnRegistryToolkit)
  EVT_MENU(kIdCompareSpecificFiles, MainFrame::OnCompareSpecificFiles)
  EVT_MENU(kIdExportCsv, MainFrame::OnExportCsv)
  EVT_BUTTON(kIdExportCsv, MainFrame::OnExportCsv)
  EVT_MENU(kIdExportHtml, MainFrame::OnExportHtml)
  EVT_MENU(kIdExportJson, MainFrame::OnExportJson)
  EVT_MENU(kIdFolderCompareReport, MainFrame::OnFolderCompareReport)
  EVT_MENU(kIdEditFilters, MainFrame::OnEditFilters)
  EVT_BUTTON(kIdEditFilters, MainFrame::OnEditFilters)
  EVT_BUTTON(kIdSelectFoldersToExclude, MainFrame::OnSelectFoldersToExclude)
  EVT_MENU(kIdSuggestIgnorePatterns, MainFrame::OnSuggestIgnorePatterns)
  EVT_MENU(kIdNextUnreviewed, MainFrame::OnNextUnreviewed)
  EVT_MENU(kIdCompareInfo, MainFrame::OnCompareInfo)
  EVT_MENU(kIdCustomiseColumns, MainFrame::OnCustomiseColumns)
  EVT_MENU(kIdCompareParentFolders, MainFrame::OnCompareParentFolders)
  EVT_MENU(kIdCompareClipboard, MainFrame::OnCompareClipboard)
  EVT_MENU(kIdMediaCompare, MainFrame::OnMediaCompare)
  EVT_MENU(kIdVersionCompare, MainFrame::OnVersionCompare)
  EVT_MENU(kIdImageCompare, MainFrame::OnImageCompare)
  EVT_MENU(kIdDocumentation, MainFrame::OnDocumentation)
  EVT_MENU(kIdGitHubToken, MainFrame::OnGitHubToken)
  EVT_MENU(kIdHelp, MainFrame::OnHelp)
  EVT_MENU(kIdBugReport, MainFrame::OnBugReport)
  EVT_MENU(kIdPluginManager, MainFrame::OnPluginManager)
  EVT_MENU(kIdHistory, MainFrame::OnHistory)
  EVT_MENU(kIdBenchmark, MainFrame::OnBenchmark)
  EVT_MENU(kIdAbout, MainFrame::OnAbout)
  EVT_MENU(kIdViewFileVersions, MainFrame::OnViewFileVersions)
  EVT_MENU(kIdVersioningSettings, MainFrame::OnVersioningSettings)
  EVT_MENU(kIdFindInFiles, MainFrame::OnFindInFiles)
  EVT_MENU(kIdCompareSnapshotWithLive, MainFrame::OnCompareSnapshotWithLive)
  EVT_MENU(kIdTextReplacementRules, MainFrame::OnTextReplacementRules)
  EVT_MENU(kIdGrammarRules, MainFrame::OnGrammarRules)
  EVT_MENU(kIdRestoreFromHistory, MainFrame::OnRestoreFromHistory)
  EVT_MENU(kIdClearHistory, MainFrame::OnClearHistory)
  EVT_MENU(kIdChangeHeatmap, MainFrame::OnChangeHeatmap)
  EVT_MENU(kIdDiffOfDiffs, MainFrame::OnDiffOfDiffs)
  EVT_BUTTON(kIdManageBookmarks, MainFrame::OnManageBookmarks)
  EVT_MENU(kIdManageBookmarks, MainFrame::OnManageBookmarks)
  EVT_CHOICE(kIdBookmarkChoice, MainFrame::OnBookmarkChoice)
  EVT_MENU(kIdSaveBookmark, MainFrame::OnSaveBookmark)
  EVT_MENU(kIdProfiles, MainFrame::OnProfiles)
  EVT_MENU(kIdToggleDualPane, MainFrame::OnToggleDualPane)
  EVT_MENU(kIdRunScript, MainFrame::OnRunScript)
  EVT_MENU(kIdScheduledScripts, MainFrame::OnScheduledScripts)
  EVT_BUTTON(kIdSync, MainFrame::OnSync)
  EVT_MENU(kIdSync, MainFrame::OnSync)
  EVT_MENU(kIdSyncLeftToRight, MainFrame::OnSyncDirection)
  EVT_MENU(kIdSyncRightToLeft, MainFrame::OnSyncDirection)
  EVT_MENU(kIdSyncRules, MainFrame::OnSyncRules)
  EVT_UPDATE_UI(kIdSync, MainFrame::OnUpdateLastRunCommand)
  EVT_UPDATE_UI(kIdSyncLeftToRight, MainFrame::OnUpdateLastRunCommand)
  EVT_UPDATE_UI(kIdSyncRightToLeft, MainFrame::OnUpdateLastRunCommand)
  EVT_UPDATE_UI(kIdExportCsv, MainFrame::OnUpdateLastRunCommand)
  EVT_UPDATE_UI(kIdExportHtml, MainFrame::OnUpdateLastRunCommand)
  EVT_UPDATE_UI(kIdExportJson, MainFrame::OnUpdateLastRunCommand)
  EVT_UPDATE_UI(kIdFolderCompareReport, MainFrame::OnUpdateLastRunCommand)
  EVT_MENU(kIdRenameFile, MainFrame::OnRenameFile)
  EVT_MENU(kIdSelectDifferent, MainFrame::OnSelectResults)
  EVT_MENU(kIdSelectIdentical, MainFrame::OnSelectResults)
  EVT_MENU(kIdSelectOnlyInOne, MainFrame::OnSelectResults)
  EVT_MENU(kIdSelectMinor, MainFrame::OnSelectResults)
  EVT_MENU(kIdUndo, MainFrame::OnUndo)
  EVT_UPDATE_UI(kIdUndo, MainFrame::OnUpdateUndoMenu)
  EVT_MENU(kIdToggleExplorerIntegration, MainFrame::OnToggleExplorerIntegration)
  EVT_MENU(kIdHomeScreen, MainFrame::OnHomeScreen)
  EVT_MENU(kIdSaveSession, MainFrame::OnSaveSession)
  EVT_MENU(kIdLoadSession, MainFrame::OnLoadSession)
  EVT_MENU(kIdManageSessions, MainFrame::OnManageSessions)
  EVT_MENU(kIdSaveWorkspace, MainFrame::OnSaveWorkspace)
  EVT_MENU(kIdOpenWorkspace, MainFrame::OnOpenWorkspace)
  EVT_MENU(kIdNewSessionTab, MainFrame::OnNewSessionTab)
  EVT_MENU(kIdCloseSessionTab, MainFrame::OnCloseSessionTab)
  EVT_MENU(kIdRenameSessionTab, MainFrame::OnRenameSessionTab)
  EVT_MENU(kIdToggleSessionLock, MainFrame::OnToggleSessionLock)
  EVT_MENU(kIdCopyToRight, MainFrame::OnCopyToRight)
  EVT_MENU(kIdCopyToLeft, MainFrame::OnCopyToLeft)
  EVT_MENU(kIdThreeWayMergeSelected, MainFrame::OnThreeWayMergeSelected)
  EVT_BUTTON(kIdThreeWayMergeSelected, MainFrame::OnThreeWayMergeSelected)
  EVT_MENU(kIdNWayMergeSelected, MainFrame::OnNWayMergeSelected)
  EVT_BUTTON(kIdNWayMergeSelected, MainFrame::OnNWayMergeSelected)
  EVT_MENU(kIdFileProperties, MainFrame::OnFileProperties)
  EVT_MENU(kIdOpenWithDefaultProgram, MainFrame::OnOpenWithDefaultProgram)
  EVT_MENU(kIdOpenContainingFolder, MainFrame::OnOpenContainingFolder)
  EVT_FSWATCHER(wxID_ANY, MainFrame::OnWatchedFileChanged)
  EVT_TIMER(kIdWatchTimer, MainFrame::OnWatchTimer)
  EVT_CLOSE(MainFrame::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

bool MainFrame::HasCommandTableRow(wxEventType type, int id) const {
  // Walks this class's own static table (the one declared above) until the closing entry, whose
  // handler pointer is null. It does not follow the base table, so handlers of wxFrame or its
  // bases are not counted. Handlers attached with Bind are not counted either.
  for (const wxEventTableEntry* row = GetEventTable()->entries; row->m_fn != nullptr; ++row) {
    // A row matches on both event type and id. A row registered for wxID_ANY matches every id of
    // its type. For example, wxEVT_BUTTON with kIdExportCsv matches the EVT_BUTTON(kIdExportCsv)
    // row. A toggle button's id only matches under wxEVT_TOGGLEBUTTON, never wxEVT_BUTTON.
    if (row->m_eventType == type && (row->m_id == id || row->m_id == wxID_ANY)) return true;
  }
  // No row of that type and id means nothing in this table would handle the event.
  return false;
}

// index must be within resultButtons. Other code in this class indexes it up to 2, so it holds at
// least three buttons there.
void MainFrame::EnableResultButton(size_t index, bool enable) {
  wxButton* button = resultButtons[index];
  // A button is enabled only when the caller wants it and an EVT_BUTTON row exists for its id. For
  // example, after a run with rows, a button whose id has no such row still stays disabled.
  button->Enable(enable && HasCommandTableRow(wxEVT_BUTTON, button->GetId()));
}

}  // namespace Tarnwell
