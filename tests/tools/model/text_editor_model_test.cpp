// The text editor's title, labels, zoom steps and the token ranges it colours.
#include "tools/model/text_editor_model.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// The title takes the part of the path after the last slash, puts * in front when the text has
// changed, and uses (untitled) when there is no path. The path label shows the full path.
TEST(TextEditorModel, TitleNamesTheFileAndMarksChanges) {
  EXPECT_EQ(TextEditorTitle("", false), "(untitled) - Text Editor");
  EXPECT_EQ(TextEditorTitle("", true), "*(untitled) - Text Editor");
  EXPECT_EQ(TextEditorTitle("/home/u/src/main.cpp", true), "*main.cpp - Text Editor");
  EXPECT_EQ(TextEditorTitle("notes.txt", false), "notes.txt - Text Editor");
  EXPECT_EQ(EditorPathLabel(""), "(no file)");
  EXPECT_EQ(EditorPathLabel("/home/u/src/main.cpp"), "/home/u/src/main.cpp");
}

// Zero-based line and column are shown counting from one.
TEST(TextEditorModel, PositionCountsFromOne) {
  EXPECT_EQ(EditorPositionText(0, 0), "Ln 1, Col 1");
  EXPECT_EQ(EditorPositionText(41, 9), "Ln 42, Col 10");
}

TEST(TextEditorModel, ZoomStaysWithinSixToSeventyTwoPoints) {
  struct Case {
    int points;
    int rotation;
    int expected;
  };
  // A rotation of 120 adds one point and -120 takes one away, clamped at 6 and at 72.
  const Case cases[] = {{10, 120, 11}, {10, -120, 9}, {72, 120, 72}, {71, 120, 72}, {6, -120, 6}, {7, -120, 6}};
  for (const Case& c : cases)
    EXPECT_EQ(ZoomedEditorFontSize(c.points, c.rotation), c.expected) << c.points << " " << c.rotation;
}

TEST(TextEditorModel, TokenBytesBecomeCharacterRanges) {
  // "é" and "€" take two and three bytes but one character each.
  const std::string text = "\xC3\xA9 = \"\xE2\x82\xAC\"; // x\nint";
  // Tokens give a byte offset and length, while runs give a character start and an exclusive end.
  // The three-byte euro turns the string's bytes 5 to 9 into characters 4 to 7. The Plain token
  // gives no run.
  const std::vector<SyntaxToken> tokens = {
      {TokenKind::Identifier, "\xC3\xA9", 0, 2}, {TokenKind::Operator, "=", 3, 1},
      {TokenKind::String, "\"\xE2\x82\xAC\"", 5, 5}, {TokenKind::Plain, ";", 10, 1},
      {TokenKind::Comment, "// x", 12, 4},      {TokenKind::Keyword, "int", 17, 3}};
  const std::vector<EditorColourRun> expected = {{TokenKind::Identifier, 0, 1}, {TokenKind::Operator, 2, 3},
                                                 {TokenKind::String, 4, 7},     {TokenKind::Comment, 9, 13},
                                                 {TokenKind::Keyword, 14, 17}};
  EXPECT_EQ(EditorTokenRuns(text, tokens), expected);
}

TEST(TextEditorModel, OnlyTheLinesAroundTheViewAreColoured) {
  const std::vector<EditorColourRun> runs = {
      {TokenKind::Keyword, 0, 3}, {TokenKind::String, 5, 9}, {TokenKind::Comment, 12, 20}, {TokenKind::Number, 30, 31}};
  // A run is kept when it shares a character with the half-open range from 6 to 13.
  EXPECT_EQ(RunsOverlapping(runs, 6, 13), (std::vector<EditorColourRun>{runs[1], runs[2]}));
  EXPECT_EQ(RunsOverlapping(runs, 3, 5), std::vector<EditorColourRun>{});  // ends are exclusive
  EXPECT_EQ(RunsOverlapping(runs, 0, 100), runs);
  EXPECT_EQ(RunsOverlapping(runs, 31, 100), std::vector<EditorColourRun>{});

  const int around = kColouredLinesAroundView;
  EXPECT_EQ(ColouredLinesAround(1000, 40, 100000), (EditorLineSpan{1000 - around, 1040 + around}));
  EXPECT_EQ(ColouredLinesAround(10, 40, 100000), (EditorLineSpan{0, 50 + around}));
  EXPECT_EQ(ColouredLinesAround(99990, 40, 100000), (EditorLineSpan{99990 - around, 100000}));
  EXPECT_EQ(ColouredLinesAround(0, 40, 12), (EditorLineSpan{0, 12}));

  const EditorLineSpan coloured{700, 1340};
  // The view fits when its first line, and its first line plus the visible lines, lie within the
  // span. So 1300 + 40 reaches 1340 exactly, while 1301 goes past it.
  EXPECT_TRUE(ColouredLinesHoldView(coloured, 700, 40, 100000));
  EXPECT_TRUE(ColouredLinesHoldView(coloured, 1300, 40, 100000));
  EXPECT_FALSE(ColouredLinesHoldView(coloured, 1301, 40, 100000));
  EXPECT_FALSE(ColouredLinesHoldView(coloured, 699, 40, 100000));
  EXPECT_TRUE(ColouredLinesHoldView({0, 12}, 0, 40, 12));  // a short text in a tall view
}

}  // namespace
}  // namespace Tarnwell
