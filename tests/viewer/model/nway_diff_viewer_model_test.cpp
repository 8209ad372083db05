/*
 * Runs NWayDiffViewerModel::RunComparison end to end on in-memory sources and checks what it hands
 * the view. This covers prefixed display text and filler rows, per-row classes and diff bands, and
 * the statistics, counter and status labels. It also covers collapsing of identical runs,
 * lightness from a line scorer, character positions, info lines, and the preparation steps applied
 * before lines are split. ByIndex turns off alignment and collapsing so that row i of every pane
 * is line i, which lets RowClasses read one row across all panes by index.
 */
#include "viewer/model/nway_diff_viewer_model.h"

#include <gtest/gtest.h>

#include <regex>

#include "viewer/model/display_lines.h"
#include "viewer/model/text_transforms.h"
#include "viewer_sources.h"

namespace Tarnwell {
namespace {

using TestKit::SourcesWith;

using Classes = std::vector<RowClass>;
// Short names for the row classes the expectations use most.
constexpr RowClass kCommon = RowClass::Common, kNone = RowClass::NoColour, kAbsent = RowClass::Absent;

// Options that leave rows where they are: no smart alignment, no collapsing.
ViewerOptions ByIndex(bool ignoreWhitespace = false) {
  ViewerOptions options;
  options.ignoreWhitespace = ignoreWhitespace;
  options.smartAlignment = false;
  options.collapseIdentical = false;
  return options;
}

// The classes of every pane in one display row.
Classes RowClasses(const ViewerComparison& result, size_t row) {
  Classes classes;
  // Reads row `row` from every pane, so every pane must have that many rows; unloaded panes have
  // none.
  for (const ViewerPaneView& pane : result.panes) classes.push_back(pane.rows.classes[row]);
  return classes;
}

// One default-built model is shared: RunComparison is const, so tests reuse it.
const NWayDiffViewerModel kModel;

TEST(ViewerDisplayLines, NumberEveryLineAndLeaveGapsBlank) {
  const ViewerComparison result = kModel.RunComparison(SourcesWith({"a\nb\n", "a\nc\nd"}), ByIndex());
  EXPECT_EQ(result.panes[0].displayText, "    1 | a\n    2 | b\n      | \n");
  EXPECT_EQ(result.panes[1].displayText, "    1 | a\n    2 | c\n    3 | d\n");
  EXPECT_EQ(result.panes[1].rows.lineNumbers, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(FormatDisplayLine(99999, "x"), "99999 | x");
  // Past five digits the prefix grows instead of cutting the number.
  EXPECT_EQ(FormatDisplayLine(100000, "x"), "100000 | x");
}

TEST(ViewerClassification, GroupsTheVersionsOfEachRow) {
  const struct {
    std::vector<std::string> lines;
    bool ignoreWhitespace;
    Classes classes;
  } cases[] = {
      {{"a", "a", "b"}, false, {kCommon, kCommon, MinorityVariant(0)}},
      {{"a", "b"}, false, {MinorityVariant(0), MinorityVariant(1)}},  // no common version: keys in byte order
      {{"b", "a"}, false, {MinorityVariant(1), MinorityVariant(0)}},
      {{"1", "2", "3", "4", "5", "6", "7", "8"},
       false,
       {MinorityVariant(0), MinorityVariant(1), MinorityVariant(2), MinorityVariant(3), MinorityVariant(4),
        MinorityVariant(5), MinorityVariant(0), MinorityVariant(1)}},
      {{"text", ""}, false, {kCommon, kNone}},
      {{"a", "a"}, false, {kNone, kNone}},
      {{"a  b", " a b "}, true, {kNone, kNone}},
      {{"a  b", " a b "}, false, {MinorityVariant(1), MinorityVariant(0)}},
      {{"x", "   "}, true, {kCommon, kNone}},  // blanks only are a blank line when white space is ignored
      {{"x", "   "}, false, {MinorityVariant(1), MinorityVariant(0)}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> contents;
    for (const std::string& line : c.lines) contents.push_back(line + "\n");
    // Each case is one line per file, so only row 0 is read.
    EXPECT_EQ(RowClasses(kModel.RunComparison(SourcesWith(contents), ByIndex(c.ignoreWhitespace)), 0), c.classes)
        << c.lines[0] << " / " << c.lines[1];
  }
}

TEST(ViewerClassification, ALineOnlyOutsideTheFirstPaneIsADifference) {
  // The first pane shows a gap, or a blank line, where the others hold a line of their own.
  for (const char* first : {"", "\n"}) {
    const ViewerComparison result = kModel.RunComparison(SourcesWith({first, "x\n", "x\n"}), ByIndex());
    // A band is {first row, row count}. The counter shows 0 while no difference is selected.
    EXPECT_EQ(result.diffBands, (std::vector<DiffBand>{{0, 1}})) << first;
    EXPECT_EQ(result.diffPositions.size(), 1u);
    EXPECT_NE(result.statistics.text, "  Files are identical - no differences found");
    EXPECT_EQ(result.counterText, "Diff 0 / 1");
  }
  // An empty first file gives an Absent row, while a file holding one empty line gives a blank
  // line.
  EXPECT_EQ(RowClasses(kModel.RunComparison(SourcesWith({"", "x\n", "x\n"}), ByIndex()), 0),
            (Classes{kAbsent, kCommon, kCommon}));
}

TEST(ViewerUnloadedPanes, TakeNoPartShowNoRowsAndAreNamedInTheStatistics) {
  std::vector<ViewerPaneSource> sources = SourcesWith({"a\nb\n", "", "a\nb\n", ""});
  sources[1].fileState = PaneFileState::Missing;
  sources[3].fileState = PaneFileState::Unreadable;
  sources[3].readError = "Cannot read /d/4/f.txt: Permission denied";
  sources[3].filePath = "/d/4/f.txt";
  const ViewerComparison result = kModel.RunComparison(sources, ByIndex());
  // Only loaded panes are compared, so a missing and an unreadable pane add no bands.
  EXPECT_TRUE(result.diffBands.empty()) << "the loaded panes agree";
  EXPECT_EQ(result.panes[0].rows.classes, (Classes{kNone, kNone}));
  EXPECT_EQ(result.panes[1].displayText, "");
  // A missing pane gets no rows at all, not filler rows.
  EXPECT_EQ(result.panes[1].rows.size(), 0u);
  EXPECT_EQ(result.panes[1].infoLine, "File not found in Source 2");
  // An unreadable pane shows its read error as its text, and its info line shows dashes.
  EXPECT_EQ(result.panes[3].displayText, "Cannot read /d/4/f.txt: Permission denied");
  EXPECT_EQ(result.panes[3].infoLine, "---  |  ---  |  - | -");
  EXPECT_FALSE(result.formatsDiffer);
  EXPECT_EQ(result.statistics.text, "  File not found in Source 2; Cannot read the file in Source 4");
  // Failed sources alone give the same colour as differences do (see FormatStatistics below).
  EXPECT_EQ(result.statistics.colour, (RgbColour{160, 60, 0}));

  sources[2].content = "a\nc\n";
  // Once the loaded panes differ, the source problems follow the counts. The source count includes
  // the two unloaded panes.
  EXPECT_EQ(kModel.RunComparison(sources, ByIndex()).statistics.text,
            "  1 diff section, 1 changed line across 4 sources; File not found in Source 2; Cannot read the file in "
            "Source 4");
}

// Every case splits into agreeing lines, so there are no bands, yet the label names what still
// differs in the bytes.
TEST(ViewerLabels, FilesWhoseLinesAllAgreeSayWhatStillDiffers) {
  struct Case {
    const char* name;
    std::vector<std::string> contents;
    bool ignoreWhitespace;
    std::string expected;
  };
  const Case cases[] = {
      {"CRLF against LF", {"a\r\nb\r\n", "a\nb\n"}, false, "  Files differ only in line endings"},
      {"a missing final line end", {"a\nb", "a\nb\n"}, false, "  Files differ only in line endings"},
      {"white space within lines", {"a  b\nc\n", "a b\nc \n"}, true, "  Files differ only in whitespace"},
      {"white space and line ends", {"a  b\r\n", "a b\n"}, true, "  Files differ only in whitespace"},
      {"the same bytes", {"a\r\n", "a\r\n"}, false, "  Files are identical - no differences found"},
  };
  for (const Case& c : cases) {
    const ViewerComparison result = kModel.RunComparison(SourcesWith(c.contents), ByIndex(c.ignoreWhitespace));
    EXPECT_TRUE(result.diffBands.empty()) << c.name;
    EXPECT_EQ(result.statistics.text, c.expected) << c.name;
  }
}

std::string Lines(int count, int changedLine = 0) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i == changedLine ? "changed " : "line ") + std::to_string(i) + "\n";
  return text;
}

TEST(ViewerCollapse, KeepsThreeRowsAroundADifferenceAndRecordsWhatItHid) {
  ViewerOptions options = ByIndex();
  options.collapseIdentical = true;
  const ViewerComparison result = kModel.RunComparison(SourcesWith({Lines(30), Lines(30, 11)}), options);
  const std::vector<std::string> expectedLines = {
      "        --- 7 identical lines ---", "    8 | line 8",  "    9 | line 9",  "   10 | line 10",
      "   11 | line 11",                    "   12 | line 12", "   13 | line 13", "   14 | line 14",
      "        --- 16 identical lines ---"};
  EXPECT_EQ(result.panes[0].rows.lines, expectedLines);
  EXPECT_EQ(result.panes[0].rows.classes.front(), RowClass::CollapsedMarker);
  EXPECT_EQ(result.panes[0].rowLightness.front(), 95);
  const std::vector<HiddenLineRun> hidden = {{1, 7, 7}, {15, 16, 16}};
  EXPECT_EQ(result.hiddenLineNumbers, (std::vector<std::vector<HiddenLineRun>>{hidden, hidden}));
  // The changed line is row 4 because the first marker takes row 0.
  EXPECT_EQ(result.diffBands, (std::vector<DiffBand>{{4, 1}}));
}

TEST(ViewerCollapse, IdenticalFilesBecomeOneMarkerLine) {
  // Default options collapse, so three identical lines become one marker row, and one line gives
  // the singular wording.
  const ViewerComparison many = kModel.RunComparison(SourcesWith({Lines(3), Lines(3)}), ViewerOptions{});
  EXPECT_EQ(many.panes[1].displayText, "        --- 3 identical lines ---\n");
  EXPECT_EQ(kModel.RunComparison(SourcesWith({"x", "x"}), ViewerOptions{}).panes[0].displayText,
            "        --- 1 identical line ---\n");
  EXPECT_TRUE(many.diffBands.empty());
  EXPECT_EQ(many.statistics.text, "  Files are identical - no differences found");
  EXPECT_EQ(many.statistics.colour, (RgbColour{40, 140, 40}));
  EXPECT_EQ(many.counterText, "Diff 0 / 0");
  // The load time varies, so only its shape is matched.
  EXPECT_TRUE(std::regex_match(many.caretStatusText, std::regex("  0 diffs \\| Ln 1, Col 1 \\| loaded in [0-9]+ ms")))
      << many.caretStatusText;

  const ViewerComparison empty = kModel.RunComparison(SourcesWith({"", ""}), ViewerOptions{});
  // Empty files give no marker, not a "0 identical lines" row.
  EXPECT_EQ(empty.panes[0].displayText, "");
  EXPECT_EQ(empty.statistics.text, "  Files are identical - no differences found");
}

TEST(ViewerLabels, CountSectionsAndChangedLines) {
  EXPECT_EQ(FormatStatistics({{0, 2}, {5, 3}}, 3).text, "  2 diff sections, 5 changed lines across 3 sources");
  // With two sources the "across N sources" tail is left out.
  EXPECT_EQ(FormatStatistics({{4, 1}}, 2).text, "  1 diff section, 1 changed line");
  EXPECT_EQ(FormatStatistics({{4, 1}}, 2).colour, (RgbColour{160, 60, 0}));
  EXPECT_EQ(FormatDiffCounter(-1, 0), "Diff 0 / 0");
  EXPECT_EQ(FormatDiffCounter(-1, 4), "Diff 0 / 4");
  // The counter is one-based: selected index 2 shows as 3, and -1 means nothing is selected.
  EXPECT_EQ(FormatDiffCounter(2, 4), "Diff 3 / 4");
  EXPECT_EQ(FormatRunCaretStatus(2, 15), "  2 diffs | Ln 1, Col 1 | loaded in 15 ms");

  const ViewerComparison result =
      kModel.RunComparison(SourcesWith({"a\nb\nc\nd\n", "x\nb\ny\nz\n", "a\nb\nq\nd\n"}), ByIndex());
  // Row 0 differs (a/x/a), row 1 agrees, and rows 2 and 3 differ: two sections, and 1 + 2 = 3
  // changed lines.
  EXPECT_EQ(result.statistics.text, "  2 diff sections, 3 changed lines across 3 sources");
  EXPECT_EQ(result.bandCount, 2);
  EXPECT_EQ(result.counterText, "Diff 0 / 3");
}

TEST(ViewerLightness, FollowsLineSignificance) {
  const struct {
    int significance;
    int32_t lightness;
  } cases[] = {{-3, 148}, {0, 148}, {1, 140}, {5, 100}, {8, 70}, {9, 60}, {40, 60}};
  // Significance at or below 0 gives 148, the lightest value, and 9 or more gives 60.
  for (const auto& c : cases) EXPECT_EQ(SignificanceLightness(c.significance), c.lightness) << c.significance;

  std::vector<std::pair<std::string, std::string>> asked;
  const NWayDiffViewerModel scored(
      [&](const std::string& extension, const std::string& text) {
        asked.emplace_back(extension, text);
        return text == "important" ? 9 : 0;
      },
      6);
  std::vector<ViewerPaneSource> sources = SourcesWith({"same\nimportant\nminor\n", "same\nx\ny\n"});
  sources[0].filePath = "/src/v1.2/main.cpp";
  const ViewerComparison result = scored.RunComparison(sources, ByIndex());
  // Row 0 agrees and is not scored, so it gets 100. "important" scores 9, giving 60, and "minor"
  // scores 0, giving 148.
  EXPECT_EQ(result.panes[0].rowLightness, (std::vector<int32_t>{100, 60, 148}));
  EXPECT_EQ(result.panes[1].rowLightness, (std::vector<int32_t>{100, 100, 100}));  // no extension: 5
  // The dot in "v1.2" belongs to a folder, so only ".cpp" is taken.
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{".cpp", "important"}, {".cpp", "minor"}}));
  EXPECT_EQ(FileExtensionOf("/src/v1.2/Makefile"), "");
  EXPECT_EQ(FileExtensionOf("C:\\v1.2\\notes"), "");
  // Only the last suffix counts, and dots in folder names are ignored for both separator styles.
  EXPECT_EQ(FileExtensionOf("a.tar.gz"), ".gz");
}

