// The N-way viewer's panes after a comparison: row colours, labels, syntax colours, the
// current line and the marks, read back from the text controls.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <regex>
#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_manager.h"
#include "support/test_support.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/viewer_dialog_fixture.h"
#include "viewer/pane_probes.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;

// The position of the first occurrence of text in the pane (in characters).
long PositionOf(wxTextCtrl* control, const std::string& text) {
  const wxString value = control->GetValue();
  const size_t found = value.find(ToWx(text));
  EXPECT_NE(found, wxString::npos) << text;
  return static_cast<long>(found);
}

const ThemeColours& Theme() { return ThemeManager::Instance()->current; }

class ViewerRenderingTest : public ViewerDialogFixture {
 protected:
  void TearDown() override {
    ThemeManager::Instance()->baseTheme = BaseTheme::Light;
    ViewerDialogFixture::TearDown();
  }
};

TEST_F(ViewerRenderingTest, RowsTakeTheirClassColoursAndTheLabelsTheirTexts) {
  // By index: row 0 a/a/b, row 1 x/blank/x, rows 2..9 identical (5 and 6 collapse), row 10
  // "tail" where the second source has ended.
  std::string same;
  for (int i = 0; i < 8; ++i) same += "s" + std::to_string(i) + "\n";
  NWayDiffViewerDialog* dialog = Open({File("1/f.txt", "a\nx\n" + same + "tail\n"), File("2/f.txt", "a\n\n" + same),
                                       File("3/f.txt", "b\nx\n" + same + "tail\n")},
                                      "f.txt");
  dialog->options.smartAlignment = false;
  dialog->RunComparison();
  wxTextCtrl* pane0 = dialog->sourcePanes[0].text;
  wxTextCtrl* pane1 = dialog->sourcePanes[1].text;
  wxTextCtrl* pane2 = dialog->sourcePanes[2].text;

  const struct {
    wxTextCtrl* pane;
    std::string at;
    wxColour background;
    wxColour text;  // not checked when invalid
  } cases[] = {
      {pane0, "    1 | a", Theme().majority, {}},  // Common at lightness 100: every line scores 5 for now
      {pane2, "    1 | b", Theme().clusters[0], {}},
      {pane0, "    2 | x", Theme().majority, {}},
      {pane1, "    2 | \n", wxNullColour, {}},  // blank: no colour
      {pane0, "    3 | s0", wxNullColour, {}},   // identical
      {pane0, "--- 2 identical lines ---", Theme().majority.ChangeLightness(95), Theme().accent},
      {pane1, "      | ", Theme().absent, Theme().wintxt},
  };
  for (const auto& c : cases) {
    const long position = PositionOf(c.pane, c.at);
    EXPECT_EQ(BackgroundAt(c.pane, position), c.background) << c.at;
    if (c.text.IsOk()) EXPECT_EQ(TextColourAt(c.pane, position), c.text) << c.at;
  }

  EXPECT_EQ(Label(dialog->statisticsLabel), "  2 diff sections, 3 changed lines across 3 sources");
  EXPECT_EQ(dialog->statisticsLabel->GetForegroundColour(), wxColour(160, 60, 0));
  EXPECT_TRUE(std::regex_match(Label(dialog->caretStatusLabel),
                               std::regex("  2 diffs \\| Ln 1, Col 1 \\| loaded in [0-9]+ ms")))
      << Label(dialog->caretStatusLabel);
  EXPECT_EQ(dialog->bandCount, 2);
  for (const SourcePane& pane : dialog->sourcePanes)
    EXPECT_EQ(pane.infoLine->GetForegroundColour(), wxColour(90, 90, 130));
  GuiTest::SaveScreenshot(dialog, "viewer_rows");

  NWayDiffViewerDialog* identical = Open({File("s1/h.txt", "x\n"), File("s2/h.txt", "x\n")}, "h.txt");
  EXPECT_EQ(Label(identical->statisticsLabel), "  Files are identical - no differences found");
  EXPECT_EQ(identical->statisticsLabel->GetForegroundColour(), wxColour(40, 140, 40));
}

