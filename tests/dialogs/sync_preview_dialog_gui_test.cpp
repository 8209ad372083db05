// The sync preview shows the plan of a real comparison, and its answer reaches the caller.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <filesystem>

#include "dialogs/model/shaped_files.h"
#include "dialogs/rule_dialog_controls.h"
#include "dialogs/sync_preview_dialog.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace Tarnwell {
namespace {

// Registers the private user-folders environment once for the whole binary; gtest takes ownership
// and deletes it, and the pointer is kept only so the call runs during static initialisation.
const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using GuiTest::ChildrenOf;
using GuiTest::RowCells;
using GuiTest::ScriptedDialogs;
using TestKit::kShapedTime;
using TestKit::ShapeFile;

// What the preview shows, read from its controls.
struct PreviewControls {
  // Reads the controls in child order: the first static text is the header and the next holds the
  // counts, then the first list, the first checkbox, and the OK button as Sync Now; dynamic_cast
  // gives null if that button is not a wxButton.
  explicit PreviewControls(wxDialog& dialog)
      : texts(ChildrenOf<wxStaticText>(&dialog)),
        list(ChildrenOf<wxListCtrl>(&dialog).at(0)),
        check(ChildrenOf<wxCheckBox>(&dialog).at(0)),
        syncNow(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))) {}

  // Every list row's cells read through RowCells, from row 0 down; an empty list gives no rows.
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (long row = 0; row < list->GetItemCount(); ++row) rows.push_back(RowCells(list, row));
    return rows;
  }

  std::vector<wxStaticText*> texts;  // the header, then the counts
  wxListCtrl* list;
  wxCheckBox* check;
  wxButton* syncNow;
};

class SyncPreviewDialogTest : public ::testing::Test {
 protected:
  // Two local sources under the temp folder; the left display name has non-ASCII letters, so the
  // header shows they reach the label unchanged.
  SyncPreviewDialogTest() : sources{SourceLocation(dir / "left"), SourceLocation(dir / "right")} {
    sources[0].displayName = "Left ünï";
    sources[1].displayName = "Right";
  }

  // Every file below the folder with its size, to show that the preview wrote nothing.
  std::vector<std::string> Listing() {
    // Every path with its size, sorted, from find run in a shell; the same listing before and
    // after shows the preview changed nothing on disk.
    return TestKit::Lines(
        TestKit::RunShell("cd " + TestKit::ShellQuote(dir.Path()) + " && find . -printf '%p %s\\n' | sort").out);
  }

  // dir is declared before sources, so it exists when the constructor builds paths from it.
  TestKit::ScopedTempDir dir;
  std::vector<SourceLocation> sources;
};

TEST_F(SyncPreviewDialogTest, ShowsThePlanOfAComparisonAndHandsBackTheOrphanChoice) {
  // The shaped files give one of each action: same.txt identical, changed.txt with differing text,
  // added.bin only on the left, old-only.log only on the right.
  ShapeFile(dir / "left/same.txt", 1023);
  ShapeFile(dir / "right/same.txt", 1023);
  ShapeFile(dir / "left/docs/changed.txt", 2048, "new text");
  ShapeFile(dir / "right/docs/changed.txt", 2048, "old text");
  // 3 << 20 bytes shows as "3.0 MB"; old-only.log's 1048575 bytes, one byte short of 1 MiB, shows
  // as "1024.0 KB"; 2048 gives "2.0 KB" and 1023 stays in bytes.
  ShapeFile(dir / "left/new/added.bin", uint64_t{3} << 20);
  ShapeFile(dir / "right/old-only.log", 1048575);
  const std::vector<ComparisonResult> rows = TestKit::CompareSources(sources);
  const std::vector<std::string> before = Listing();

  bool deleteOrphans = false;
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    EXPECT_EQ(FromWx(dialog.GetTitle()), "Sync Preview");
    EXPECT_GE(dialog.GetSize().GetWidth(), dialog.FromDIP(700));
    PreviewControls shown(dialog);
    EXPECT_EQ(FromWx(shown.texts.at(0)->GetLabel()), "Sync  Left ünï  ->  Right");
    EXPECT_TRUE(shown.texts.at(0)->GetFont().GetWeight() >= wxFONTWEIGHT_BOLD);
    EXPECT_EQ(FromWx(shown.texts.at(1)->GetLabel()),
              "Copy new: 1    Update: 1    Skip (identical): 1    Orphaned in dest: 1");
    EXPECT_EQ(GuiTest::ColumnTitles(shown.list), (std::vector<std::string>{"Action", "File", "Size", "Modified"}));
    EXPECT_EQ(shown.Rows(), (std::vector<std::vector<std::string>>{
                                {"Copy (new)", "new/added.bin", "3.0 MB", kShapedTime},
                                {"Copy (update)", "docs/changed.txt", "2.0 KB", kShapedTime},
                                {"Orphan", "old-only.log", "1024.0 KB", kShapedTime},
                                {"Skip", "same.txt", "1023 B", kShapedTime},
                            }));
    // Each action that changes the destination has its own row colour.
    EXPECT_EQ(shown.list->GetItemBackgroundColour(0), wxColour(210, 240, 210));
    EXPECT_EQ(shown.list->GetItemBackgroundColour(1), wxColour(210, 225, 255));
    EXPECT_EQ(shown.list->GetItemBackgroundColour(2), wxColour(255, 225, 215));
    EXPECT_FALSE(shown.list->GetItemBackgroundColour(3).IsOk());  // skips keep the default
    EXPECT_EQ(FromWx(shown.check->GetLabel()), "Also delete 1 orphaned file(s) from dest (not yet in source)");
    EXPECT_TRUE(shown.check->IsEnabled());
    EXPECT_FALSE(shown.check->GetValue());
    EXPECT_EQ(FromWx(shown.syncNow->GetLabel()), "Sync Now");
    EXPECT_EQ(dialog.GetDefaultItem(), shown.syncNow);

    dialog.Show();
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&dialog, "sync_preview_dialog");
    dialog.Hide();
    // Ticking the box before OK is what deleteOrphans must carry back to the caller.
    shown.check->SetValue(true);
    return wxID_OK;
  });
  // The indexes 0 and 1 pick the sources used as source and destination of the sync.
  EXPECT_TRUE(ShowSyncPreview(nullptr, rows, sources, 0, 1, deleteOrphans));
  EXPECT_TRUE(deleteOrphans);
  EXPECT_EQ(Listing(), before);
}