// Positions count what the pane shows: code points of a valid UTF-8 text, bytes of any other.
TEST(ViewerPositions, CountDisplayCharacters) {
  const ViewerComparison utf8 = kModel.RunComparison(SourcesWith({"caf\xC3\xA9\nsame\nx\n", "tea\nsame\ny\n"}), ByIndex());
  // "    1 | café" is 8 + 4 = 12 characters plus the line end, giving 13. "    2 | same" brings it
  // to 26, and "    3 | x" to 36.
  EXPECT_EQ(utf8.panes[0].lineStarts, (std::vector<int32_t>{0, 13, 26, 36}));
  // Diff positions are the line starts of the differing rows 0 and 2.
  EXPECT_EQ(utf8.diffPositions, (std::vector<int32_t>{0, 26}));
  EXPECT_EQ(utf8.diffRows, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(utf8.locationRuns, (std::vector<MarkedLineRun>{{0, 0}, {2, 2}}));
  EXPECT_EQ(utf8.locationLineCount, 4);

  const ViewerComparison bytes = kModel.RunComparison(SourcesWith({"caf\xE9\nsame\nx\n", "tea\nsame\ny\n"}), ByIndex());
  EXPECT_EQ(bytes.panes[0].lineStarts, (std::vector<int32_t>{0, 13, 26, 36}));  // \xE9 alone: one byte, one character
  const ViewerComparison twoBytes = kModel.RunComparison(SourcesWith({"\xC3\xA9\xE9\nx\n", "y\nx\n"}), ByIndex());
  // A valid pair next to a lone byte makes the whole text invalid, so every byte counts: 8 + 3 + 1
  // = 12.
  EXPECT_EQ(twoBytes.panes[0].lineStarts, (std::vector<int32_t>{0, 12, 22}));

  const ViewerComparison runs = kModel.RunComparison(SourcesWith({"a\nb\nc\nd\n", "x\ny\nc\nz\n"}), ByIndex());
  // Rows 0 and 1 differ, row 2 agrees and row 3 differs, giving the inclusive runs {0, 1} and {3,
  // 3}.
  EXPECT_EQ(runs.locationRuns, (std::vector<MarkedLineRun>{{0, 1}, {3, 3}}));
}

TEST(ViewerInfoLines, FlagFormatsThatDiffer) {
  std::vector<ViewerPaneSource> sources = SourcesWith({"a\r\nb\r\n", "a\nb\n", "a"});
  const ViewerComparison differing = kModel.RunComparison(sources, ViewerOptions{});
  // The info line ends in encoding and line end style. A file without any line end shows "-".
  EXPECT_EQ(differing.panes[0].infoLine, "---  |  ---  |  UTF-8 | CRLF");
  EXPECT_EQ(differing.panes[2].infoLine, "---  |  ---  |  UTF-8 | -");
  EXPECT_TRUE(differing.formatsDiffer);
  EXPECT_EQ(differing.infoLineColour, (RgbColour{200, 100, 0}));

  sources[1].hasTextControl = false;  // takes no part in the check
  // Without pane 1, CRLF and a file with no line end do not conflict.
  const ViewerComparison agreeing = kModel.RunComparison(sources, ViewerOptions{});
  EXPECT_EQ(agreeing.panes[1].infoLine, "---  |  ---  |  -  |  -");
  // A pane without a text control gets filler rows in place of its text.
  EXPECT_EQ(agreeing.panes[1].displayText, "      | \n      | \n");
  EXPECT_FALSE(agreeing.formatsDiffer);
  EXPECT_EQ(agreeing.infoLineColour, (RgbColour{90, 90, 130}));

  sources[0].hasInfoLine = false;
  sources[2].content = "caf\xE9\n";
  // Pane 0 leaves the check with its info line. Only pane 2 is left, so nothing can differ even
  // though its encoding is now ANSI.
  const ViewerComparison noInfoLine = kModel.RunComparison(sources, ViewerOptions{});
  EXPECT_EQ(noInfoLine.panes[0].infoLine, "");
  EXPECT_EQ(noInfoLine.panes[2].infoLine, "---  |  ---  |  ANSI | LF");
  EXPECT_FALSE(noInfoLine.formatsDiffer);
}

TEST(ViewerPreparation, PrettyPrintsThenNormalisesThenSplits) {
  ViewerOptions options = ByIndex();
  options.prettyPrint = true;
  const ViewerComparison pretty =
      kModel.RunComparison(SourcesWith({"{\"b\":1,\"a\":[2]}\r\n", "{ \"a\": [2], \"b\": 1 }"}), options);
  // Pretty printing puts the keys in order, so differently laid out JSON with the same content
  // agrees.
  EXPECT_TRUE(pretty.diffBands.empty());
  EXPECT_EQ(pretty.panes[0].infoLine, "---  |  ---  |  UTF-8 | CRLF");  // the format of the content as loaded
  EXPECT_EQ(StripLineNumberPrefixes(pretty.panes[0].displayText), "{\n  \"a\": [\n    2\n  ],\n  \"b\": 1\n}");

  options.prettyPrint = false;
  // A lone CR is not split on unless line ends are normalised, so "a\rb" is one line against two.
  EXPECT_EQ(kModel.RunComparison(SourcesWith({"a\rb\n", "a\nb\n"}), options).bandCount, 1);
  options.normalizeLineEnds = true;
  EXPECT_EQ(kModel.RunComparison(SourcesWith({"a\rb\n", "a\nb\n"}), options).bandCount, 0);
}

TEST(ViewerPreparation, ShowsInvisibleCharactersButComparesTheText) {
  ViewerOptions options = ByIndex();
  options.showInvisible = true;
  const ViewerComparison result = kModel.RunComparison(SourcesWith({"a\tb \n", "a\tb \n"}), options);
  // Tab and trailing space show visible marks, and the tab is padded with spaces.
  EXPECT_EQ(result.panes[0].displayText, "    1 | a\xE2\x86\x92   b\xC2\xB7\n");
  // The marks are only for display: the comparison uses the text itself.
  EXPECT_TRUE(result.diffBands.empty());
}

}  // namespace
}  // namespace Tarnwell
