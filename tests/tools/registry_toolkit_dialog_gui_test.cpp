// The registry toolkit under Xvfb over a registry in memory: the installer monitor's button
// states step by step, snapshot labels and deletions, comparisons shown in the trees and
// value lists, file dialogs answered by script, and one screenshot per page.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <map>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/atomic_file.h"
#include "platform/gui/text_edge.h"
#include "platform/memory_registry.h"
#include "support/test_support.h"
#include "tools/model/registry_snapshot_file.h"
#include "tools/registry_toolkit_dialog.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using TestKit::ScopedTempDir;

constexpr auto kUser = RegistryRootKey::kCurrentUser;
constexpr auto kMachine = RegistryRootKey::kLocalMachine;

// The monitor buttons whose state changes: 2. Snapshot After, Load After..., Save Before...,
// Save After..., 3. Show Changes, Export Changes...
constexpr int kMonitorIds[] = {9010, 9011, 9009, 9012, 9013, 9014};

struct Toolkit {
  // One value is placed under each root before the dialog opens, so every scan has these keys to
  // capture.
  Toolkit() {
    registry.SetValue(kUser, "Software\\App", "Version", kRegSz, "1.0");
    registry.SetValue(kMachine, "Software\\Vendor", "", kRegSz, "vendor");
    dialog = new RegistryToolkitDialog(nullptr, registry);
    dialog->Show();
    // The controls are found by creation order: four lists, then the compare and monitor trees,
    // then the before and after choices.
    const auto lists = ChildrenOf<wxListCtrl>(dialog);
    snapshotList = lists.at(0);
    compareList = lists.at(1);
    hiveList = lists.at(2);
    monitorList = lists.at(3);
    const auto trees = ChildrenOf<wxTreeCtrl>(dialog);
    compareTree = trees.at(0);
    monitorTree = trees.at(1);
    const auto choices = ChildrenOf<wxChoice>(dialog);
    beforeChoice = choices.at(0);
    afterChoice = choices.at(1);
    // Of the multi-line text controls, the last one found becomes the status box.
    for (wxTextCtrl* text : ChildrenOf<wxTextCtrl>(dialog))
      if (text->IsMultiLine()) status = text;
    notebook = ChildrenOf<wxNotebook>(dialog).at(0);
  }
  ~Toolkit() { dialog->Destroy(); }

  void Press(int id) { GuiTest::SendButton(dialog->FindWindow(id)); }
  // Presses a button whose scan shows a progress window titled title.
  void Scan(ScriptedDialogs& dialogs, int id, const std::string& title) {
    // The expectation must be queued before the press, because the progress window opens during
    // it. The checker fails the test if the title differs, then closes the window with OK.
    dialogs.ExpectDialog([title](wxDialog& window) {
      EXPECT_EQ(FromWx(window.GetTitle()), title);
      return wxID_OK;
    });
    Press(id);
  }
  // "Take Snapshot", answering its progress window and its message (checked when given).
  void TakeSnapshot(ScriptedDialogs& dialogs, const std::string& message = {}) {
    // The progress window is queued before the message, because that is the order they appear in.
    dialogs.ExpectDialog([](wxDialog& window) {
      EXPECT_EQ(FromWx(window.GetTitle()), "Registry Snapshot");
      return wxID_OK;
    });
    dialogs.ExpectMessage(wxID_OK, "Snapshot Complete", message);
    Press(8999);
  }
  // "1" for enabled, "0" for disabled, in kMonitorIds order.
  std::string MonitorStates() const {
    std::string states;
    for (int id : kMonitorIds) states += dialog->FindWindow(id)->IsEnabled() ? '1' : '0';
    return states;
  }
  std::vector<std::string> SnapshotLabels() const {
    std::vector<std::string> labels;
    for (long row = 0; row < snapshotList->GetItemCount(); ++row) labels.push_back(FromWx(snapshotList->GetItemText(row)));
    return labels;
  }
  // The tree's items below item, indented by depth.
  static std::string TreeText(wxTreeCtrl* tree) {
    std::string text;
    std::function<void(const wxTreeItemId&, int)> walk = [&](const wxTreeItemId& item, int depth) {
      text += std::string(depth * 2, ' ') + FromWx(tree->GetItemText(item)) + "\n";
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        walk(child, depth + 1);
    };
    if (tree->GetRootItem().IsOk()) walk(tree->GetRootItem(), 0);
    return text;
  }
  // The search is depth first, with the parent checked before its children, and returns the first
  // item whose text matches. It gives an invalid id when nothing matches, which callers test with
  // IsOk.
  static wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& from, const std::string& text) {
    if (FromWx(tree->GetItemText(from)) == text) return from;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(from, cookie); child.IsOk(); child = tree->GetNextChild(from, cookie)) {
      const wxTreeItemId found = FindItem(tree, child, text);
      if (found.IsOk()) return found;
    }
    return {};
  }
  // Columns are joined with "|", so a changed value reads like "Version|Changed|1.0|2.0".
  static std::vector<std::string> Rows(wxListCtrl* list) {
    std::vector<std::string> rows;
    for (long row = 0; row < list->GetItemCount(); ++row) {
      std::string line;
      for (int column = 0; column < list->GetColumnCount(); ++column)
        line += (column ? "|" : "") + FromWx(list->GetItemText(row, column));
      rows.push_back(line);
    }
    return rows;
  }

  MemoryRegistry registry;
  RegistryToolkitDialog* dialog = nullptr;
  wxListCtrl* snapshotList = nullptr;
  wxListCtrl* compareList = nullptr;
  wxListCtrl* hiveList = nullptr;
  wxListCtrl* monitorList = nullptr;
  wxTreeCtrl* compareTree = nullptr;
  wxTreeCtrl* monitorTree = nullptr;
  wxChoice* beforeChoice = nullptr;
  wxChoice* afterChoice = nullptr;
  wxTextCtrl* status = nullptr;
  wxNotebook* notebook = nullptr;
};