TEST_F(SyncPreviewDialogTest, CancelLeavesTheFlagAndSyncNowUntickedClearsIt) {
  // A plan with a single orphan and nothing to copy.
  const std::vector<SyncPlanItem> plan{{SyncAction::Orphan, "o.txt", "", dir / "right/o.txt"}};
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& dialog) {
    PreviewControls shown(dialog);
    EXPECT_EQ(FromWx(shown.syncNow->GetLabel()), "Sync Now");  // orphans alone keep the label
    EXPECT_TRUE(shown.check->IsEnabled());
    shown.check->SetValue(true);
    return wxID_CANCEL;
  });
  bool deleteOrphans = false;
  // Cancel returns false and leaves the flag false even though the box was ticked.
  EXPECT_FALSE(ShowSyncPreview(nullptr, plan, "a", "b", deleteOrphans));
  EXPECT_FALSE(deleteOrphans);

  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });
  deleteOrphans = true;
  // OK with the box unticked writes false back, clearing a flag that came in true.
  EXPECT_TRUE(ShowSyncPreview(nullptr, plan, "a", "b", deleteOrphans));
  EXPECT_FALSE(deleteOrphans);
}

TEST_F(SyncPreviewDialogTest, APlanOfSkipsOnlyHasNothingToSync) {
  // The finished-plan entry point shows exactly the steps it is given, in list order.
  const std::vector<SyncPlanItem> plan{
      {SyncAction::Skip, "same.txt", "", ""},
      {SyncAction::Skip, "../up.txt", dir / "left/up.txt", "", SyncSkipReason::UnsafePath},
  };
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& dialog) {
    PreviewControls shown(dialog);
    EXPECT_EQ(FromWx(shown.texts.at(0)->GetLabel()), "Sync  here  ->  there");
    EXPECT_EQ(FromWx(shown.texts.at(1)->GetLabel()),
              "Copy new: 0    Update: 0    Skip (identical): 2    Orphaned in dest: 0");
    EXPECT_EQ(shown.Rows(), (std::vector<std::vector<std::string>>{{"Skip", "same.txt", "", ""},
                                                                   {"Skip (unsafe path)", "../up.txt", "", ""}}));
    EXPECT_EQ(FromWx(shown.check->GetLabel()), "Also delete 0 orphaned file(s) from dest (not yet in source)");
    // With no orphans the box is disabled; the button reads "Nothing to sync" yet stays enabled
    // and default, so OK still closes the dialog and returns true.
    EXPECT_FALSE(shown.check->IsEnabled());
    EXPECT_EQ(FromWx(shown.syncNow->GetLabel()), "Nothing to sync");
    EXPECT_TRUE(shown.syncNow->IsEnabled());
    EXPECT_EQ(dialog.GetDefaultItem(), shown.syncNow);
    return wxID_OK;
  });
  bool deleteOrphans = false;
  EXPECT_TRUE(ShowSyncPreview(nullptr, plan, "here", "there", deleteOrphans));
}