// Ignoring white space changes the rows' classes but not the panes' texts: the colours of the
// last run must still go.
TEST_F(ViewerRenderingTest, ARunOverTheSameTextTakesTheOldColoursAway) {
  NWayDiffViewerDialog* dialog = Open({File("1/w.txt", "a  b\n"), File("2/w.txt", "a b\n")}, "w.txt");
  wxTextCtrl* pane = dialog->sourcePanes[0].text;
  dialog->options.collapseIdentical = false;
  dialog->RunComparison();
  EXPECT_FALSE(BackgroundAt(pane, 0).IsOk());
  dialog->options.ignoreWhitespace = false;
  dialog->RunComparison();
  EXPECT_TRUE(BackgroundAt(pane, 0).IsOk());
  dialog->options.ignoreWhitespace = true;
  dialog->RunComparison();
  EXPECT_FALSE(BackgroundAt(pane, 0).IsOk());
}

TEST_F(ViewerRenderingTest, InfoLinesWarnWhenEncodingsOrLineEndingsDiffer) {
  const struct {
    std::string first, second;
    wxColour colour;
  } cases[] = {
      {"a\r\nb\r\n", "a\nc\n", wxColour(200, 100, 0)},  // CRLF against LF (not only line ends: no question)
      {"a\n", "\xE9\n", wxColour(200, 100, 0)},        // UTF-8 against ANSI
      {"a", "a\nb\n", wxColour(90, 90, 130)},          // no line break ("-") against LF
      {"a\n", "b\n", wxColour(90, 90, 130)},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string folder = "case" + std::to_string(n++);
    NWayDiffViewerDialog* dialog =
        Open({File(folder + "/1/t.txt", c.first), File(folder + "/2/t.txt", c.second)}, "t.txt");
    for (const SourcePane& pane : dialog->sourcePanes)
      EXPECT_EQ(pane.infoLine->GetForegroundColour(), c.colour) << folder;
  }
}

TEST_F(ViewerRenderingTest, SyntaxColoursFollowTheFirstSourcesLanguageAndTheTheme) {
  const std::string code = "return 1;\n/* one\ntwo\nthree */\ns = \"\xC3\xA9\"; return 4;\n";
  const std::string changed = "return 2;\n/* one\ntwo\nthree */\ns = \"\xC3\xA9\"; return 5;\n";
  NWayDiffViewerDialog* dialog = Open({File("1/main.cpp", code), File("2/main.cpp", changed)}, "main.cpp");
  wxTextCtrl* pane = dialog->sourcePanes[1].text;
  const SyntaxColours light;

  EXPECT_EQ(TextColourAt(pane, PositionOf(pane, "return 2")), light.keywordColour);
  EXPECT_EQ(TextColourAt(pane, PositionOf(pane, "2;")), light.numberColour);
  EXPECT_EQ(TextColourAt(pane, PositionOf(pane, "5;")), light.numberColour);
  EXPECT_EQ(TextColourAt(pane, PositionOf(pane, "/* one")), light.commentColour);
  // The comment spans three lines and is coloured on its first line only.
  EXPECT_NE(TextColourAt(pane, PositionOf(pane, "two")), light.commentColour);
  // After the two-byte 'é' the keyword still lands on its own characters.
  EXPECT_EQ(TextColourAt(pane, PositionOf(pane, "\"\xC3\xA9\"")), light.stringColour);
  const long secondInt = PositionOf(pane, "; return 5") + 2;
  EXPECT_EQ(TextColourAt(pane, secondInt), light.keywordColour);
  EXPECT_NE(TextColourAt(pane, secondInt - 1), light.keywordColour);
  // The background of the changed row stays under the token colours.
  EXPECT_EQ(BackgroundAt(pane, PositionOf(pane, "return 2")), Theme().clusters[1]);
  GuiTest::SaveScreenshot(dialog, "viewer_syntax");

  ThemeManager::Instance()->baseTheme = BaseTheme::Dark;
  dialog->RunComparison();
  EXPECT_EQ(TextColourAt(pane, PositionOf(pane, "return 2")), wxColour(86, 156, 214));
  EXPECT_EQ(TextColourAt(pane, PositionOf(pane, "/* one")), wxColour(87, 166, 74));

  // Without the file in the first source no pane is coloured.
  NWayDiffViewerDialog* missingFirst = Open({"", File("3/main.cpp", code), File("4/main.cpp", changed)}, "main.cpp");
  wxTextCtrl* other = missingFirst->sourcePanes[1].text;
  EXPECT_NE(TextColourAt(other, PositionOf(other, "return 1")), wxColour(86, 156, 214));
}

