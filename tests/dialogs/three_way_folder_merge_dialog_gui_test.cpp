// The three-way folder merge window over real folders: what it shows when it opens, the
// conflict navigation, the per-item buttons, the file merge and the apply step's messages.
#include "dialogs/three_way_folder_merge_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/labelled_control.h"
#include "dialogs/three_way_merge_list.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::Pump;
using GuiTest::SaveScreenshot;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// The window over three trees of a temp folder, shown without a modal loop, and its controls
// as a user finds them.
class FolderMergeWindowTest : public ::testing::Test {
 protected:
  // The window is shown modeless, so the fixture destroys it. Destroy is deferred, and the pump
  // lets the deletion happen.
  void TearDown() override {
    if (dialog != nullptr) dialog->Destroy();
    Pump();
  }

  // Writes text at dir/tree/path.
  void Put(const std::string& tree, const std::string& path, const std::string& text) const {
    WriteFile(dir / (tree + "/" + path), text);
  }
  // Three conflicts between files that merge by themselves:
  // rows 0 "added.txt", 1 "c1.txt", 2 "c2.txt", 3 "c3.txt", 4 "same.txt", 5 "theirs-only.txt".
  void PutConflicts() const {
    Put("ours", "added.txt", "new\n");
    for (const char* path : {"c1.txt", "c2.txt", "c3.txt"}) {
      Put("base", path, "a\nbase\nc\n");
      Put("ours", path, "a\nours\nc\n");
      Put("theirs", path, "a\ntheirs\nc\n");
    }
    // Identical in all three trees, so it resolves to Use BASE with no conflict.
    for (const char* tree : {"base", "ours", "theirs"}) Put(tree, "same.txt", "same\n");
    Put("theirs", "theirs-only.txt", "t\n");
  }

  void Open() {
    // The trees are labelled BASE, OURS and THEIRS, and those labels appear in the header,
    // statuses and resolutions.
    dialog = new ThreeWayFolderMergeDialog(nullptr, dir / "base", dir / "ours", dir / "theirs", "BASE", "OURS",
                                           "THEIRS");
    dialog->Show();
    Pump();
  }

  // The texts in creation order: header, summary, navigation, detail title, detail status,
  // "Resolution:", "Output directory:", the output folder.
  std::string Text(size_t index) const { return FromWx(ChildrenOf<wxStaticText>(dialog).at(index)->GetLabel()); }
  std::string Summary() const { return Text(1); }
  std::string Navigation() const { return Text(2); }
  std::string DetailTitle() const { return Text(3); }
  std::string DetailStatus() const { return Text(4); }
  // wxDynamicCast gives null when the window with that id is not a button.
  wxButton* Button(int id) const { return wxDynamicCast(dialog->FindWindow(id), wxButton); }
  bool Enabled(int id) const { return Button(id)->IsEnabled(); }
  void Press(int id) const {
    SendButton(Button(id));
    Pump();
  }
  ThreeWayMergeList* List() const { return ChildrenOf<ThreeWayMergeList>(dialog).at(0); }
  // Columns 0 to 2 are path, status and resolution.
  std::vector<std::string> RowTexts(long row) const {
    std::vector<std::string> texts;
    for (int column = 0; column < 3; ++column) texts.push_back(FromWx(List()->GetItemText(row, column)));
    return texts;
  }
  // -1 when no row is selected.
  long Selected() const { return List()->GetFirstSelected(); }
  // Select and Focus, then pump, so the dialog's selection handler fills the detail area before
  // the checks.
  void SelectRow(long row) const {
    List()->Select(row);
    List()->Focus(row);
    Pump();
  }

  ScopedTempDir dir;
  // nullptr until Open, so TearDown then has nothing to destroy.
  ThreeWayFolderMergeDialog* dialog = nullptr;
};

