// The N-way viewer on real files: saving what a pane shows, copying gaps, the merge pane's
// line-by-line merge checked against git merge-file, sources without their file, labels for
// files whose lines agree, the scroll coupling of gutters and merge pane, and binary files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/line_record.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "platform/settings_store.h"
#include "support/test_support.h"
#include "viewer/gutter_panel.h"
#include "viewer/model/display_lines.h"
#include "viewer/model/text_transforms.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/viewer_dialog_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;
using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;
using TestKit::ShellQuote;

std::string Numbered(const std::string& tag, int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += tag + " " + std::to_string(i) + "\n";
  return text;
}

// Exit code of cmp over two files: 0 when their bytes agree.
int Cmp(const std::string& a, const std::string& b) {
  // With -s, cmp prints nothing; it exits 1 when the files differ and 2 on trouble.
  return TestKit::RunShell("cmp -s " + ShellQuote(a) + " " + ShellQuote(b)).exitCode;
}

// A left-button press at gutter-local coordinates. The x position chooses the copy direction: near
// the right edge copies one way and near the left edge the other, as the gap test shows.
void ClickGutter(GutterPanel* gutter, int x, int y) {
  wxMouseEvent event(wxEVT_LEFT_DOWN);
  event.m_x = x;
  event.m_y = y;
  event.SetEventObject(gutter);
  gutter->ProcessWindowEvent(event);
}

// The merge pane's lines without their display prefixes and without the filler rows that keep
// a hunk as long as its longest version: the merged text.
std::string MergedText(NWayDiffViewerDialog* dialog) {
  // Filler rows are dropped, and every kept row gets a newline, so the result ends in one, just
  // like git's output.
  std::string text;
  for (const std::string& row : SplitLines(FromWx(dialog->mergeText->GetValue())))
    if (row != kNoLineDisplayLine) text += StripLineNumberPrefix(row) + "\n";
  return text;
}

class ViewerMendsTest : public ViewerDialogFixture {
 protected:
  void SetUp() override {
    // Every line stays in the panes, so rows are where the tests expect them.
    ASSERT_TRUE(SettingsStore::Instance().SetMany({{"DiffViewer/CollapseIdentical", "0"}}));
  }

  // The size is set before Show, so the first layout already uses it.
  NWayDiffViewerDialog* OpenSized(const std::vector<std::string>& paths, const std::string& fileName,
                                  wxSize size = wxSize(1200, 700)) {
    NWayDiffViewerDialog* dialog = Build(paths, fileName);
    dialog->SetSize(size);
    return Show(dialog);
  }

  // SetValue on the toggle raises no event, so the toggle event is sent as well. The pump lets the
  // merge pane lay out.
  static void ShowMerge(NWayDiffViewerDialog* dialog) {
    dialog->mergeToggle->SetValue(true);
    GuiTest::SendToggle(dialog->mergeToggle, true);
    Pump();
  }

  // Same pattern for the merge mode choice. The tests use 0 (Majority wins), 3 (Prefer Source 3)
  // and 4 (Show all conflicts).
  static void Choose(NWayDiffViewerDialog* dialog, int choice) {
    dialog->mergeModeChoice->SetSelection(choice);
    GuiTest::SendChoice(dialog->mergeModeChoice, choice);
    Pump();
  }

  // Runs git merge-file -p ours base theirs into a file; its exit code (0: merged cleanly).
  int GitMergeFile(const std::string& ours, const std::string& base, const std::string& theirs,
                   const std::string& out) {
    // The copy at a fixed path is overwritten on every call, so repeated merges in one test reuse
    // it.
    const std::string copy = dir_ / "git-ours";
    std::filesystem::copy_file(ours, copy, std::filesystem::copy_options::overwrite_existing);
    return TestKit::RunShell("git merge-file -p " + ShellQuote(copy) + " " + ShellQuote(base) + " " +
                             ShellQuote(theirs) + " > " + ShellQuote(out))
        .exitCode;
  }
};