TEST_F(SyncPreviewDialogTest, APlanOfAHundredThousandFilesIsAVirtualListOfEveryRow) {
  // Filling a plain list row by row took seconds for such a plan; the list reads its rows.
  std::vector<SyncPlanItem> plan;
  // Even i give CopyNew and odd i give Skip, 50000 of each; the update appended after them makes
  // 100001 items.
  for (int i = 0; i < 100000; ++i)
    plan.push_back({i % 2 ? SyncAction::Skip : SyncAction::CopyNew, "dir/file_" + std::to_string(i) + ".txt", "", ""});
  const std::string longName = "a folder with a long name/and a file with a longer name still, ünïcode too.txt";
  plan.push_back({SyncAction::CopyUpdate, longName, "", ""});
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) -> int {
    PreviewControls shown(dialog);
    EXPECT_TRUE(shown.list->HasFlag(wxLC_VIRTUAL));
    EXPECT_EQ(shown.list->GetItemCount(), 100001);
    // Returns early when the count is wrong, so the row reads below cannot run past the end.
    if (shown.list->GetItemCount() != 100001) return wxID_CANCEL;
    EXPECT_EQ(RowCells(shown.list, 0), (std::vector<std::string>{"Copy (new)", "dir/file_0.txt", "", ""}));
    // Row 50000 is the update, not file_50000: the shown rows are grouped by action, the 50000
    // copies at rows 0 to 49999, then the update, then the 50000 skips, ending with file_99999 at
    // row 100000.
    EXPECT_EQ(RowCells(shown.list, 50000), (std::vector<std::string>{"Copy (update)", longName, "", ""}));
    EXPECT_EQ(RowCells(shown.list, 100000), (std::vector<std::string>{"Skip", "dir/file_99999.txt", "", ""}));
    EXPECT_EQ(shown.list->GetItemBackgroundColour(50000), wxColour(210, 225, 255));
    EXPECT_FALSE(shown.list->GetItemBackgroundColour(100000).IsOk());
    // The file column must be wider than the long name measured in the list's font.
    EXPECT_GT(shown.list->GetColumnWidth(1), shown.list->GetTextExtent(ToWx(longName)).GetWidth());
    return wxID_CANCEL;
  });
  bool deleteOrphans = false;
  EXPECT_FALSE(ShowSyncPreview(nullptr, plan, "a", "b", deleteOrphans));
}

TEST_F(SyncPreviewDialogTest, ALongHeaderIsShownWhole) {
  // Folder paths as display names. The bold header used to be measured in the plain font
  // before the dialog was shown, and the dialog came out too narrow for it.
  const struct {
    std::string source, dest;
    // How many line breaks the header must contain: 0 when it fits on one line, 1 when it breaks
    // after the arrow.
    int lineBreaks;
  } cases[] = {
      {"/tmp/twl_guitest.KY11eZ/tmp/twl_test_sV5mgv/b", "/tmp/twl_guitest.KY11eZ/tmp/twl_test_sV5mgv/a", 0},
      {"/home/someone/projects/a-rather-long-folder-name/release-2024-candidate-one",
       "/media/backup-disk/mirrors/a-rather-long-folder-name/release-2024-candidate-one", 1},  // after the arrow
  };
  for (const auto& c : cases) {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([&](wxDialog& dialog) {
      wxStaticText* header = PreviewControls(dialog).texts.at(0);
      // Measurements are taken only after Show and Pump, once the bold font and the layout are
      // final.
      dialog.Show();
      GuiTest::Pump();
      int needed = 0;
      // The widest line of the header is the width it needs: the label must be at least that wide,
      // fit in the client area from its x position, and the dialog must be no wider than the
      // display.
      for (const wxString& line : wxSplit(header->GetLabel(), '\n'))
        needed = std::max(needed, header->GetTextExtent(line).GetWidth());
      EXPECT_GE(header->GetSize().GetWidth(), needed) << c.dest;
      EXPECT_LE(header->GetPosition().x + needed, dialog.GetClientSize().GetWidth()) << c.dest;
      EXPECT_LE(dialog.GetSize().GetWidth(), wxGetClientDisplayRect().GetWidth()) << c.dest;
      EXPECT_EQ(header->GetLabel().Freq('\n'), c.lineBreaks) << c.dest;
      GuiTest::SaveScreenshot(&dialog, "sync_preview_long_names_" + std::to_string(c.lineBreaks));
      dialog.Hide();
      return wxID_CANCEL;
    });
    bool deleteOrphans = false;
    // The return value is ignored here; only the header layout is checked.
    ShowSyncPreview(nullptr, {{SyncAction::CopyNew, "x.txt", "", ""}}, c.source, c.dest, deleteOrphans);
  }
}

}  // namespace
}  // namespace Tarnwell