TEST_F(FolderMergeWindowTest, OpensWithTheItemsResolvedAndNothingSelected) {
  PutConflicts();
  Open();
  EXPECT_EQ(FromWx(dialog->GetTitle()), "Three-Way Folder Merge");
  EXPECT_GE(dialog->GetSize().GetWidth(), dialog->FromDIP(900));
  EXPECT_GE(dialog->GetSize().GetHeight(), dialog->FromDIP(600));
  EXPECT_EQ(Text(0), "BASE: " + dir / "base" + "   |   OURS: " + dir / "ours" + "   |   THEIRS: " + dir / "theirs");
  // Six items, of which three are conflicts, all still unresolved.
  EXPECT_EQ(Summary(), "6 files  |  3 conflict(s)  |  3 unresolved  |  0 auto-merged");
  // Position 0 means no conflict is current, so Prev is disabled and Next is enabled.
  EXPECT_EQ(Navigation(), "Conflict 0 of 3");
  EXPECT_FALSE(Enabled(kIdMergePrevConflict));
  EXPECT_TRUE(Enabled(kIdMergeNextConflict));
  EXPECT_EQ(Text(7), "(not set)");

  ASSERT_EQ(List()->GetItemCount(), 6);
  EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"added.txt", "Added in OURS", "Use OURS"}));
  EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"c1.txt", "Conflict", "(unresolved)"}));
  EXPECT_EQ(RowTexts(4), (std::vector<std::string>{"same.txt", "Identical", "Use BASE"}));
  EXPECT_EQ(RowTexts(5), (std::vector<std::string>{"theirs-only.txt", "Added in THEIRS", "Use THEIRS"}));
  // Conflict rows and THEIRS-only rows each get their own background.
  EXPECT_EQ(List()->OnGetItemAttr(1)->GetBackgroundColour(), wxColour(255, 210, 210));
  EXPECT_EQ(List()->OnGetItemAttr(5)->GetBackgroundColour(), wxColour(255, 240, 220));
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(DetailTitle(), "");
  EXPECT_EQ(DetailStatus(), "");
  // With nothing selected, every per-item button is disabled.
  for (int id : {kIdMergeUseOurs, kIdMergeUseTheirs, kIdMergeUseBase, kIdMergeSkip, kIdMergeOpenFileMerge})
    EXPECT_FALSE(Enabled(id)) << id;
  SaveScreenshot(dialog, "folder_merge_opened");

  // Auto-Resolve right after opening changes nothing and leaves nothing selected.
  Press(kIdMergeAutoResolve);
  EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"added.txt", "Added in OURS", "Use OURS"}));
  // Unlike at opening, the detail title now reads "(nothing selected)".
  EXPECT_EQ(DetailTitle(), "(nothing selected)");
  EXPECT_EQ(Selected(), -1);
}

