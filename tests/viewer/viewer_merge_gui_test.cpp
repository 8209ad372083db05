// The viewer's merge pane, driven by the events a user causes: showing it, choosing a
// strategy, saving the merge and scrolling it together with the source panes.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "platform/settings_store.h"
#include "support/test_support.h"
#include "viewer/model/merge_strategy.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/pane_probes.h"
#include "viewer/viewer_dialog_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;
using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;

std::string Numbered(const std::string& tag, int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += tag + " " + std::to_string(i) + "\n";
  return text;
}

// The row of pane text whose line-number prefix is number, or -1.
int RowNumbered(wxTextCtrl* pane, int number) {
  const std::vector<std::string> rows = SplitLines(FromWx(pane->GetValue()));
  char prefix[16];
  // The prefix is the number right-aligned in five columns, then " | ": 61 becomes "   61 | ".
  // This matches a file's line number, not a row index, so alignment gaps and marker rows, whose
  // number column is blank, never match.
  std::snprintf(prefix, sizeof prefix, "%5d | ", number);
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r].rfind(prefix, 0) == 0) return static_cast<int>(r);
  return -1;
}

// The text of a pane's row after its display prefix.
std::string TextOfRow(wxTextCtrl* pane, int row) {
  const std::vector<std::string> rows = SplitLines(FromWx(pane->GetValue()));
  // A row outside the pane gives an empty string rather than failing.
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return {};
  const size_t bar = rows[row].find(" | ");
  // Everything after the first " | " is returned, so marker rows give their marker text. A row
  // without the separator comes back whole.
  return bar == std::string::npos ? rows[row] : rows[row].substr(bar + 3);
}

// Viewer windows opened at 1200 x 700.
class ViewerMergeTest : public ViewerDialogFixture {
 protected:
  // The size is set before Show, so the first layout already uses 1200 x 700.
  NWayDiffViewerDialog* Open(const std::vector<std::string>& paths, const std::string& fileName) {
    NWayDiffViewerDialog* dialog = Build(paths, fileName);
    dialog->SetSize(1200, 700);
    return Show(dialog);
  }

  static void ShowMerge(NWayDiffViewerDialog* dialog, bool shown) {
    // In wxWidgets, SetValue changes the button without emitting an event. The toggle event is
    // sent by hand, and Pump lets the dialog's handler run as if a user had clicked.
    dialog->mergeToggle->SetValue(shown);
    GuiTest::SendToggle(dialog->mergeToggle, shown);
    Pump();
  }

  static void Choose(NWayDiffViewerDialog* dialog, int choice) {
    // SetSelection emits no event either, so the choice event is sent explicitly and then pumped.
    dialog->mergeModeChoice->SetSelection(choice);
    GuiTest::SendChoice(dialog->mergeModeChoice, choice);
    Pump();
  }
};

TEST_F(ViewerMergeTest, ShowingThePaneStopsCollapsingForTheWindowAndShowsTheMerge) {
  // Collapsing is switched on in the settings before the dialog opens, so the window starts with
  // it checked.
  ASSERT_TRUE(SettingsStore::Instance().SetMany({{"DiffViewer/CollapseIdentical", "1"}}));
  NWayDiffViewerDialog* dialog =
      Open({File("1/t.txt", "a1\na2\n"), File("2/t.txt", "b1\n"), File("3/t.txt", "c1\n")}, "t.txt");
  ASSERT_TRUE(dialog->collapseIdenticalCheck->GetValue());
  // This snapshot shows that showing the merge turns collapsing off only for this window, without
  // writing the settings.
  const std::string settingsBefore = SettingsFile();

  ShowMerge(dialog, true);
  EXPECT_FALSE(dialog->options.collapseIdentical);
  EXPECT_FALSE(dialog->collapseIdenticalCheck->GetValue());
  EXPECT_EQ(SettingsFile(), settingsBefore);
  // The three sources disagree on every line, so the merge is one conflict. Its marker rows have a
  // blank number column, and the merged lines are numbered 1 to 4 across all three sources.
  EXPECT_EQ(FromWx(dialog->mergeText->GetValue()),
            "      | <<<<<<< SOURCE 1\n    1 | a1\n    2 | a2\n      | ======= SOURCE 2\n    3 | b1\n"
            "      | ======= SOURCE 3\n    4 | c1\n      | >>>>>>>\n");
  // Position 3 lies in the opening marker row, (2, 1) lies in source 1's first line, and (2, 7)
  // lies in the closing marker row. Each kind of row has its own background.
  EXPECT_EQ(BackgroundAt(dialog->mergeText, 3), wxColour(255, 180, 180));
  EXPECT_EQ(BackgroundAt(dialog->mergeText, dialog->mergeText->XYToPosition(2, 1)), wxColour(255, 220, 150));
  EXPECT_EQ(BackgroundAt(dialog->mergeText, dialog->mergeText->XYToPosition(2, 7)), wxColour(200, 225, 255));
  GuiTest::SaveScreenshot(dialog, "viewer_merge_pane");

  // Hidden and shown again: the same panel, right of every source pane.
  wxPanel* panel = dialog->mergePanel;
  // Hiding and showing again must reuse the same panel object, not build a second one.
  ShowMerge(dialog, false);
  EXPECT_FALSE(panel->IsShown());
  ShowMerge(dialog, true);
  EXPECT_EQ(dialog->mergePanel, panel);
  ASSERT_TRUE(panel->IsShown());
  for (const SourcePane& pane : dialog->sourcePanes)
    EXPECT_LT(pane.panel->GetScreenPosition().x, panel->GetScreenPosition().x);
}

