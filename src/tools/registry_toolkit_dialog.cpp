/*
 * Builds the registry toolkit dialog: a four-page notebook for snapshots, comparison, hive backup
 * and the before/after installer monitor, with a Close button below it. The constructors either
 * borrow a RegistryBackend or own one; the default is a RegFileHive on the active registry prefix.
 * A static event table routes each button id to its On handler. RefreshSnapshotList rebuilds the
 * list and both choices from the snapshots vector after each change. ShowDiff draws a diff as a
 * tree of keys, and OnTreeSelChanged fills the value list when a key in that tree is selected.
 */
#include "tools/registry_toolkit_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wrapsizer.h>

#include <ctime>
#include <map>

#include "platform/gui/text_edge.h"
#include "platform/local_time.h"
#include "platform/reg_file_hive.h"
#include "platform/registry_prefix.h"

namespace Tarnwell {
namespace {

// Button ids matched by the event table below; kCompareTreeId is the id of the Compare page's
// tree.
enum : int {
  kTakeSnapshotId = 8999,
  kDeleteSnapshotId = 9000,
  kCompareId = 9001,
  kCompareTreeId = 9002,
  kBackupHiveId = 9004,
  kRestoreHiveId = 9005,
  kExportSnapshotRegId = 9006,
  kSnapshotBeforeId = 9007,
  kLoadBeforeId = 9008,
  kSaveBeforeId = 9009,
  kSnapshotAfterId = 9010,
  kLoadAfterId = 9011,
  kSaveAfterId = 9012,
  kShowChangesId = 9013,
  kExportChangesId = 9014,
  kSaveSnapshotId = 9015,
};

// Added, deleted and modified entries use the same three colours in the tree and in the value
// list.
const wxColour kAddedColour(0, 128, 0);
const wxColour kDeletedColour(180, 0, 0);
const wxColour kModifiedColour(180, 100, 0);

wxListCtrl* NewReportList(wxWindow* parent, long extraStyle) {
  return new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxBORDER_SUNKEN | extraStyle);
}

// A row of buttons that wraps onto a further line when the window is too narrow for all.
wxSizer* ButtonRow(wxWindow* parent, const std::vector<std::pair<int, const char*>>& buttons,
                      const std::vector<int>& gaps, std::vector<wxButton*>* made = nullptr) {
  auto* row = new wxWrapSizer(wxHORIZONTAL);
  for (size_t i = 0; i < buttons.size(); ++i) {
    auto* button = new wxButton(parent, buttons[i].first, ToWx(buttons[i].second));
    // gaps[i] is the space to the right of button i. Buttons beyond the gaps vector get no gap, so
    // the last button sits flush.
    row->Add(button, 0, wxRIGHT, i < gaps.size() ? gaps[i] : 0);
    // The buttons are handed back in the order given, for callers that must keep them.
    if (made != nullptr) made->push_back(button);
  }
  return row;
}

// A tree beside a value list, split 350 pixels from the left.
wxSplitterWindow* ChangeSplitter(wxWindow* parent, int treeId, wxTreeCtrl*& tree, wxListCtrl*& list) {
  // wxSP_LIVE_UPDATE redraws both panes while the sash is dragged.
  auto* splitter = new wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
  tree = new wxTreeCtrl(splitter, treeId, wxDefaultPosition, wxDefaultSize,
                        wxTR_DEFAULT_STYLE | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_SUNKEN);
  list = NewReportList(splitter, 0);
  list->AppendColumn(wxS("Value Name"), wxLIST_FORMAT_LEFT, 200);
  list->AppendColumn(wxS("Change"), wxLIST_FORMAT_LEFT, 80);
  list->AppendColumn(wxS("Before"), wxLIST_FORMAT_LEFT, 200);
  list->AppendColumn(wxS("After"), wxLIST_FORMAT_LEFT, 200);
  // The tree sits on the left and the value list on the right.
  splitter->SplitVertically(tree, list, 350);
  return splitter;
}

std::string LastPathComponent(const std::string& path) {
  // Registry paths are split at backslashes, so the tree shows a key's own name; a path without a
  // backslash is shown whole.
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(RegistryToolkitDialog, wxDialog)
  EVT_BUTTON(kTakeSnapshotId, RegistryToolkitDialog::OnTakeSnapshot)
  EVT_BUTTON(kDeleteSnapshotId, RegistryToolkitDialog::OnDeleteSnapshot)
  EVT_BUTTON(kCompareId, RegistryToolkitDialog::OnCompareSnapshots)
  EVT_BUTTON(kBackupHiveId, RegistryToolkitDialog::OnBackupHive)
  EVT_BUTTON(kRestoreHiveId, RegistryToolkitDialog::OnRestoreHive)
  EVT_BUTTON(kExportSnapshotRegId, RegistryToolkitDialog::OnExportSnapshotReg)
  EVT_BUTTON(kSnapshotBeforeId, RegistryToolkitDialog::OnSnapshotBefore)
  EVT_BUTTON(kLoadBeforeId, RegistryToolkitDialog::OnLoadBefore)
  EVT_BUTTON(kSaveBeforeId, RegistryToolkitDialog::OnSaveBefore)
  EVT_BUTTON(kSnapshotAfterId, RegistryToolkitDialog::OnSnapshotAfter)
  EVT_BUTTON(kLoadAfterId, RegistryToolkitDialog::OnLoadAfter)
  EVT_BUTTON(kSaveAfterId, RegistryToolkitDialog::OnSaveAfter)
  EVT_BUTTON(kShowChangesId, RegistryToolkitDialog::OnShowChanges)
  EVT_BUTTON(kExportChangesId, RegistryToolkitDialog::OnExportChanges)
  EVT_BUTTON(kSaveSnapshotId, RegistryToolkitDialog::OnSaveSnapshot)
  EVT_TREE_SEL_CHANGED(wxID_ANY, RegistryToolkitDialog::OnTreeSelChanged)
wxEND_EVENT_TABLE()
// clang-format on

RegistryToolkitDialog::RegistryToolkitDialog(wxWindow* parent, RegistryBackend& backend)
    : wxDialog(parent, wxID_ANY, wxS("Registry Toolkit"), wxDefaultPosition, wxSize(900, 650),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      backend_(backend) {
  // The page order fixes the page indexes; OnShowChanges selects page 3, the Before / After page.
  notebook = new wxNotebook(this, wxID_ANY);
  notebook->AddPage(CreateSnapshotsPage(), wxS("Snapshots"));
  notebook->AddPage(CreateComparePage(), wxS("Compare"));
  notebook->AddPage(CreateBackupPage(), wxS("Backup / Restore"));
  notebook->AddPage(CreateMonitorPage(), wxS("Before / After"));

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(notebook, 1, wxEXPAND | wxALL, 6);
  auto* close = new wxButton(this, wxID_CLOSE, wxS("Close"));
  sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 6);
  SetSizer(sizer);
  // Close ends a modal loop, so the dialog is meant to be shown with ShowModal.
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); });
  SetSize(wxSize(900, 650));
  CentreOnParent();
}