// wxUIActionSimulator sends real key events, so the pane's edit tracking sees them. The saved file
// gets the two typed lines after "alpha", without display prefixes.
TEST_F(ViewerMendsTest, TypedLinesAreSavedWhereTheyStand) {
  const std::string path = File("1/t.txt", "alpha\nbeta\ngamma\n");
  const std::string expected = File("expected/t.txt", "alpha\nnew one\nnew two\nbeta\ngamma\n");
  NWayDiffViewerDialog* dialog = OpenSized({path, File("2/t.txt", "alpha\nbeta\ndelta\n")}, "t.txt");
  wxTextCtrl* pane = dialog->sourcePanes[0].text;

  // Enter at the end of line 1 and two lines typed, as a user types them.
  pane->SetFocus();
  // GetLineLength of row 0 includes the display prefix, so this position is the end of the "alpha"
  // row.
  pane->SetInsertionPoint(pane->XYToPosition(pane->GetLineLength(0), 0));
  Pump();
  wxUIActionSimulator keys;
  keys.Char(WXK_RETURN);
  keys.Text("new one");
  keys.Char(WXK_RETURN);
  keys.Text("new two");
  // Waits until the simulated keys have been processed. If the text never arrives, the test stops
  // here.
  ASSERT_TRUE(PumpUntil([&] { return FromWx(pane->GetValue()).find("new two") != std::string::npos; }));
  ASSERT_TRUE(dialog->sourcePanes[0].saveButton->IsEnabled());

  GuiTest::SendButton(dialog->sourcePanes[0].saveButton);
  EXPECT_EQ(Cmp(path, expected), 0) << TestKit::ReadFile(path);
  // The confirmation names the file only, not its full path.
  EXPECT_EQ(FromWx(dialog->caretStatusLabel->GetLabel()), "Saved: t.txt");
}

TEST_F(ViewerMendsTest, CopyingAGapRemovesTheLinesAndCopyingIntoAGapWritesThem) {
  const std::string shortText = Numbered("line", 1, 5) + Numbered("line", 13, 20);
  const std::string longText = Numbered("line", 1, 20);  // lines 6 to 12 only here
  const std::string left = File("1/g.txt", shortText), right = File("2/g.txt", longText);
  const std::string leftCopy = File("copies/left.txt", shortText), rightCopy = File("copies/right.txt", longText);
  NWayDiffViewerDialog* dialog = OpenSized({left, right}, "g.txt");
  ASSERT_EQ(dialog->diffBands.size(), 1u);
  ASSERT_EQ(dialog->diffBands[0].rowCount, 7);
  GutterPanel* gutter = dialog->sourcePanes[1].gutter;
  const int rowHeight = dialog->sourcePanes[1].text->GetCharHeight();
  // The y coordinate is the middle of the band's first row. For example, startRow 5 with a row
  // height of 17 gives 85 + 8 = 93.
  const int bandY = dialog->diffBands[0].startRow * rowHeight + rowHeight / 2;

  // ">": the left pane's gap over the right pane's seven lines.
  ClickGutter(gutter, gutter->GetClientSize().x - 3, bandY);
  GuiTest::SendButton(dialog->sourcePanes[1].saveButton);
  EXPECT_EQ(TestKit::RunShell("diff " + ShellQuote(leftCopy) + " " + ShellQuote(right)).exitCode, 0)
      << TestKit::ReadFile(right);

  // "<" of a fresh window: the seven lines into the left pane's gap.
  TestKit::WriteFile(right, longText);
  dialog = OpenSized({left, right}, "g.txt");
  // x = 2 is the "<" arrow, which writes the right pane's seven lines into the left pane's gap.
  ClickGutter(dialog->sourcePanes[1].gutter, 2, bandY);
  GuiTest::SendButton(dialog->sourcePanes[0].saveButton);
  EXPECT_EQ(Cmp(left, rightCopy), 0) << TestKit::ReadFile(left);
}

TEST_F(ViewerMendsTest, AWindows1252SaveOfACharacterTheCodePageLacksFailsAndWritesNothing) {
  // The lone 0xE9 byte is not valid UTF-8, and the expected message shows this file is treated as
  // Windows-1252.
  const std::string path = File("1/w.txt", "caf\xE9\nx\n");
  const std::string before = File("copies/w.txt", "caf\xE9\nx\n");
  NWayDiffViewerDialog* dialog = OpenSized({path, File("2/w.txt", "caf\xE9\ny\n")}, "w.txt");
  wxTextCtrl* pane = dialog->sourcePanes[0].text;
  std::string text = FromWx(pane->GetValue());
  // The edit goes after the "| " prefix of the "x" row. SetValue, unlike ChangeValue, emits a text
  // event, so the pane counts as edited.
  text.replace(text.find("| x"), 3, "| x \xE2\x86\x92");
  pane->SetValue(ToWx(text));

  ScriptedDialogs boxes;
  boxes.ExpectMessage(wxID_OK, "Save Failed",
                      "The character \"\xE2\x86\x92\" (U+2192) cannot be saved in Windows-1252, the encoding of:\n" +
                          path + "\n\nNothing was written.");
  GuiTest::SendButton(dialog->sourcePanes[0].saveButton);
  // A refused save must leave the file byte-identical, and the save button stays enabled because
  // the edit is still pending.
  EXPECT_EQ(Cmp(path, before), 0);
  EXPECT_TRUE(dialog->sourcePanes[0].saveButton->IsEnabled());
}

