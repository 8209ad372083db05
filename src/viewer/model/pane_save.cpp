/*
 * Turns an edited pane back into file text, then checks, writes and reports the save. PaneSaveText
 * walks the pane's rows, expands collapsed-run markers from the loaded content through MarkerRunOf
 * and strips display prefixes through ParsePaneRow. PaneWriteRefusal decides whether the shown
 * text may be written at all. WritePaneFile writes the text atomically and turns each failing step
 * into a message.
 */
#include "viewer/model/pane_save.h"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "analysis/line_record.h"
#include "platform/utf8.h"
#include "viewer/model/display_lines.h"
#include "viewer/model/line_end_style.h"

namespace Tarnwell {
namespace {

bool HasLoneCr(const std::string& content) {
  for (size_t i = 0; i < content.size(); ++i)
    if (content[i] == '\r' && (i + 1 == content.size() || content[i + 1] != '\n')) return true;
  return false;
}

// The run a marker row stands for: the first of runs from `next` on whose marker reads row.
std::optional<size_t> MarkerRunOf(const std::string& row, const std::vector<HiddenLineRun>& runs, size_t next) {
  // The search starts at next, so runs whose marker rows the user deleted are skipped over. Two
  // markers with the same count map to successive runs.
  for (size_t run = next; run < runs.size(); ++run)
    if (row == CollapsedMarkerLine(runs[run].rowCount)) return run;
  return std::nullopt;
}

}  // namespace

std::string PaneSaveText(const std::string& paneBytes, const std::string& loadedContent,
                         const std::vector<HiddenLineRun>& hiddenRuns) {
  const std::vector<std::string> loaded = SplitLines(loadedContent);
  std::string text;
  size_t nextRun = 0;
  for (const std::string& row : SplitLines(paneBytes)) {
    if (const std::optional<size_t> run = MarkerRunOf(row, hiddenRuns, nextRun)) {
      const HiddenLineRun& hidden = hiddenRuns[*run];
      // firstLine is 1-based and out-of-range lines are skipped: firstLine 4 with lineCount 3
      // copies loaded[3] through loaded[5].
      for (int32_t line = hidden.firstLine; line < hidden.firstLine + hidden.lineCount; ++line)
        if (line >= 1 && static_cast<size_t>(line) <= loaded.size()) text += loaded[line - 1] + '\n';
      nextRun = *run + 1;
      continue;
    }
    const PaneRowText parsed = ParsePaneRow(row);
    // Filler rows stand for no source line and are never written.
    if (parsed.filler) continue;
    text += parsed.text;
    text += '\n';
  }
  // The last LF is dropped unless the loaded content ended with one; empty loaded content drops it
  // too.
  if (!text.empty() && (loadedContent.empty() || loadedContent.back() != '\n')) text.pop_back();
  // CR LF is applied last, to the LF-joined text.
  return TakesCrLfLineEnds(loadedContent) ? WithCrLf(text) : text;
}

std::string PaneWriteRefusal(const PaneDisplayOptions& options, const std::string& content) {
  if (options.pdfText) return "The pane shows the text extracted from a PDF; the PDF itself is never written.";
  const char* option = nullptr;
  // The first option that applies is the one named. Normalize Line Endings matters only when the
  // content holds a lone CR.
  if (options.showInvisible)
    option = "Show Invisible Characters";
  else if (options.prettyPrint)
    option = "Pretty Print";
  else if (options.normalizeLineEnds && HasLoneCr(content))
    option = "Normalize Line Endings";
  if (option == nullptr) return {};
  return std::string("The pane shows its text changed by \"") + option + "\"; switch that option off to edit and save it.";
}

bool WritePaneFile(const std::string& path, const std::string& text, std::string& message) {
  const std::string cannotOpen = "Failed to open file for writing:\n" + path;
  // A file that exists but may not be written is refused before anything is created; a file that
  // does not exist goes on to be created.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    message = cannotOpen;
    return false;
  }
  AtomicWriteFailure failure;
  if (WriteFileAtomically(path, text, failure)) return true;
  // Failing to create or write the temporary file gets a fixed text; any later step reports its
  // own reason.
  switch (failure.step) {
    case AtomicWriteStep::kCreateTemp: message = cannotOpen; break;
    case AtomicWriteStep::kWriteTemp: message = "Write failed (disk full or locked?):\n" + path; break;
    default: message = "Error writing file: " + failure.reason; break;
  }
  return false;
}

std::string UnencodableCharacterMessage(unsigned codePoint, const std::string& path) {
  std::string character;
  AppendUtf8(character, codePoint);
  char number[16];
  // %04X pads to at least four hex digits: 0x20AC gives "U+20AC" and 0x1F600 gives "U+1F600".
  std::snprintf(number, sizeof number, "U+%04X", codePoint);
  return "The character \"" + character + "\" (" + number + ") cannot be saved in Windows-1252, the encoding of:\n" +
         path + "\n\nNothing was written.";
}

std::string SavedStatusText(const std::string& path) {
  // Both '/' and '\' count as separators, so Windows and POSIX paths both reduce to the name.
  const size_t slash = path.find_last_of("/\\");
  return "Saved: " + (slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace Tarnwell
