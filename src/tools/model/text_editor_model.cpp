/*
 * Computes the text editor's window texts and its colouring ranges without touching any window.
 * The title, path label, position text, zoom size and error texts are plain results of their
 * arguments. EditorTokenRuns turns the byte offsets of tokens into character ranges by counting
 * forward through the text once with DisplayCharacters. RunsOverlapping picks the runs that meet a
 * span by binary search. ColouredLinesAround chooses the band of lines to colour, and
 * ColouredLinesHoldView tells when the view has left that band.
 */
#include "tools/model/text_editor_model.h"

#include <algorithm>

#include "viewer/model/display_characters.h"

namespace Tarnwell {
namespace {

// The bounds ZoomedEditorFontSize clamps to, in points.
constexpr int kSmallestFont = 6;
constexpr int kLargestFont = 72;

}  // namespace

std::string TextEditorTitle(const std::string& filePath, bool modified) {
  const size_t slash = filePath.rfind('/');
  // A path without '/' is taken whole as the name; otherwise only what follows the last '/' is
  // kept.
  const std::string name =
      filePath.empty() ? "(untitled)" : (slash == std::string::npos ? filePath : filePath.substr(slash + 1));
  return (modified ? "*" : "") + name + " - Text Editor";
}

std::string EditorPathLabel(const std::string& filePath) { return filePath.empty() ? "(no file)" : filePath; }

std::string EditorPositionText(long line, long column) {
  return "Ln " + std::to_string(line + 1) + ", Col " + std::to_string(column + 1);
}

int ZoomedEditorFontSize(int points, int wheelRotation) {
  // Only the sign of the rotation counts, so even a large rotation steps one point. A rotation of
  // zero counts as a step down. At the bounds the size stays put: 72 with a positive rotation
  // stays 72.
  return std::clamp(points + (wheelRotation > 0 ? 1 : -1), kSmallestFont, kLargestFont);
}

std::string CannotOpenFileText(const std::string& path) { return "Cannot open file:\n" + path; }

std::string CannotSaveFileText(const std::string& path) { return "Cannot save file:\n" + path; }

std::vector<EditorColourRun> EditorTokenRuns(std::string_view text, const std::vector<SyntaxToken>& tokens) {
  const DisplayCharacters characters(true);
  std::vector<EditorColourRun> runs;
  size_t byte = 0;
  long character = 0;
  // The characters before offset; offsets only grow, so the count goes on from the last one.
  auto characterAt = [&](size_t offset) {
    // Clamped so that a token running past the text's end stops counting at the last character.
    offset = std::min(offset, text.size());
    character += characters.Length(text.substr(byte, offset - byte));
    byte = offset;
    return character;
  };
  for (const SyntaxToken& token : tokens) {
    // Tokens with a negative start or no length give no run and do not move the count.
    if (token.start < 0 || token.length <= 0) continue;
    const auto start = static_cast<size_t>(token.start);
    // A token that starts before the bytes already counted is skipped, because the running count
    // can only go forward.
    if (start < byte) continue;
    const long first = characterAt(start);
    // The end is counted after the start, so offsets keep growing. In "é=1", a token at byte 2 of
    // length 1 gives characters 1 to 2, because "é" takes two bytes.
    const long end = characterAt(start + static_cast<size_t>(token.length));
    // Plain tokens still advance the count but add no run. A token whose clamped range spans no
    // character is dropped.
    if (token.kind != TokenKind::Plain && end > first) runs.push_back({token.kind, first, end});
  }
  return runs;
}

std::vector<EditorColourRun> RunsOverlapping(const std::vector<EditorColourRun>& runs, long start, long end) {
  // Runs are sorted and disjoint, so "end <= start" holds for a leading stretch of them, and
  // lower_bound finds the first run that ends after start.
  auto first = std::lower_bound(runs.begin(), runs.end(), start,
                                [](const EditorColourRun& run, long position) { return run.end <= position; });
  std::vector<EditorColourRun> overlapping;
  // Runs are taken until one starts at or past end, so a run that only touches end is left out.
  for (auto run = first; run != runs.end() && run->start < end; ++run) overlapping.push_back(*run);
  return overlapping;
}

EditorLineSpan ColouredLinesAround(int firstVisible, int visibleCount, int lineCount) {
  // For example, firstVisible 1000, visibleCount 40 and lineCount 1200 give first 700 and last
  // 1200, since 1340 is clamped to the text.
  const int first = std::clamp(firstVisible - kColouredLinesAroundView, 0, std::max(lineCount, 0));
  // At least one visible line is counted, and last is clamped to no less than first, so even a
  // zero or negative lineCount gives an empty span rather than an inverted one.
  const int last = std::clamp(firstVisible + std::max(visibleCount, 1) + kColouredLinesAroundView, first,
                              std::max(lineCount, 0));
  return {first, last};
}

bool ColouredLinesHoldView(const EditorLineSpan& coloured, int firstVisible, int visibleCount, int lineCount) {
  // The view's end is capped at lineCount, so a view that runs past the text's last line is still
  // held by a span that reaches that line.
  const int viewEnd = std::min(firstVisible + std::max(visibleCount, 1), lineCount);
  return coloured.first <= firstVisible && viewEnd <= coloured.last;
}

}  // namespace Tarnwell