// B is the base (source 1); A edits its first line, C adds six lines after line 110.
TEST_F(ViewerMendsTest, TheMergePaneMergesLineByLine) {
  const std::string base = Numbered("// header line", 1, 241);
  std::string edited = base;
  // Replaces the first line but keeps its newline.
  edited.replace(0, edited.find('\n'), "// header line 1, edited");
  std::string added = base;
  added.insert(added.find("// header line 111\n"), Numbered("added", 1, 6));
  const std::string b = File("B/h.h", base), a = File("A/h.h", edited), c = File("C/h.h", added);
  const std::string gitOut = dir_ / "git-merged.h";
  // git's clean merge is the reference for the merged text.
  ASSERT_EQ(GitMergeFile(a, b, c, gitOut), 0);

  NWayDiffViewerDialog* dialog = OpenSized({b, a, c}, "h.h");
  ShowMerge(dialog);
  // The default mode resolves both changes without conflict markers.
  EXPECT_EQ(FromWx(dialog->mergeText->GetValue()).find("<<<<<<<"), std::string::npos);
  EXPECT_EQ(MergedText(dialog), TestKit::ReadFile(gitOut));

  Choose(dialog, 4);  // Show all conflicts
  const std::string all = FromWx(dialog->mergeText->GetValue());
  size_t blocks = 0;
  for (size_t at = all.find("<<<<<<< SOURCE 1"); at != std::string::npos; at = all.find("<<<<<<< SOURCE 1", at + 1))
    ++blocks;
  EXPECT_EQ(blocks, 2u);

  Choose(dialog, 3);  // Prefer Source 3
  EXPECT_EQ(MergedText(dialog), added);
  Choose(dialog, 0);  // Majority wins
  EXPECT_EQ(FromWx(dialog->mergeText->GetValue()).find("<<<<<<<"), std::string::npos);
}

// Three versions of src/cli/command_processor.h from this repository's history (commits
// 033c369 as the base, f59f679 and 4a4f1f3), which git merge-file merges cleanly.
TEST_F(ViewerMendsTest, ACleanThreeWayMergeEqualsGitMergeFile) {
  // TARNWELL_SOURCE_DIR is a string literal that is concatenated with the path. The fixtures are
  // copied so that all three sources share the name c.h.
  const std::string fixtures = TARNWELL_SOURCE_DIR "/tests/viewer/merge_fixtures/";
  const std::string base = File("base/c.h", TestKit::ReadFile(fixtures + "base.h.txt"));
  const std::string ours = File("ours/c.h", TestKit::ReadFile(fixtures + "ours.h.txt"));
  const std::string theirs = File("theirs/c.h", TestKit::ReadFile(fixtures + "theirs.h.txt"));
  const std::string gitOut = dir_ / "git-merged.h";
  ASSERT_EQ(GitMergeFile(ours, base, theirs, gitOut), 0);

  NWayDiffViewerDialog* dialog = OpenSized({base, ours, theirs}, "c.h");
  ShowMerge(dialog);
  EXPECT_EQ(MergedText(dialog), TestKit::ReadFile(gitOut));

  const std::string saved = dir_ / "merged.h";
  ScriptedDialogs boxes;
  // The scripted save dialog returns this path. The saved merge must be byte-identical to git's.
  boxes.ExpectSaveFile(saved);
  GuiTest::SendButton(dialog->mergeSaveButton);
  EXPECT_EQ(Cmp(saved, gitOut), 0);
}

TEST_F(ViewerMendsTest, TheMergePaneDecodesEachSourceByItsOwnEncoding) {
  NWayDiffViewerDialog* dialog =
      OpenSized({File("1/e.txt", "caf\xE9\nsame\n"), File("2/e.txt", "caf\xC3\xA9\nsame\n")}, "e.txt");
  ShowMerge(dialog);
  EXPECT_EQ(FromWx(dialog->mergeText->GetValue()), "    1 | caf\xC3\xA9\n    2 | same\n");
}

