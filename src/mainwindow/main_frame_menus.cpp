// The main window's menu bar: every menu command of the command table has its entry here.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include <functional>
#include <vector>

#include "mainwindow/main_frame.h"
#include "mainwindow/main_frame_ids.h"

namespace Tarnwell {
namespace {

// Tells BuildMenuBar which call to use for an entry: Normal uses Append, Check uses
// AppendCheckItem, and Separator uses AppendSeparator, which reads neither the id nor the label.
enum class EntryKind { Normal, Check, Separator };

// One row of a menu. The label follows the toolkit's conventions: & marks the mnemonic letter, and
// the text after a tab is the accelerator. For example, "&Compare\tF5" shows Compare, underlines C
// and binds F5 to the entry's id.
struct MenuEntry {
  int id;
  const wxChar* label;
  // Defaults to Normal, so most rows in MainMenus give only an id and a label.
  EntryKind kind = EntryKind::Normal;
};

// One top-level menu: its title, whose & marks the mnemonic letter, and its entries in the order
// they appear.
struct MenuSpec {
  const wxChar* title;
  std::vector<MenuEntry> entries;
};

// The separator row shared by every menu. BuildMenuBar reads only its kind, so its id and empty
// label have no effect on the bar.
const MenuEntry kSeparator{wxID_SEPARATOR, wxS(""), EntryKind::Separator};

// Describes the whole menu bar, built once on the first call through a function-local static that
// C++11 initialises exactly once. Specs run left to right across the bar, and each spec's entries
// run top to bottom.
const std::vector<MenuSpec>& MainMenus() {
  static const std::vector<MenuSpec> menus = {
      {wxS("&File"),
       {{kIdCompare, wxS("&Compare\tF5")},
        {kIdOpenAndCompare, wxS("&Open and Compare\tCtrl+Enter")},
        {kIdClearResults, wxS("C&lear Results")},
        {kIdHomeScreen, wxS("&Home Screen...\tCtrl+Home")},
        kSeparator,
        {kIdExportCsv, wxS("Export &CSV...\tCtrl+E")},
        {kIdExportHtml, wxS("Export &HTML Report...")},
        {kIdExportJson, wxS("Export &JSON Report...")},
        {kIdFolderCompareReport, wxS("&Folder Compare Report...\tCtrl+Shift+R")},
        kSeparator,
        {kIdSaveWorkspace, wxS("Save &Workspace...")},
        {kIdOpenWorkspace, wxS("Open Wor&kspace...")},
        kSeparator,
        {kIdExit, wxS("E&xit\tCtrl+Q")}}},
      {wxS("&Edit"),
       {{kIdUndo, wxS("&Undo\tCtrl+Z")},
        kSeparator,
        {kIdCopyToRight, wxS("Copy to &Right\tCtrl+Right")},
        {kIdCopyToLeft, wxS("Copy to &Left\tCtrl+Left")},
        {kIdRenameFile, wxS("Re&name File...\tF2")},
        kSeparator,
        {kIdSelectDifferent, wxS("Select &Different")},
        {kIdSelectIdentical, wxS("Select &Identical")},
        {kIdSelectOnlyInOne, wxS("Select &Only in One Source")},
        {kIdSelectMinor, wxS("Select &Minor Differences")},
        kSeparator,
        {kIdEditFilters, wxS("Edit &Filters...\tCtrl+F")},
        {kIdSuggestIgnorePatterns, wxS("Suggest I&gnore Patterns...")}}},
      {wxS("&View"),
       {{kIdToggleResultsLayout, wxS("&Compact Results Layout\tCtrl+L"), EntryKind::Check},
        {kIdToggleDualPane, wxS("&Dual-Pane Browser\tCtrl+Shift+L"), EntryKind::Check},
        {kIdToggleFiltersSuppressed, wxS("&Suppress Filters"), EntryKind::Check},
        {kIdToggleLiveWatch, wxS("&Live Watch"), EntryKind::Check},
        kSeparator,
        {kIdCustomiseColumns, wxS("Customise C&olumns...\tCtrl+Shift+D")},
        {kIdCompareInfo, wxS("Comparison &Info...\tCtrl+I")},
        {kIdNextUnreviewed, wxS("Next &Unreviewed Difference\tF8")},
        kSeparator,
        {kIdNextTheme, wxS("Next &Theme")},
        {kIdColourSettings, wxS("Colour Se&ttings...")}}},
      {wxS("&Session"),
       {{kIdNewSessionTab, wxS("&New Tab\tCtrl+T")},
        {kIdCloseSessionTab, wxS("&Close Tab\tCtrl+W")},
        {kIdRenameSessionTab, wxS("&Rename Tab...")},
        kSeparator,
        {kIdSaveSession, wxS("&Save Session...")},
        {kIdLoadSession, wxS("L&oad Session...")},
        {kIdManageSessions, wxS("&Manage Sessions...")},
        kSeparator,
        {kIdToggleSessionLock, wxS("&Lock Session"), EntryKind::Check},
        kSeparator,
        {kIdSaveBookmark, wxS("Save &Bookmark...\tCtrl+Shift+B")},
        {kIdManageBookmarks, wxS("Manage Boo&kmarks...\tCtrl+B")},
        {kIdProfiles, wxS("&Profiles...\tCtrl+Shift+J")}}},
      {wxS("&Results"),
       {{kIdOpenSelectedResult, wxS("&Open in Viewer\tCtrl+D")},
        {kIdThreeWayMergeSelected, wxS("&Three-Way Merge...")},
        {kIdNWayMergeSelected, wxS("&N-Way Merge...")},
        {kIdFileProperties, wxS("File &Properties\tCtrl+P")},
        {kIdOpenWithDefaultProgram, wxS("Open with &Default Program\tCtrl+O")},
        {kIdOpenContainingFolder, wxS("Open Containing &Folder")},
        kSeparator,
        {kIdViewFileVersions, wxS("&Backup Versions...\tCtrl+H")},
        {kIdVersioningSettings, wxS("&Versioning Settings...")}}},
      {wxS("S&ync"),
       {{kIdSync, wxS("&Sync...")},
        {kIdSyncLeftToRight, wxS("Sync Source 1 \u2192 Source 2\tCtrl+Shift+Right")},
        {kIdSyncRightToLeft, wxS("Sync Source 2 \u2192 Source 1\tCtrl+Shift+Left")},
        {kIdSyncRules, wxS("Sync &Rules...")}}},
      {wxS("&Compare"),
       {{kIdCompareClipboard, wxS("Compare &Clipboard Texts...")},
        {kIdCompareSpecificFiles, wxS("Compare &Specific Files...\tCtrl+Shift+F")},
        {kIdCompareParentFolders, wxS("Compare &Parent Folders")},
        kSeparator,
        {kIdShowArchiveContents, wxS("&Archive Contents")},
        {kIdCompareArchiveWithFolder, wxS("Archive with &Folder...")},
        {kIdCompareArchives, wxS("Two Arc&hives...")},
        {kIdOpenCsvComparison, wxS("CS&V / Table Files...\tCtrl+Shift+C")},
        {kIdCompareExcelFiles, wxS("&Excel Files...")},
        {kIdImageCompare, wxS("&Images...")},
        {kIdVersionCompare, wxS("&Version Resources...")},
        {kIdMediaCompare, wxS("&Media Metadata...")},
        {kIdCompareSnapshotWithLive, wxS("Snapshot with &Live Folder...")},
        {kIdThreeWayFolderMerge, wxS("&Three-Way Folder Merge...")}}},
      {wxS("&Tools"),
       {{kIdFindSimilarFiles, wxS("Find &Similar Files...")},
        {kIdFindAllDuplicates, wxS("Find All &Duplicates...")},
        {kIdFindInFiles, wxS("&Find in Files...\tCtrl+Shift+G")},
        {kIdGeneratePatch, wxS("&Generate Patch...\tCtrl+Shift+P")},
        {kIdOpenPatchFile, wxS("Open &Patch File...\tCtrl+Shift+O")},
        {kIdHexView, wxS("&Hex View...")},
        {kIdOpenTextEditor, wxS("&Text Editor...")},
        {kIdRegistryToolkit, wxS("&Registry Toolkit...")},
        kSeparator,
        {kIdTextReplacementRules, wxS("Text &Replacement Rules...")},
        {kIdGrammarRules, wxS("Gr&ammar Rules...")},
        {kIdRunScript, wxS("Run Scr&ipt...")},
        {kIdScheduledScripts, wxS("S&cheduled Scripts...")},
        kSeparator,
        {kIdBenchmark, wxS("Hashing &Benchmark...")},
        {kIdPluginManager, wxS("Plugin &Manager...")},
        {kIdToggleExplorerIntegration, wxS("File Manager &Integration")}}},
      {wxS("Hi&story"),
       {{kIdHistory, wxS("&History...")},
        {kIdRestoreFromHistory, wxS("&Restore from History...")},
        {kIdChangeHeatmap, wxS("Change &Heatmap...")},
        {kIdDiffOfDiffs, wxS("&Diff of Diffs...")},
        kSeparator,
        {kIdClearHistory, wxS("&Clear History...")}}},
      {wxS("&Help"),
       {{kIdHelp, wxS("&Help\tF1")},
        {kIdDocumentation, wxS("User &Guide")},
        {kIdGitHubToken, wxS("GitHub &Token...")},
        {kIdBugReport, wxS("Report a &Bug...")},
        kSeparator,
        {kIdAbout, wxS("&About Tarnwell")}}},
  };
  // Returns a reference to the static, so callers loop over it without copying.
  return menus;
}

// Walks a menu depth first and disables each entry that is not a separator and whose id the bound
// predicate rejects. It only ever disables: bound entries keep whatever state they had. Items that
// open a submenu are descended into rather than tested, so such an item stays enabled even if
// every entry under it gets disabled.
void DisableUnboundEntries(wxMenu* menu, const std::function<bool(int)>& bound) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    // Handles nested menus, although BuildMenuBar appends only plain, check and separator entries.
    if (item->IsSubMenu()) {
      DisableUnboundEntries(item->GetSubMenu(), bound);
    } else if (!item->IsSeparator() && !bound(item->GetId())) {
      item->Enable(false);
    }
  }
}

}  // namespace