TEST_F(ViewerRenderingTest, TheCurrentLineMovesAndGivesTheLastLineItsStyleBack) {
  NWayDiffViewerDialog* dialog =
      Open({File("1/c.txt", "same\nleft\nidentical\n"), File("2/c.txt", "same\nright\nidentical\n")}, "c.txt");
  const wxColour highlight(255, 240, 60);
  const wxColour changedRow = BackgroundAt(dialog->sourcePanes[0].text, PositionOf(dialog->sourcePanes[0].text, "left"));
  ASSERT_TRUE(changedRow.IsOk());

  dialog->HighlightCurrentLine(1);
  for (const SourcePane& pane : dialog->sourcePanes) {
    EXPECT_EQ(BackgroundAt(pane.text, pane.text->XYToPosition(0, 1)), highlight);
    EXPECT_EQ(BackgroundAt(pane.text, pane.text->XYToPosition(0, 1) + 5), highlight);
  }
  EXPECT_EQ(dialog->currentLine, 1);
  dialog->HighlightCurrentLine(0);
  wxTextCtrl* pane0 = dialog->sourcePanes[0].text;
  EXPECT_EQ(BackgroundAt(pane0, pane0->XYToPosition(0, 1)), changedRow);
  EXPECT_EQ(BackgroundAt(pane0, 0), highlight);
  dialog->HighlightCurrentLine(2);
  EXPECT_FALSE(BackgroundAt(pane0, 0).IsOk());  // an unstyled line gets no background back

  // The empty line after the last line feed gets no highlight; the previous one is undone.
  dialog->HighlightCurrentLine(3);
  EXPECT_FALSE(BackgroundAt(pane0, pane0->XYToPosition(0, 2)).IsOk());
  EXPECT_EQ(dialog->lineHighlightStart[0], -1);

  // A comparison rewrites the panes and forgets the highlight: the next move paints nothing
  // saved from the old text over the new one.
  dialog->HighlightCurrentLine(1);
  dialog->RunComparison();
  EXPECT_EQ(dialog->currentLine, -1);
  dialog->HighlightCurrentLine(0);
  EXPECT_EQ(BackgroundAt(pane0, pane0->XYToPosition(0, 1)), changedRow);
}

TEST_F(ViewerRenderingTest, HighlightingKeepsThePanesWhereTheyAre) {
  std::string a, b;
  for (int i = 0; i < 400; ++i) {
    a += "line " + std::to_string(i) + "\n";
    b += (i % 50 == 0 ? "changed " : "line ") + std::to_string(i) + "\n";
  }
  NWayDiffViewerDialog* dialog = Open({File("1/long.txt", a), File("2/long.txt", b)}, "long.txt");
  dialog->options.collapseIdentical = false;
  dialog->RunComparison();
  Pump();
  SourcePane& pane = dialog->sourcePanes[0];
  pane.scroller->ScrollLines(200);
  Pump();
  ASSERT_EQ(pane.scroller->FirstVisibleLine(), 200);
  dialog->HighlightCurrentLine(205);
  Pump();
  EXPECT_EQ(pane.scroller->FirstVisibleLine(), 200);
  EXPECT_EQ(BackgroundAt(pane.text, pane.text->XYToPosition(0, 205)), wxColour(255, 240, 60));
}

