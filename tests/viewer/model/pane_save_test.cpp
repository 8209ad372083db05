/*
 * Checks how an edited pane becomes file content again and how it gets written. PaneSaveText
 * strips the line-number prefixes, leaves out untouched filler rows, and puts back the lines
 * behind each summary row from the loaded text using the pane's hidden runs. It also takes the
 * line end style from the loaded text. CompareFirstAgainst builds a real pane through the viewer
 * model, so the display text and runs match what the view would hold. The rest covers when a write
 * is refused, WritePaneFile's result and message, and the status texts.
 */
#include "viewer/model/pane_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_support.h"
#include "viewer/model/display_lines.h"
#include "viewer/model/nway_diff_viewer_model.h"
#include "viewer/model/viewer_sources.h"

namespace Tarnwell {
namespace {

std::string TenLines(const std::string& first, const std::string& last, const std::string& end = "\n") {
  std::string text = first + end;
  for (int i = 2; i <= 9; ++i) text += "line " + std::to_string(i) + end;
  return text + last + end;
}

// A pane as the viewer fills it: lines 1 and 10 differ, so with two rows of context lines 4-7
// are hidden in one summary row.
struct ComparedPane {
  std::string displayText;
  std::vector<HiddenLineRun> hidden;
};

ComparedPane CompareFirstAgainst(const std::string& first, const std::string& other) {
  ViewerOptions options;
  options.collapseContext = 2;
  const ViewerComparison comparison = NWayDiffViewerModel().RunComparison(TestKit::SourcesWith({first, other}), options);
  return {comparison.panes[0].displayText, comparison.hiddenLineNumbers[0]};
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // A missing pattern is reported here rather than left to fail later in the comparison.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(PaneSaveText, EditedPaneWithCollapsedRunIsWrittenInLineOrderWithHiddenLinesRefilled) {
  const std::string loaded = TenLines("one", "ten");
  const ComparedPane pane = CompareFirstAgainst(loaded, TenLines("uno", "diez"));
  ASSERT_EQ(pane.hidden, (std::vector<HiddenLineRun>{{4, 4, 4}}));
  ASSERT_EQ(pane.displayText.find("line 5"), std::string::npos) << pane.displayText;

  const std::string edited = Replace(pane.displayText, "| line 2", "| line two");
  EXPECT_EQ(PaneSaveText(edited, loaded, pane.hidden), Replace(loaded, "line 2", "line two"));
  // An unedited pane gives back the loaded bytes exactly.
  EXPECT_EQ(PaneSaveText(pane.displayText, loaded, pane.hidden), loaded);
}

TEST(PaneSaveText, WritesTheRowsAsShownLeavingOutFillerRows) {
  struct Case {
    const char* name;
    std::string pane;
    std::string loaded;
    std::string expected;
  };
  const Case cases[] = {
      {"no final LF in, none out", "    1 | a\n    2 | b\n", "a\nb", "a\nb"},
      {"final LF kept", "    1 | a\n    2 | b\n", "a\nb\n", "a\nb\n"},
      {"one CR LF makes CR LF everywhere", "    1 | a\n    2 | b\n    3 | c\n", "a\r\nb\nc\n", "a\r\nb\r\nc\r\n"},
      {"typed rows are written where they stand", "    1 | a\ntyped\nmore\n    2 | b\n", "a\nb\n",
       "a\ntyped\nmore\nb\n"},
      {"rows stay in the order shown, copied numbers included", "    2 | b\n    1 | a\n    1 | copied\n", "a\nb\n",
       "b\na\ncopied\n"},
      {"filler rows are left out, a filler typed into is kept", "    1 | a\n      | \n      | gap\n    2 | b\n",
       "a\nb\n", "a\ngap\nb\n"},
      {"a numbered empty line stays", "    1 | a\n    2 | \n    3 | b\n", "a\n\nb\n", "a\n\nb\n"},
      {"text that only looks like a prefix is kept whole", "   x2 | odd\n  | table |\n123456 | long\n", "x\n",
       "   x2 | odd\n  | table |\nlong\n"},
      {"row text keeps a later \" | \"", "    1 | a | b\n", "a | b\n", "a | b\n"},
      {"a summary row without its run is text", "        --- 3 identical lines ---\n", "a\n",
       "        --- 3 identical lines ---\n"},
      {"empty pane of an empty file", "", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PaneSaveText(c.pane, c.loaded, {}), c.expected) << c.name;
}

TEST(PaneSaveText, EachSummaryRowGivesBackTheLinesOfItsOwnRun) {
  const std::string loaded = "a\nb\nc\nd\ne\nf\n";
  const std::vector<HiddenLineRun> runs = {{1, 2, 2}, {4, 3, 3}};
  const std::string marker2 = CollapsedMarkerLine(2) + "\n", marker3 = CollapsedMarkerLine(3) + "\n";
  // The first marker gives a and b, the edited row gives C, and the second marker gives d, e and
  // f.
  EXPECT_EQ(PaneSaveText(marker2 + "    3 | C\n" + marker3, loaded, runs), "a\nb\nC\nd\ne\nf\n");
  // The user removed the first summary row: its lines went with it, the second still finds its own.
  EXPECT_EQ(PaneSaveText("    3 | C\n" + marker3, loaded, runs), "C\nd\ne\nf\n");
  // A run in which this pane has no line gives nothing back.
  EXPECT_EQ(PaneSaveText(marker2 + "    1 | x\n", "x\n", {{0, 0, 2}}), "x\n");
}

TEST(PaneWriteRefusal, OptionsThatChangeTheShownText) {
  // An empty result means the write may go ahead.
  EXPECT_EQ(PaneWriteRefusal({}, "a\r\n"), "");
  EXPECT_NE(PaneWriteRefusal({.showInvisible = true}, "a\n").find("\"Show Invisible Characters\""), std::string::npos);
  EXPECT_NE(PaneWriteRefusal({.prettyPrint = true}, "{}").find("\"Pretty Print\""), std::string::npos);
  // Normalizing only changes what a pane shows when the text has lone CRs.
  EXPECT_EQ(PaneWriteRefusal({.normalizeLineEnds = true}, "a\r\nb\n"), "");
  EXPECT_NE(PaneWriteRefusal({.normalizeLineEnds = true}, "a\rb").find("\"Normalize Line Endings\""),
            std::string::npos);
  // PDF text is refused whatever the content.
  EXPECT_NE(PaneWriteRefusal({.pdfText = true}, "a\n").find("PDF"), std::string::npos);
}

TEST(WritePaneFile, ReplacesTheFileAndKeepsItsMode) {
  TestKit::ScopedTempDir dir;
  const std::string path = dir / "a.txt";
  TestKit::WriteFile(path, "old\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::string message;
  ASSERT_TRUE(WritePaneFile(path, "new\n", message)) << message;
  EXPECT_EQ(TestKit::ReadFile(path), "new\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // Masking with 07777 drops the file type bits and keeps only the permissions.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(WritePaneFile, AMissingFolderCannotBeOpened) {
  TestKit::ScopedTempDir dir;
  const std::string missingFolder = dir / "gone/a.txt";
  std::string message;
  // The folder is not created, and the message names the full path.
  EXPECT_FALSE(WritePaneFile(missingFolder, "new\n", message));
  EXPECT_EQ(message, "Failed to open file for writing:\n" + missingFolder);
}

TEST(WritePaneFile, AReadOnlyFileIsNotReplaced) {
  // Root can write read-only files, so this case is skipped.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  TestKit::ScopedTempDir dir;
  const std::string readOnly = dir / "locked.txt";
  TestKit::WriteFile(readOnly, "old\n");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  std::string message;
  EXPECT_FALSE(WritePaneFile(readOnly, "new\n", message));
  EXPECT_EQ(message, "Failed to open file for writing:\n" + readOnly);
  // The failed write leaves the old content in place.
  EXPECT_EQ(TestKit::ReadFile(readOnly), "old\n");
}

TEST(UnencodableCharacterMessage, NamesTheCharacterAndItsNumber) {
  EXPECT_EQ(UnencodableCharacterMessage(0x2192, "/d/w.txt"),
            "The character \"\xe2\x86\x92\" (U+2192) cannot be saved in Windows-1252, the encoding of:\n/d/w.txt\n\n"
            "Nothing was written.");
}

TEST(SavedStatusText, NamesTheFilePartOfThePath) {
  EXPECT_EQ(SavedStatusText("/tmp/x/a.txt"), "Saved: a.txt");
  // Both separator styles are split on, and a bare name is kept as it is.
  EXPECT_EQ(SavedStatusText("C:\\x\\b.txt"), "Saved: b.txt");
  EXPECT_EQ(SavedStatusText("c.txt"), "Saved: c.txt");
}

}  // namespace
}  // namespace Tarnwell