TEST_F(FolderMergeWindowTest, WalksAndResolvesTheConflicts) {
  PutConflicts();
  Open();
  // Next moves from position 0 to the first conflict, row 1. Prev stays disabled at the first
  // conflict.
  Press(kIdMergeNextConflict);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Navigation(), "Conflict 1 of 3");
  EXPECT_FALSE(Enabled(kIdMergePrevConflict));
  EXPECT_EQ(DetailTitle(), "c1.txt");
  EXPECT_EQ(DetailStatus(), "Conflict   Resolution: (unresolved)");
  for (int id : {kIdMergeUseOurs, kIdMergeUseTheirs, kIdMergeUseBase, kIdMergeSkip, kIdMergeOpenFileMerge})
    EXPECT_TRUE(Enabled(id)) << id;
  SaveScreenshot(dialog, "folder_merge_conflict");

  // Resolving moves on to the next unresolved conflict after the current one.
  Press(kIdMergeUseTheirs);
  // The resolution is written in, the selection moves from row 1 to row 2, and the unresolved
  // count drops from 3 to 2.
  EXPECT_EQ(RowTexts(1)[2], "Use THEIRS");
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Navigation(), "Conflict 2 of 3");
  EXPECT_EQ(Summary(), "6 files  |  3 conflict(s)  |  2 unresolved  |  0 auto-merged");

  // A row that is no conflict shows its detail and leaves the position where it was.
  SelectRow(5);
  // Selecting a non-conflict row does not move the conflict position.
  EXPECT_EQ(Navigation(), "Conflict 2 of 3");
  EXPECT_EQ(DetailTitle(), "theirs-only.txt");
  EXPECT_EQ(DetailStatus(), "Added in THEIRS   Resolution: Use THEIRS");
  // For a file added only in THEIRS, Use OURS, Use BASE and the file merge are disabled.
  EXPECT_FALSE(Enabled(kIdMergeUseOurs));
  EXPECT_FALSE(Enabled(kIdMergeUseBase));
  EXPECT_TRUE(Enabled(kIdMergeUseTheirs));
  EXPECT_FALSE(Enabled(kIdMergeOpenFileMerge));
  Press(kIdMergeSkip);  // goes on to the next unresolved conflict after position 2
  EXPECT_EQ(RowTexts(5)[2], "Skip");
  // Position 3 is the last conflict, so Next is disabled.
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(Navigation(), "Conflict 3 of 3");
  EXPECT_FALSE(Enabled(kIdMergeNextConflict));
  EXPECT_TRUE(Enabled(kIdMergePrevConflict));

  // The last conflict resolved: none follows, the selection stays.
  Press(kIdMergeUseOurs);
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(RowTexts(3)[2], "Use OURS");
  Press(kIdMergeNextConflict);  // no wrap-around
  EXPECT_EQ(Navigation(), "Conflict 3 of 3");
  Press(kIdMergePrevConflict);
  // Prev moves by position, whether or not a conflict is resolved. c2 is still unresolved, so one
  // remains.
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Navigation(), "Conflict 2 of 3");
  EXPECT_EQ(Summary(), "6 files  |  3 conflict(s)  |  1 unresolved  |  0 auto-merged");
}

TEST_F(FolderMergeWindowTest, AnAcceptedFileMergeIsWrittenByteForByte) {
  // CRLF line endings, which the merge result must keep.
  Put("base", "notes.txt", "one\r\ntwo\r\nthree\r\n");
  Put("ours", "notes.txt", "one\r\nours\r\nthree\r\n");
  Put("theirs", "notes.txt", "one\r\ntheirs\r\nthree\r\n");
  Open();
  SelectRow(0);
  ScriptedDialogs dialogs;
  // The scripted file merge takes THEIRS and answers OK. Its title carries the file name.
  dialogs.ExpectDialog([&](wxDialog& merge) {
    EXPECT_EQ(FromWx(merge.GetTitle()), "N-Way Merge: notes.txt");
    SendButton(Labelled<wxButton>(&merge, "Use THEIRS"));
    return static_cast<int>(wxID_OK);
  });
  Press(kIdMergeOpenFileMerge);
  // The accepted merge counts as resolved but not as auto-merged.
  EXPECT_EQ(RowTexts(0)[2], "Merged");
  EXPECT_EQ(DetailStatus(), "Conflict   Resolution: Merged");
  EXPECT_EQ(Summary(), "1 files  |  1 conflict(s)  |  0 unresolved  |  0 auto-merged");
  const std::string merged = dialog->Model().items.at(0).mergedText;
  EXPECT_EQ(merged, "one\r\ntheirs\r\nthree\r\n");

  const std::string out = dir / "out";
  std::filesystem::create_directories(out);
  // The folder chooser is scripted, and the chosen path shows in the output label.
  dialogs.ExpectFolder(out);
  Press(kIdMergeBrowseOutput);
  EXPECT_EQ(Text(7), out);
  dialogs.ExpectMessage(wxID_OK, "Merge Done",
                        "Merge complete.\n\nWritten: 1\nSkipped: 0\nErrors: 0\n\nOutput: " + out);
  // Apply writes the merged text into the output folder under the item's path.
  Press(kIdMergeApply);
  EXPECT_EQ(ReadFile(out + "/notes.txt"), merged);
}