RegistryToolkitDialog::RegistryToolkitDialog(wxWindow* parent)
    : RegistryToolkitDialog(parent, std::make_unique<RegFileHive>(ActiveRegistryPrefix())) {}

RegistryToolkitDialog::RegistryToolkitDialog(wxWindow* parent, std::unique_ptr<RegistryBackend> backend)
    : RegistryToolkitDialog(parent, *backend) {
  // Delegation first builds the dialog on *backend, then keeps the pointer. Moving the unique_ptr
  // does not move the object it points to, so backend_ stays valid for as long as the dialog holds
  // ownedBackend_.
  ownedBackend_ = std::move(backend);
}

RegistryToolkitDialog::~RegistryToolkitDialog() = default;

wxWindow* RegistryToolkitDialog::CreateSnapshotsPage() {
  auto* page = new wxPanel(notebook);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(page, wxID_ANY, wxS("Saved snapshots (HKCU + HKLM, depth 6):")), 0, wxALL, 6);
  // Single selection matches SelectedSnapshotRow, which takes the first selected row as the one to
  // act on.
  snapshotList = NewReportList(page, wxLC_SINGLE_SEL);
  snapshotList->AppendColumn(wxS("Label"), wxLIST_FORMAT_LEFT, 280);
  snapshotList->AppendColumn(wxS("Taken"), wxLIST_FORMAT_LEFT, 200);
  snapshotList->AppendColumn(wxS("Keys"), wxLIST_FORMAT_RIGHT, 80);
  sizer->Add(snapshotList, 1, wxEXPAND | wxALL, 6);
  sizer->Add(ButtonRow(page,
                       {{kTakeSnapshotId, "Take Snapshot"},
                        {kDeleteSnapshotId, "Delete Selected"},
                        {kSaveSnapshotId, "Save to File..."}},
                       {6, 6}),
             0, wxEXPAND | wxALL, 6);
  page->SetSizer(sizer);
  return page;
}