TEST_F(ViewerRenderingTest, DifferingCharactersAndMovedBlocksAreMarked) {
  NWayDiffViewerDialog* marks = Open(
      {File("1/m.txt", "x = 10;\n"), File("2/m.txt", "x = 10;\n"), File("3/m.txt", "x = 12;\n")}, "m.txt");
  wxTextCtrl* common = marks->sourcePanes[0].text;
  wxTextCtrl* variant = marks->sourcePanes[2].text;
  EXPECT_EQ(BackgroundAt(common, PositionOf(common, "0;")), Theme().majority.ChangeLightness(70));
  EXPECT_EQ(BackgroundAt(common, PositionOf(common, "1")), Theme().majority);
  EXPECT_EQ(BackgroundAt(variant, PositionOf(variant, "2;")), Theme().clusters[0].ChangeLightness(75));

  NWayDiffViewerDialog* moved = Open({File("4/m.txt", "one\ntwo\nthree\nk1\nk2\nk3\nk4\n"),
                                      File("5/m.txt", "k1\nk2\nk3\nk4\none\ntwo\nthree\n")},
                                     "m.txt");
  wxTextCtrl* from = moved->sourcePanes[0].text;
  wxTextCtrl* to = moved->sourcePanes[1].text;
  EXPECT_EQ(BackgroundAt(from, PositionOf(from, "two")), Theme().movedFrom);
  EXPECT_EQ(TextColourAt(from, PositionOf(from, "two")), *wxBLACK);
  EXPECT_EQ(BackgroundAt(to, PositionOf(to, "two")), Theme().movedTo);
  EXPECT_EQ(TextColourAt(to, PositionOf(to, "two")), *wxBLACK);
  GuiTest::SaveScreenshot(moved, "viewer_moved");
}

// Two versions of a C++ file from the source tree's history: the first pane's band rows are the
// lines a minimal diff removes, when none of those lines is blank.
TEST_F(ViewerRenderingTest, BandRowsHoldTheLinesDiffMinimalRemovesOrAdds) {
  const std::string git = "git -C " + TestKit::ShellQuote(TARNWELL_SOURCE_DIR);
  const auto paths = TestKit::RunShell(git + " log --format= --name-only -- 'src/*.cpp' 2>/dev/null | sort | uniq -c | "
                                             "sort -rn | awk '{print $2}' | head -n 20");
  for (const std::string& path : TestKit::Lines(paths.out)) {
    const auto commits = TestKit::Lines(
        TestKit::RunShell(git + " log --format=%H -n 6 -- " + TestKit::ShellQuote(path) + " 2>/dev/null").out);
    for (size_t i = 0; i + 1 < commits.size(); ++i) {
      const std::string older = File("old/" + path, TestKit::RunShell(git + " show " + commits[i + 1] + ":" +
                                                                      TestKit::ShellQuote(path)).out);
      const std::string newer = File("new/" + path, TestKit::RunShell(git + " show " + commits[i] + ":" +
                                                                      TestKit::ShellQuote(path)).out);
      const auto removed = TestKit::RunShell("diff --minimal --old-line-format='-%L' --new-line-format= "
                                             "--unchanged-line-format= " +
                                             TestKit::ShellQuote(older) + " " + TestKit::ShellQuote(newer));
      const std::vector<std::string> lines = TestKit::Lines(removed.out);
      if (lines.size() < 5 || lines.size() > 400 ||
          std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line == "-"; }))
        continue;

      const auto added = TestKit::RunShell("diff --minimal --new-line-format='+%L' --old-line-format= "
                                           "--unchanged-line-format= " +
                                           TestKit::ShellQuote(older) + " " + TestKit::ShellQuote(newer));
      const int addedCount = static_cast<int>(TestKit::Lines(added.out).size());

      NWayDiffViewerDialog* dialog = Open({older, newer}, path.substr(path.rfind('/') + 1));
      dialog->options.ignoreWhitespace = false;
      dialog->RunComparison();
      int bandRows = 0;
      for (const DiffBand& band : dialog->diffBands) bandRows += band.rowCount;
      // Every removed line stands in a row of its own, and every band row holds a removed or an
      // added line: the rows the two versions share are those diff --minimal keeps.
      EXPECT_GE(bandRows, static_cast<int>(lines.size())) << path << " " << commits[i + 1] << ".." << commits[i];
      EXPECT_LE(bandRows, static_cast<int>(lines.size()) + addedCount) << path;
      GuiTest::SaveScreenshot(dialog, "viewer_history");
      return;
    }
  }
  GTEST_SKIP() << "the source tree has no git history with two suitable versions of a C++ file";
}

}  // namespace
}  // namespace Tarnwell