TEST_F(ViewerMergeTest, StrategiesChangeTheMergeAndTheUnionIsRefusedForCode) {
  const std::string a = "x\ny\n";
  NWayDiffViewerDialog* dialog = Open({File("1/m.cpp", a), File("2/m.cpp", "x\nY\n"), File("3/m.cpp", "x\nY\n")}, "m.cpp");
  ShowMerge(dialog, true);
  // Sources 2 and 3 agree on a change of the first's line 2.
  EXPECT_EQ(FromWx(dialog->mergeText->GetValue()), "    1 | x\n    2 | Y\n");
  // The first row "    1 | x" plus its line feed takes 10 positions, so position 12 falls in the
  // second row, the line that two sources changed alike.
  EXPECT_EQ(BackgroundAt(dialog->mergeText, 12), wxColour(255, 255, 200));

  Choose(dialog, 1);  // Prefer Source 1: its line in every hunk that differs
  EXPECT_EQ(FromWx(dialog->mergeText->GetValue()), "    1 | x\n    2 | y\n");

  // The refusal message names the first source's path.
  const std::string path = dialog->filePaths[0];
  {
    // The block limits the scripted message box to the union choice alone.
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_OK, "Not Available for Code Files", UnionRefusedMessage(path));
    // Choice 5 asks for the union. For a .cpp file the dialog answers with the message box
    // instead.
    Choose(dialog, 5);
  }
  // After the refusal the choice returns to 0, and the merge is again the default one that takes
  // the agreed change.
  EXPECT_EQ(dialog->mergeModeChoice->GetSelection(), 0);
  EXPECT_EQ(FromWx(dialog->mergeText->GetValue()), "    1 | x\n    2 | Y\n");

  Choose(dialog, 6);  // Smart Structural Merge reopens the consensus
  // The prefix test checks that the agreed first line is kept and that a conflict opened by source
  // 1 follows it.
  EXPECT_EQ(FromWx(dialog->mergeText->GetValue()).rfind("    1 | x\n      | <<<<<<< SOURCE 1\n", 0), 0u);

  // A .md file is not code, so the union is allowed here.
  NWayDiffViewerDialog* notes = Open({File("1/n.md", a), File("2/n.md", "z\n"), File("3/n.md", "w\n")}, "n.md");
  ShowMerge(notes, true);
  Choose(notes, 5);
  EXPECT_EQ(notes->mergeModeChoice->GetSelection(), 5);
  // The union keeps the shared "x" once and then each other line in source order.
  EXPECT_EQ(FromWx(notes->mergeText->GetValue()), "    1 | x\n    2 | y\n    3 | z\n    4 | w\n");
}