TEST_F(FolderMergeWindowTest, AFileMergeLeftOpenChangesNothing) {
  Put("base", "f", "a\n");
  Put("ours", "f", "b\n");
  Put("theirs", "f", "c\n");
  Open();
  SelectRow(0);
  ScriptedDialogs dialogs;
  // The first file merge is cancelled.
  dialogs.ExpectDialog([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
  // The merge window said OK while a conflict was still open: nothing is taken from it.
  dialogs.ExpectDialog([](wxDialog&) { return static_cast<int>(wxID_OK); });
  Press(kIdMergeOpenFileMerge);
  Press(kIdMergeOpenFileMerge);
  EXPECT_EQ(RowTexts(0)[2], "(unresolved)");
  // Neither answer stores merged text, and the conflict stays unresolved.
  EXPECT_TRUE(dialog->Model().items.at(0).mergedText.empty());
}

TEST_F(FolderMergeWindowTest, ApplyAsksBeforeSkippingConflictsAndWritesNothingOnNo) {
  Put("base", "c", "b");
  Put("ours", "c", "o");
  Put("theirs", "c", "t");
  Put("ours", "new", "n");
  Open();
  ScriptedDialogs dialogs;
  // Apply without an output folder only shows the message.
  dialogs.ExpectMessage(wxID_OK, "No Output Directory", "Please select an output directory first.");
  Press(kIdMergeApply);

  const std::string out = dir / "out";
  std::filesystem::create_directories(out);
  dialogs.ExpectFolder(out);
  Press(kIdMergeBrowseOutput);
  const std::string question = "1 conflict(s) still unresolved.\nProceed anyway (unresolved files will be skipped)?";
  // Answering No to the question writes nothing at all.
  dialogs.ExpectMessage(wxID_NO, "Unresolved Conflicts", question);
  Press(kIdMergeApply);
  EXPECT_TRUE(std::filesystem::is_empty(out));

  // After Yes, the file added in OURS is written and the conflict is skipped.
  dialogs.ExpectMessage(wxID_YES, "Unresolved Conflicts", question)
      .ExpectMessage(wxID_OK, "Merge Done", "Merge complete.\n\nWritten: 1\nSkipped: 1\nErrors: 0\n\nOutput: " + out);
  Press(kIdMergeApply);
  EXPECT_EQ(ReadFile(out + "/new"), "n");
  EXPECT_FALSE(std::filesystem::exists(out + "/c"));
  EXPECT_TRUE(dialog->IsShown());  // the window stays open
}

TEST_F(FolderMergeWindowTest, EmptyRootsAndClose) {
  Open();
  // Three missing or empty roots give an empty list, and both navigation buttons are disabled.
  EXPECT_EQ(List()->GetItemCount(), 0);
  EXPECT_EQ(Summary(), "0 files  |  0 conflict(s)  |  0 unresolved  |  0 auto-merged");
  EXPECT_EQ(Navigation(), "No conflicts");
  EXPECT_FALSE(Enabled(kIdMergePrevConflict));
  EXPECT_FALSE(Enabled(kIdMergeNextConflict));
  SaveScreenshot(dialog, "folder_merge_empty");
  SendButton(Labelled<wxButton>(dialog, "Close"));
  Pump();
  EXPECT_EQ(dialog->GetReturnCode(), 5001);
  EXPECT_FALSE(dialog->IsShown());
}

TEST_F(FolderMergeWindowTest, AnUnreadableFolderIsReportedAtOpening) {
  std::string deep = dir / "ours";
  // Levels 0 to 256 make 257 nested folders under ours. The scan stops there and reports it once,
  // as the window opens.
  for (int level = 0; level <= 256; ++level) deep += "/d";
  WriteFile(deep + "/file", "x");
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Scan Incomplete");
  Open();
  ASSERT_EQ(dialogs.SeenDialogs().size(), 1u);
  EXPECT_NE(dialogs.SeenDialogs()[0].message.find("folders nested too deep"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