// Turns MainMenus into a wxMenuBar. Each wxMenu is handed to the bar by Append, and the bar to the
// frame by SetMenuBar, so the toolkit takes ownership of the objects created with new here.
void MainFrame::BuildMenuBar() {
  auto* bar = new wxMenuBar;
  for (const MenuSpec& spec : MainMenus()) {
    auto* menu = new wxMenu;
    for (const MenuEntry& entry : spec.entries) {
      switch (entry.kind) {
        case EntryKind::Separator:
          menu->AppendSeparator();
          break;
        case EntryKind::Check:
          // The initial check state is set elsewhere. For example, OnToggleLiveWatch unchecks
          // kIdToggleLiveWatch again when it refuses to start.
          menu->AppendCheckItem(entry.id, entry.label);
          break;
        case EntryKind::Normal:
          menu->Append(entry.id, entry.label);
          break;
      }
    }
    // Menus appear on the bar in the order of MainMenus.
    bar->Append(menu, spec.title);
  }
  SetMenuBar(bar);
}

// Disables each menu entry, button and choice whose id has no command table row for its own event
// type. Menu entries are tested against wxEVT_MENU, buttons against wxEVT_BUTTON and choices
// against wxEVT_CHOICE. The menu bar must already exist, because GetMenuBar's result is used
// directly.
void MainFrame::DisableUnboundCommands() {
  wxMenuBar* bar = GetMenuBar();
  // Menu indexes run from 0 to GetMenuCount() - 1, in the order BuildMenuBar appended the menus.
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
    DisableUnboundEntries(bar->GetMenu(i), [this](int id) { return HasCommandTableRow(wxEVT_MENU, id); });
  }
  // Only direct children of mainPanel are visited; controls placed inside nested child windows are
  // not examined.
  for (wxWindow* control : mainPanel->GetChildren()) {
    const int id = control->GetId();
    // Ids outside the range kIdCompare through kIdWatchTimer, such as ids the toolkit assigns, are
    // left alone whatever the control type.
    if (id < kIdCompare || id > kIdWatchTimer) continue;  // not one of the window's commands
    // A control inside the range that is neither a button nor a choice stays enabled, since there
    // is no event type to check it against.
    if (dynamic_cast<wxButton*>(control) != nullptr && !HasCommandTableRow(wxEVT_BUTTON, id)) control->Disable();
    if (dynamic_cast<wxChoice*>(control) != nullptr && !HasCommandTableRow(wxEVT_CHOICE, id)) control->Disable();
  }
}

}  // namespace Tarnwell