TEST_F(ViewerMergeTest, SaveWritesTheMergeWithTheFirstSourcesLineEnds) {
  NWayDiffViewerDialog* dialog =
      Open({File("1/s.txt", "a\r\nb\r\n"), File("2/s.txt", "c\n"), File("3/s.txt", "d\n")}, "s.txt");
  ShowMerge(dialog, true);
  // The target lies in the fixture's folder.
  const std::string target = dir_ / "merged.txt";
  {
    ScriptedDialogs boxes;
    boxes.ExpectSaveFile(target);
    GuiTest::SendButton(dialog->mergeSaveButton);
    // Exactly one dialog, the save dialog, was shown, so no error box followed.
    ASSERT_EQ(boxes.SeenDialogs().size(), 1u);
    EXPECT_EQ(boxes.SeenDialogs()[0].title, "Save Merge Result");
  }
  // The display prefixes are stripped, and every line takes source 1's CRLF ending, even though
  // sources 2 and 3 end with LF.
  EXPECT_EQ(TestKit::ReadFile(target),
            "<<<<<<< SOURCE 1\r\na\r\nb\r\n======= SOURCE 2\r\nc\r\n======= SOURCE 3\r\nd\r\n>>>>>>>\r\n");

  // A folder in the chosen file's place: the rename over it fails and the folder stays.
  const std::string unwritable = dir_ / "taken.txt";
  // Writing a file inside "taken.txt" makes "taken.txt" a folder.
  TestKit::WriteFile(dir_ / "taken.txt/inside", "kept");
  {
    ScriptedDialogs boxes;
    // The save dialog is answered first and the error box after it, in that order.
    boxes.ExpectSaveFile(unwritable).ExpectMessage(wxID_OK, "Error", "Could not write file:\n" + unwritable);
    GuiTest::SendButton(dialog->mergeSaveButton);
  }
  EXPECT_EQ(TestKit::ReadFile(dir_ / "taken.txt/inside"), "kept");

  // The explicit length keeps the NUL byte, which makes the first source binary.
  NWayDiffViewerDialog* binary = Open({File("1/b.dat", std::string("a\0b\n", 4)), File("2/b.dat", "c\n")}, "b.dat");
  ShowMerge(binary, true);
  // These boxes live until the end of the test, so their expectations cover the last button press.
  ScriptedDialogs boxes;
  boxes.ExpectMessage(wxID_OK, "Save Failed", "Binary files cannot be merged as text.");
  GuiTest::SendButton(binary->mergeSaveButton);
}

TEST_F(ViewerMergeTest, TheMergePaneScrollsWithTheSourcePanesWhileShown) {
  // A, A and B (30 lines more at the top): the merge takes B's lines, and each pane's top shows
  // the line the other panes show at theirs.
  const std::string a = Numbered("line", 1, 200);
  const std::string b = Numbered("extra", 1, 30) + a;
  NWayDiffViewerDialog* dialog = Open({File("1/s.txt", a), File("2/s.txt", a), File("3/s.txt", b)}, "s.txt");
  ShowMerge(dialog, true);
  PaneScroller& first = *dialog->sourcePanes[0].scroller;
  PaneScroller& merge = *dialog->mergeScroller;
  wxTextCtrl* firstText = dialog->sourcePanes[0].text;
  wxTextCtrl* thirdText = dialog->sourcePanes[2].text;

  // Each wheel step moves three rows, so 20 steps move 60 rows.
  GuiTest::SendWheel(firstText, 20);  // 60 rows
  // Scrolling settles asynchronously, so the test pumps events until the pane reaches the row.
  PumpUntil([&] { return first.FirstVisibleLine() == 60; });
  const std::string topLine = TextOfRow(firstText, 60);
  ASSERT_EQ(topLine, "line 31");
  PumpUntil([&] { return TextOfRow(dialog->mergeText, merge.FirstVisibleLine()) == topLine; });
  // One more pump gives any echo from the merge pane back to the source pane time to arrive.
  Pump();
  EXPECT_EQ(first.FirstVisibleLine(), 60) << "the merge pane's move does not come back";
  const int mergeLine = merge.FirstVisibleLine();
  EXPECT_EQ(TextOfRow(dialog->mergeText, mergeLine), topLine);

  GuiTest::SendWheel(dialog->mergeText, 10);  // 30 merge lines further: "line 61"
  const int mergeTop = mergeLine + 30;
  PumpUntil([&] { return merge.FirstVisibleLine() == mergeTop; });
  PumpUntil([&] { return first.FirstVisibleLine() == RowNumbered(firstText, 61); });
  PumpUntil([&] { return dialog->sourcePanes[1].scroller->FirstVisibleLine() == RowNumbered(dialog->sourcePanes[1].text, 61); });
  PumpUntil([&] { return dialog->sourcePanes[2].scroller->FirstVisibleLine() == RowNumbered(thirdText, 91); });
  Pump();
  EXPECT_EQ(merge.FirstVisibleLine(), mergeTop);

  // Once the merge pane is hidden, scrolling a source pane must not move it.
  ShowMerge(dialog, false);
  GuiTest::SendWheel(firstText, -10);
  PumpUntil([&] { return first.FirstVisibleLine() < RowNumbered(firstText, 61); });
  Pump();
  EXPECT_EQ(merge.FirstVisibleLine(), mergeTop) << "a hidden merge pane stays where it is";
}

}  // namespace
}  // namespace Tarnwell