TEST_F(ViewerMendsTest, ASourceWithoutItsFileSaysSo) {
  const std::string present = File("1/m.txt", "a\nb\n");
  const std::string vanished = File("2/m.txt", "a\nb\n");
  std::filesystem::remove(vanished);
  // The four sources are a present file, an empty path, a deleted file and a directory.
  NWayDiffViewerDialog* dialog = OpenSized({present, "", vanished, dir_.Path()}, "m.txt");
  for (size_t i : {1u, 2u}) {
    const SourcePane& pane = dialog->sourcePanes[i];
    EXPECT_TRUE(pane.panel->IsShown()) << i;
    // An empty path and a missing file get the same message, numbered one-based as i + 1. Their
    // pane stays visible, empty and read-only.
    EXPECT_EQ(FromWx(pane.infoLine->GetLabel()), "File not found in Source " + std::to_string(i + 1));
    EXPECT_EQ(FromWx(pane.text->GetValue()), "") << i;
    EXPECT_FALSE(pane.text->IsEditable()) << i;
  }
  EXPECT_EQ(FromWx(dialog->sourcePanes[3].text->GetValue()), "Cannot read " + dir_.Path() + ": Is a directory");
  // The per-source problems are joined with "; ", in source order.
  EXPECT_EQ(FromWx(dialog->statisticsLabel->GetLabel()),
            "  File not found in Source 2; File not found in Source 3; Cannot read the file in Source 4");
  // The gutter beside a missing source offers no copying.
  EXPECT_FALSE(dialog->sourcePanes[1].gutter->copies);
  GuiTest::SaveScreenshot(dialog, "viewer_mends_missing_sources");
}

TEST_F(ViewerMendsTest, AnUnreadableFileShowsWhy) {
  // Root can read a file whose mode is 0, so the denied read could not be observed.
  if (::geteuid() == 0) GTEST_SKIP() << "runs as root, which reads every file: the unreadable pane is not checked";
  const std::string locked = File("2/u.txt", "secret\n");
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  NWayDiffViewerDialog* dialog = OpenSized({File("1/u.txt", "a\n"), locked}, "u.txt");
  // The pane shows the path and the system's reason for the failure.
  EXPECT_EQ(FromWx(dialog->sourcePanes[1].text->GetValue()), "Cannot read " + locked + ": Permission denied");
  EXPECT_EQ(FromWx(dialog->statisticsLabel->GetLabel()), "  Cannot read the file in Source 2");
}

// With whitespace ignored and line endings normalized, the lines agree. The statistics line then
// names what still differs instead of reporting zero differences.
TEST_F(ViewerMendsTest, FilesWhoseLinesAgreeSayWhatDiffers) {
  ASSERT_TRUE(SettingsStore::Instance().SetMany({{"DiffViewer/IgnoreWhitespace", "1"}}));
  {
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_NO, "Line Ending Difference Auto-Detected");  // "Just View Normalized"
    NWayDiffViewerDialog* dialog =
        OpenSized({File("1/crlf.txt", "one\r\ntwo\r\n"), File("2/crlf.txt", "one\ntwo\n")}, "crlf.txt");
    EXPECT_EQ(FromWx(dialog->statisticsLabel->GetLabel()), "  Files differ only in line endings");
    Pump();
    // Checked again after the pump, so later events must not overwrite the explanation.
    EXPECT_EQ(FromWx(dialog->statisticsLabel->GetLabel()), "  Files differ only in line endings");
    const std::string info = FromWx(dialog->sourcePanes[0].infoLine->GetLabel());
    // The first source's info line ends with its detected line ending.
    EXPECT_EQ(info.substr(info.size() - 4), "CRLF");
    GuiTest::SaveScreenshot(dialog, "viewer_mends_line_endings");
  }
  NWayDiffViewerDialog* spaces = OpenSized({File("1/ws.txt", "a  b\nc\n"), File("2/ws.txt", "a b\nc\n")}, "ws.txt");
  EXPECT_EQ(FromWx(spaces->statisticsLabel->GetLabel()), "  Files differ only in whitespace");
}