wxWindow* RegistryToolkitDialog::CreateComparePage() {
  auto* page = new wxPanel(notebook);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  beforeChoice = new wxChoice(page, wxID_ANY);
  afterChoice = new wxChoice(page, wxID_ANY);
  row->Add(new wxStaticText(page, wxID_ANY, wxS("Before:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  row->Add(beforeChoice, 1, wxRIGHT, 12);
  row->Add(new wxStaticText(page, wxID_ANY, wxS("After:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  row->Add(afterChoice, 1, wxRIGHT, 12);
  row->Add(new wxButton(page, kCompareId, wxS("Compare")), 0);
  sizer->Add(row, 0, wxEXPAND | wxALL, 6);
  sizer->Add(ChangeSplitter(page, kCompareTreeId, compareTree, compareList), 1, wxEXPAND | wxALL, 6);
  page->SetSizer(sizer);
  return page;
}

wxWindow* RegistryToolkitDialog::CreateBackupPage() {
  auto* page = new wxPanel(notebook);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(page, wxID_ANY, wxS("Backup or restore registry hives (.reg export or binary hive).")),
             0, wxALL, 6);
  hiveList = NewReportList(page, wxLC_SINGLE_SEL);
  hiveList->AppendColumn(wxS("Hive"), wxLIST_FORMAT_LEFT, 200);
  hiveList->AppendColumn(wxS("File"), wxLIST_FORMAT_LEFT, 400);
  hiveList->AppendColumn(wxS("Size"), wxLIST_FORMAT_RIGHT, 100);
  // Both hives get a row up front, with placeholder text in the file column and an empty size.
  for (const char* hive : {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"}) {
    const long row = hiveList->InsertItem(hiveList->GetItemCount(), ToWx(hive));
    hiveList->SetItem(row, 1, wxS("(not backed up)"));
    hiveList->SetItem(row, 2, wxString());
  }
  sizer->Add(hiveList, 1, wxEXPAND | wxALL, 6);
  sizer->Add(ButtonRow(page,
                       {{kBackupHiveId, "Backup Selected Hive (.reg)"},
                        {kRestoreHiveId, "Restore from .reg File..."},
                        {kExportSnapshotRegId, "Export Snapshot as .reg..."}},
                       {6, 6}),
             0, wxEXPAND | wxALL, 6);
  sizer->Add(new wxStaticText(page, wxID_ANY,
                              wxS("Note: Restoring merges the file into the hive. Back up the hive first.")),
             0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  page->SetSizer(sizer);
  return page;
}

wxWindow* RegistryToolkitDialog::CreateMonitorPage() {
  auto* page = new wxPanel(notebook);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(page, wxID_ANY,
                              wxS("Installer monitor: snapshot before, run installer, snapshot after, compare.")),
             0, wxALL, 6);
  // Three lines of status text, unclipped.
  monitorStatus = new wxTextCtrl(page, wxID_ANY, wxS("No snapshots taken yet."), wxDefaultPosition,
                                 wxSize(-1, 64), wxTE_MULTILINE | wxTE_READONLY | wxBORDER_SUNKEN);
  // Proportion 0 keeps the status box at its set height while the splitter below takes the extra
  // space.
  sizer->Add(monitorStatus, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  std::vector<wxButton*> buttons;
  sizer->Add(ButtonRow(page,
                       {{kSnapshotBeforeId, "1. Snapshot Before"},
                        {kLoadBeforeId, "Load Before..."},
                        {kSaveBeforeId, "Save Before..."},
                        {kSnapshotAfterId, "2. Snapshot After"},
                        {kLoadAfterId, "Load After..."},
                        {kSaveAfterId, "Save After..."},
                        {kShowChangesId, "3. Show Changes"},
                        {kExportChangesId, "Export Changes..."}},
                       {4, 4, 10, 4, 4, 10, 4}, &buttons),
             0, wxEXPAND | wxALL, 6);
  // The indexes follow the list passed above, from 2 (Save Before) to 7 (Export Changes). Snapshot
  // Before and Load Before are not kept and stay enabled.
  saveBeforeButton = buttons[2];
  snapshotAfterButton = buttons[3];
  loadAfterButton = buttons[4];
  saveAfterButton = buttons[5];
  showChangesButton = buttons[6];
  exportChangesButton = buttons[7];
  // Only the two ways to get a before snapshot start enabled; the handlers turn the other buttons
  // on step by step.
  for (size_t i = 2; i < buttons.size(); ++i) buttons[i]->Disable();
  sizer->Add(ChangeSplitter(page, wxID_ANY, monitorTree, monitorList), 1, wxEXPAND | wxALL, 6);
  page->SetSizer(sizer);
  return page;
}

void RegistryToolkitDialog::RefreshSnapshotList() {
  // Everything is rebuilt from snapshots, so list rows and choice entries always carry the
  // vector's indexes.
  snapshotList->DeleteAllItems();
  beforeChoice->Clear();
  afterChoice->Clear();
  for (size_t i = 0; i < snapshots.size(); ++i) {
    const RegistrySnapshot& snapshot = snapshots[i];
    const long row = snapshotList->InsertItem(static_cast<long>(i), ToWx(snapshot.label));
    snapshotList->SetItem(row, 1, ToWx(FormatLocalTime(snapshot.taken)));
    snapshotList->SetItem(row, 2, ToWx(std::to_string(snapshot.keys.size())));
    beforeChoice->Append(ToWx(snapshot.label));
    afterChoice->Append(ToWx(snapshot.label));
  }
  if (!snapshots.empty()) {
    // The choices reset to the first and second snapshots on every refresh, so earlier picks are
    // lost. With a single snapshot, both choices point at it.
    beforeChoice->SetSelection(0);
    afterChoice->SetSelection(snapshots.size() >= 2 ? 1 : 0);
  }
}

void RegistryToolkitDialog::ShowDiff(wxTreeCtrl* tree, wxListCtrl* list, const std::vector<RegistryDiff>& changes) {
  tree->DeleteAllItems();
  list->DeleteAllItems();
  // An empty diff shows only a root that says so, with no group items.
  if (changes.empty()) {
    tree->AddRoot(wxS("No differences found"));
    return;
  }
  const wxTreeItemId root = tree->AddRoot(ToWx("Changes (" + std::to_string(changes.size()) + ")"));
  const wxTreeItemId added = tree->AppendItem(root, wxS("Added Keys"));
  const wxTreeItemId deleted = tree->AppendItem(root, wxS("Deleted Keys"));
  const wxTreeItemId modified = tree->AppendItem(root, wxS("Modified Keys"));
  // A std::map lists each key with value changes once, sorted by path, however many of its values
  // changed.
  std::map<std::string, bool> valueKeys;
  size_t addedCount = 0, deletedCount = 0;
  auto addKey = [tree](const wxTreeItemId& group, const std::string& path, const wxColour& colour) {
    // Each key item carries its full path in RegKeyItemData, which OnTreeSelChanged matches
    // against the diff. The tree deletes this data along with the item.
    const wxTreeItemId item = tree->AppendItem(group, ToWx(LastPathComponent(path)), -1, -1, new RegKeyItemData(path));
    tree->SetItemTextColour(item, colour);
  };
  for (const RegistryDiff& change : changes) {
    switch (change.kind) {
      case RegistryDiffKind::KeyAdded: addKey(added, change.keyPath, kAddedColour); ++addedCount; break;
      case RegistryDiffKind::KeyDeleted: addKey(deleted, change.keyPath, kDeletedColour); ++deletedCount; break;
      case RegistryDiffKind::ValueAdded:
      case RegistryDiffKind::ValueDeleted:
      case RegistryDiffKind::ValueModified: valueKeys[change.keyPath] = true; break;
      // Key-modified entries add nothing to the tree.
      case RegistryDiffKind::KeyModified: break;
    }
  }
  // Modified keys are added after the loop, one item per key, in path order.
  for (const auto& entry : valueKeys) addKey(modified, entry.first, kModifiedColour);
  tree->SetItemText(added, ToWx("Added Keys (" + std::to_string(addedCount) + ")"));
  tree->SetItemText(deleted, ToWx("Deleted Keys (" + std::to_string(deletedCount) + ")"));
  tree->SetItemText(modified, ToWx("Modified Keys (" + std::to_string(valueKeys.size()) + ")"));
  for (const wxTreeItemId& item : {root, added, deleted, modified}) tree->Expand(item);
}

void RegistryToolkitDialog::OnTreeSelChanged(wxTreeEvent& event) {
  wxListCtrl* list = nullptr;
  const std::vector<RegistryDiff>* changes = nullptr;
  // Both trees share this handler. The event's source picks which list and diff to use, and a
  // selection in any other tree is ignored.
  if (event.GetEventObject() == compareTree) {
    list = compareList;
    changes = &compareDiff;
  } else if (event.GetEventObject() == monitorTree) {
    list = monitorList;
    changes = &monitorDiff;
  } else {
    return;
  }
  // The value list is cleared first, so selecting the root or a group leaves it empty.
  list->DeleteAllItems();
  auto* tree = static_cast<wxTreeCtrl*>(event.GetEventObject());
  if (!event.GetItem().IsOk()) return;
  // Root and group items carry no RegKeyItemData, so the cast gives null for them and nothing is
  // listed.
  const auto* data = dynamic_cast<RegKeyItemData*>(tree->GetItemData(event.GetItem()));
  if (data == nullptr) return;
  // Every diff entry for the chosen key is scanned. Value changes each add a row, and key-level
  // entries are skipped by the default case.
  for (const RegistryDiff& change : *changes) {
    if (change.keyPath != data->keyPath) continue;
    const char* text = nullptr;
    wxColour colour;
    switch (change.kind) {
      case RegistryDiffKind::ValueAdded: text = "Added"; colour = kAddedColour; break;
      case RegistryDiffKind::ValueDeleted: text = "Deleted"; colour = kDeletedColour; break;
      case RegistryDiffKind::ValueModified: text = "Changed"; colour = kModifiedColour; break;
      default: continue;
    }
    const long row = list->InsertItem(list->GetItemCount(), ToWx(change.valueName));
    list->SetItem(row, 1, ToWx(text));
    list->SetItem(row, 2, ToWx(change.before));
    list->SetItem(row, 3, ToWx(change.after));
    list->SetItemTextColour(row, colour);
  }
}

}  // namespace Tarnwell