TEST(RegistryToolkitDialogTest, OpensWithItsPagesAndOnlyTheFirstMonitorButtons) {
  Toolkit toolkit;
  EXPECT_EQ(FromWx(toolkit.dialog->GetTitle()), "Registry Toolkit");
  ASSERT_EQ(toolkit.notebook->GetPageCount(), 4u);
  EXPECT_EQ(FromWx(toolkit.notebook->GetPageText(3)), "Before / After");
  // All six state-changing monitor buttons start disabled, while the two first-step buttons, 9007
  // and 9008, start enabled.
  EXPECT_EQ(toolkit.MonitorStates(), "000000");
  EXPECT_TRUE(toolkit.dialog->FindWindow(9007)->IsEnabled());
  EXPECT_TRUE(toolkit.dialog->FindWindow(9008)->IsEnabled());
  EXPECT_EQ(FromWx(toolkit.status->GetValue()), "No snapshots taken yet.");
  EXPECT_EQ(Toolkit::Rows(toolkit.hiveList),
            (std::vector<std::string>{"HKEY_CURRENT_USER|(not backed up)|", "HKEY_LOCAL_MACHINE|(not backed up)|"}));
  EXPECT_EQ(toolkit.snapshotList->GetItemCount(), 0);
  EXPECT_EQ(toolkit.beforeChoice->GetSelection(), wxNOT_FOUND);
}

TEST(RegistryToolkitDialogTest, MonitorButtonStatesFollowTheTableRowByRow) {
  ScopedTempDir dir;
  const std::string saved = dir / "before.regsnapshot";
  ScriptedDialogs dialogs;
  Toolkit toolkit;

  // After the before snapshot, Snapshot After and Save Before... turn on: "101000".
  toolkit.Scan(dialogs, 9007, "Before Snapshot");  // snapshot before taken
  EXPECT_EQ(toolkit.MonitorStates(), "101000");
  EXPECT_EQ(toolkit.SnapshotLabels().at(0).rfind("BEFORE - ", 0), 0u);
  EXPECT_NE(FromWx(toolkit.status->GetValue()).find("keys).\nNow run your installer, then click 'Snapshot After'."),
            std::string::npos);

  dialogs.ExpectSaveFile(saved);
  toolkit.Press(9009);  // save before: a real file
  RegistryKeyMap read;
  // The file written by Save Before... is read back with the same loader the application uses, and
  // holds the 6 keys the status lines report.
  ASSERT_TRUE(LoadSnapshotFile(saved, read));
  EXPECT_EQ(read.size(), 6u);

  dialogs.ExpectOpenFile(saved);
  toolkit.Press(9008);  // before loaded
  // Loading a before snapshot also enables Load After...: "111000".
  EXPECT_EQ(toolkit.MonitorStates(), "111000");
  EXPECT_EQ(toolkit.SnapshotLabels().back(), "BEFORE (loaded) - before.regsnapshot");
  EXPECT_EQ(FromWx(toolkit.status->GetValue()),
            "BEFORE loaded from file: before.regsnapshot (6 keys).\nNow click 'Snapshot After' or 'Load After...' to "
            "compare.");

  // Changing a value after the before scan gives the after scan something to differ in.
  toolkit.registry.SetValue(kUser, "Software\\App", "Version", kRegSz, "2.0");
  toolkit.Scan(dialogs, 9010, "After Snapshot");  // snapshot after taken
  // Once both sides exist, Save After... and Show Changes turn on: "111110".
  EXPECT_EQ(toolkit.MonitorStates(), "111110");
  const std::string afterStatus = FromWx(toolkit.status->GetValue());
  EXPECT_NE(afterStatus.find(" (6 keys)\nAFTER:  "), std::string::npos) << afterStatus;
  EXPECT_NE(afterStatus.find(" (6 keys)\nClick 'Show Changes' to compare."), std::string::npos) << afterStatus;

  toolkit.Press(9013);  // changes shown, not empty
  // Changes that are not empty enable Export Changes... and switch the notebook to page 3.
  EXPECT_EQ(toolkit.MonitorStates(), "111111");
  EXPECT_EQ(toolkit.notebook->GetSelection(), 3);

  dialogs.ExpectOpenFile(saved);
  toolkit.Press(9011);  // after loaded: the same as before, so no changes
  // Loading an after snapshot keeps Export enabled until Show Changes runs again.
  EXPECT_EQ(toolkit.MonitorStates(), "111111");
  EXPECT_EQ(FromWx(toolkit.status->GetValue()),
            "BEFORE: BEFORE (loaded) - before.regsnapshot (6 keys)\nAFTER:  AFTER (loaded) - before.regsnapshot (6 "
            "keys)\nClick 'Show Changes' to compare.");
  toolkit.Press(9013);  // changes shown, empty
  // Showing an empty result turns Export off again.
  EXPECT_EQ(toolkit.MonitorStates(), "111110");
  EXPECT_EQ(Toolkit::TreeText(toolkit.monitorTree), "No differences found\n");

  toolkit.Scan(dialogs, 9007, "Before Snapshot");  // a new before snapshot
  // A new before snapshot drops the after side, so Save After... and Show Changes go off:
  // "111100".
  EXPECT_EQ(toolkit.MonitorStates(), "111100");
}

