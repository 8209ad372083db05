#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "presentation/syntax_token.h"

namespace Tarnwell {

// The text editor's texts and computations, without a window.

// "*" (only when modified), the name of filePath (the part after its last '/', or "(untitled)"
// when filePath is empty) and " - Text Editor".
std::string TextEditorTitle(const std::string& filePath, bool modified);

// filePath, or "(no file)" when it is empty.
std::string EditorPathLabel(const std::string& filePath);

// "Ln %ld, Col %ld" for a 0-based line and column, shown from 1.
std::string EditorPositionText(long line, long column);

// The font size after one Ctrl+wheel step: a point up for a positive rotation, down otherwise,
// kept within 6 to 72 points.
int ZoomedEditorFontSize(int points, int wheelRotation);

// "Cannot open file:\n<path>" and "Cannot save file:\n<path>".
std::string CannotOpenFileText(const std::string& path);
std::string CannotSaveFileText(const std::string& path);

// One coloured range of the editor: [start, end) in characters of the control's text.
struct EditorColourRun {
  TokenKind kind = TokenKind::Plain;
  long start = 0;
  long end = 0;
  bool operator==(const EditorColourRun&) const = default;
};

// The ranges of tokens (byte offsets into text, ascending, not overlapping) as character
// ranges of text, which is UTF-8 (one character per code point); Plain tokens get none.
std::vector<EditorColourRun> EditorTokenRuns(std::string_view text, const std::vector<SyntaxToken>& tokens);

// The runs of runs (ascending, not overlapping) that reach into [start, end).
std::vector<EditorColourRun> RunsOverlapping(const std::vector<EditorColourRun>& runs, long start, long end);

// Text lines [first, last). The editor colours only the lines around its view, since GTK takes
// seconds to colour every token of a source file of 100,000 lines.
struct EditorLineSpan {
  int first = 0;
  int last = 0;
  bool operator==(const EditorLineSpan&) const = default;
};
inline constexpr int kColouredLinesAroundView = 300;

// The lines to colour for a view of visibleCount lines from firstVisible: kColouredLinesAroundView
// more above and below, within the lineCount lines of the text.
EditorLineSpan ColouredLinesAround(int firstVisible, int visibleCount, int lineCount);

// Whether the lines of coloured hold all of the view (within the text's lineCount lines).
bool ColouredLinesHoldView(const EditorLineSpan& coloured, int firstVisible, int visibleCount, int lineCount);

}  // namespace Tarnwell