TEST_F(ViewerMendsTest, GuttersFollowEveryScrollAndTheMergePaneWheelMovesEverySource) {
  const std::string text = Numbered("line", 1, 300);
  std::string other = text;
  other.replace(other.find("line 150\n"), 8, "changed 150");
  NWayDiffViewerDialog* dialog =
      OpenSized({File("1/s.txt", text), File("2/s.txt", other), File("3/s.txt", text)}, "s.txt");
  GutterPanel* gutter = dialog->sourcePanes[1].gutter;
  int paints = 0;
  // Counts repaints of the middle gutter. Skip lets the gutter's own paint handler still run.
  gutter->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  Pump();

  const int beforeKey = paints;
  GuiTest::SendCharHook(dialog, WXK_F3);  // Next Diff scrolls to line 150
  EXPECT_TRUE(PumpUntil([&] { return paints > beforeKey; }));
  const int beforeWheel = paints;
  GuiTest::SendWheel(dialog->sourcePanes[1].text, 3);
  EXPECT_TRUE(PumpUntil([&] { return paints > beforeWheel; }));

  ShowMerge(dialog);
  // Every pane is reset to the top, so any movement from the merge-pane wheel can be detected.
  for (SourcePane& pane : dialog->sourcePanes) pane.scroller->SetPixelY(0);
  dialog->mergeScroller->SetPixelY(0);
  Pump();
  GuiTest::SendWheel(dialog->mergeText, 10);
  EXPECT_TRUE(PumpUntil([&] {
    for (SourcePane& pane : dialog->sourcePanes)
      if (pane.scroller->FirstVisibleLine() == 0) return false;
    return true;
  }));
}

TEST_F(ViewerMendsTest, ABinaryFileOpensInTheHexViewWithItsRowsAsStops) {
  // The NUL at byte 3 makes the file binary, so it opens in the hex view with 16-byte rows. Byte
  // 20 falls in row 1 (20 / 16) and byte 50 in row 3 (50 / 16), which gives two stops.
  std::string first(64, 'a');
  first[3] = '\0';
  std::string second = first;
  second[20] = 'b';  // row 1
  second[50] = 'c';  // row 3
  NWayDiffViewerDialog* dialog = OpenSized({File("1/b.bin", first), File("2/b.bin", second)}, "b.bin");
  EXPECT_EQ(dialog->viewChoice->GetStringSelection(), wxS("Hex"));
  // Each row starts with an eight-digit hex offset and two spaces.
  EXPECT_EQ(FromWx(dialog->sourcePanes[0].text->GetValue()).substr(0, 10), "00000000  ");
  EXPECT_FALSE(dialog->sourcePanes[0].text->IsEditable());
  // No difference is current yet, so the counter reads 0.
  EXPECT_EQ(FromWx(dialog->diffCounterLabel->GetLabel()), "Diff 0 / 2");
  EXPECT_EQ(FromWx(dialog->statisticsLabel->GetLabel()), "  2 differing rows of 16 bytes");

  GuiTest::SendButton(dialog->nextDiffButton);
  EXPECT_EQ(FromWx(dialog->diffCounterLabel->GetLabel()), "Diff 1 / 2");
  long column = 0, line = 0;
  ASSERT_TRUE(dialog->sourcePanes[1].text->PositionToXY(dialog->sourcePanes[1].text->GetInsertionPoint(), &column,
                                                        &line));
  EXPECT_EQ(line, 1);
  GuiTest::SendButton(dialog->nextDiffButton);
  // The second stop is read from the first pane's caret, which shows that navigation moves both
  // panes to row 3.
  ASSERT_TRUE(dialog->sourcePanes[0].text->PositionToXY(dialog->sourcePanes[0].text->GetInsertionPoint(), &column,
                                                        &line));
  EXPECT_EQ(line, 3);
}

TEST_F(ViewerMendsTest, ThreeSourcesWithTheMergePaneKeepTheirSaveButtonsWhole) {
  const std::string long1 = File("a-rather-long-folder-name-for-the-first-source/x.txt", "one\r\ntwo\r\nthree\r\n");
  const std::string long2 = File("another-long-folder-name-of-the-second/x.txt", "one\r\n2\r\nthree\r\n");
  const std::string long3 = File("third-source-folder-with-a-long-name-too/x.txt", "one\r\ntwo\r\n3\r\n");
  // Long folder names and three sources share the width with the merge pane at 1280 × 800.
  NWayDiffViewerDialog* dialog = Build({long1, long2, long3}, "x.txt", {long1, long2, long3});
  dialog->SetSize(1280, 800);
  Show(dialog);
  ShowMerge(dialog);
  Pump();
  for (const SourcePane& pane : dialog->sourcePanes) {
    // Each save button must be at least its best width and 60 DIP, and its right edge must stay
    // inside its pane's client rectangle.
    EXPECT_GE(pane.saveButton->GetSize().x, pane.saveButton->GetBestSize().x);
    EXPECT_GE(pane.saveButton->GetSize().x, dialog->FromDIP(60));
    const wxRect button = pane.saveButton->GetRect(), panel = pane.panel->GetClientRect();
    EXPECT_LE(button.GetRight(), panel.GetRight()) << "the button stays inside its pane";
  }
  GuiTest::SaveScreenshot(dialog, "viewer_mends_three_sources_merge");
}

}  // namespace
}  // namespace Tarnwell