// The plain snapshot taken after the After scan is the newest, and the changes are measured
// against it instead of against the After scan. The count 3 is the sum of 1 added key, 0 deleted
// keys and 2 modified keys. The new Plugins key shows up both as added and as modified.
TEST(RegistryToolkitDialogTest, ShowChangesComparesTheBeforeSnapshotWithTheNewest) {
  ScriptedDialogs dialogs;
  Toolkit toolkit;
  toolkit.Scan(dialogs, 9007, "Before Snapshot");
  toolkit.Scan(dialogs, 9010, "After Snapshot");
  toolkit.registry.SetValue(kUser, "Software\\App\\Plugins", "Count", kRegDword, std::string("\x02\0\0\0", 4));
  toolkit.registry.SetValue(kUser, "Software\\App", "Version", kRegSz, "2.0");
  toolkit.TakeSnapshot(dialogs, "Snapshot taken: 7 keys captured.");
  toolkit.Press(9013);
  EXPECT_EQ(Toolkit::TreeText(toolkit.monitorTree),
            "Changes (3)\n"
            "  Added Keys (1)\n"
            "    Plugins\n"
            "  Deleted Keys (0)\n"
            "  Modified Keys (2)\n"
            "    App\n"
            "    Plugins\n");
  // The value list stays empty until a key is chosen in the tree.
  EXPECT_EQ(toolkit.monitorList->GetItemCount(), 0);

  const wxTreeItemId app = Toolkit::FindItem(toolkit.monitorTree, toolkit.monitorTree->GetRootItem(), "App");
  toolkit.monitorTree->SelectItem(app);
  GuiTest::Pump();
  EXPECT_EQ(Toolkit::Rows(toolkit.monitorList), std::vector<std::string>{"Version|Changed|1.0|2.0"});
  // The changed row and its tree item share one colour.
  EXPECT_EQ(toolkit.monitorList->GetItemTextColour(0), wxColour(180, 100, 0));
  EXPECT_EQ(toolkit.monitorTree->GetItemTextColour(app), wxColour(180, 100, 0));
  toolkit.monitorTree->SelectItem(toolkit.monitorTree->GetRootItem());  // no key: nothing listed
  GuiTest::Pump();
  EXPECT_EQ(toolkit.monitorList->GetItemCount(), 0);

  // The export: the first filter writes CSV and gains ".csv".
  ScopedTempDir dir;
  dialogs.ExpectSaveFile(dir / "changes");
  dialogs.ExpectMessage(wxID_OK, "Export Complete", "Exported 3 changes to:\n" + (dir / "changes.csv"));
  toolkit.Press(9014);
  std::string csv;
  ASSERT_TRUE(ReadWholeFileBytes(dir / "changes.csv", csv));
  // Only the header is compared, cut at the first CRLF, which shows that rows end in CRLF.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Change Type,Key Path,Value Name,Before,After");
}

TEST(RegistryToolkitDialogTest, SnapshotListLabelsDeletionsAndComparisons) {
  ScriptedDialogs dialogs;
  Toolkit toolkit;
  // Each empty-state check queues its message before pressing Delete (9000), Save (9015), Compare
  // (9001) and Export (9006).
  dialogs.ExpectMessage(wxID_OK, "No Selection", "Select a snapshot to delete.");
  toolkit.Press(9000);
  dialogs.ExpectMessage(wxID_OK, "Save Snapshot", "Select a snapshot to save.");
  toolkit.Press(9015);
  dialogs.ExpectMessage(wxID_OK, "Need Snapshots", "Take at least two snapshots, then select before/after.");
  toolkit.Press(9001);
  dialogs.ExpectMessage(wxID_OK, "No Snapshots", "No snapshots to export.");
  toolkit.Press(9006);

  // Three plain snapshots come first, then the before scan, then one more plain one. The label
  // "Snapshot 5" shows that the numbering counts the before snapshot too.
  for (int i = 0; i < 3; ++i) {
    toolkit.TakeSnapshot(dialogs);
  }
  toolkit.Scan(dialogs, 9007, "Before Snapshot");  // the before snapshot, fourth in the list
  toolkit.TakeSnapshot(dialogs);
  const std::vector<std::string> labels = toolkit.SnapshotLabels();
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels[2].rfind("Snapshot 3 - ", 0), 0u);
  EXPECT_EQ(labels[4].rfind("Snapshot 5 - ", 0), 0u);
  // The choices default to the first and second snapshots.
  EXPECT_EQ(toolkit.beforeChoice->GetSelection(), 0);
  EXPECT_EQ(toolkit.afterChoice->GetSelection(), 1);

  toolkit.Press(9001);  // snapshot 1 against snapshot 2: the same registry
  EXPECT_EQ(Toolkit::TreeText(toolkit.compareTree), "No differences found\n");

  // Deleting an earlier snapshot keeps the before snapshot: the changes still start there.
  toolkit.snapshotList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // Removing row 0 leaves 4 labels, and the before snapshot moves to index 2.
  toolkit.Press(9000);
  EXPECT_EQ(toolkit.SnapshotLabels().size(), 4u);
  EXPECT_EQ(toolkit.SnapshotLabels()[2].rfind("BEFORE - ", 0), 0u);
  toolkit.registry.AddKey(kMachine, "Software\\New");
  toolkit.Scan(dialogs, 9010, "After Snapshot");
  toolkit.Press(9013);
  // The 28 characters are the 12 of "Changes (1)\n" plus the 16 of "  Added Keys (1)", so only the
  // totals for the one added key are compared.
  EXPECT_EQ(Toolkit::TreeText(toolkit.monitorTree).substr(0, 28), "Changes (1)\n  Added Keys (1)");

  // Deleting the before snapshot resets the monitor.
  toolkit.snapshotList->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  toolkit.Press(9000);
  // The monitor goes back to its opening state.
  EXPECT_EQ(toolkit.MonitorStates(), "000000");
  // No dialog is queued, so any message from this press would be unexpected.
  toolkit.Press(9013);  // no pair: nothing happens
}

TEST(RegistryToolkitDialogTest, ScreenshotOfEveryPage) {
  ScriptedDialogs dialogs;
  Toolkit toolkit;
  toolkit.TakeSnapshot(dialogs);
  toolkit.Scan(dialogs, 9007, "Before Snapshot");
  toolkit.registry.SetValue(kUser, "Software\\App", "Version", kRegSz, "2.0");
  toolkit.registry.SetValue(kUser, "Software\\App\\Plugins", "Count", kRegDword, std::string("\x02\0\0\0", 4));
  toolkit.Scan(dialogs, 9010, "After Snapshot");
  // Index 2 is the After scan, which comes after the first snapshot and the before scan, so the
  // compare page shows the edits.
  toolkit.afterChoice->SetSelection(2);
  toolkit.Press(9001);
  toolkit.Press(9013);
  for (wxTreeCtrl* tree : {toolkit.compareTree, toolkit.monitorTree}) {
    // Selecting App in both trees fills both value lists for the screenshots.
    tree->SelectItem(Toolkit::FindItem(tree, tree->GetRootItem(), "App"));
  }
  const char* names[] = {"registry-snapshots", "registry-compare", "registry-backup", "registry-monitor"};
  // The page index lines up with the order of the names.
  for (size_t page = 0; page < 4; ++page) {
    toolkit.notebook->SetSelection(page);
    GuiTest::Pump();
    GuiTest::SaveScreenshot(toolkit.dialog, names[page]);
  }
}

}  // namespace
}  // namespace Tarnwell
