#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "viewer/model/row_collapse.h"

namespace Tarnwell {

// The file text a save writes for an edited pane: its rows as the user sees them, in row order,
// each as ParsePaneRow reads it, but for the filler rows, which are left out; a collapsed-run
// marker row gives back the lines its run hid (hiddenRuns, in row order; a marker row the user
// removed takes its run's lines with it) from loadedContent. paneBytes is the pane's text in the
// encoding of loadedContent. The final LF stays only when loadedContent ends with one, and the
// text takes CR LF when loadedContent does.
std::string PaneSaveText(const std::string& paneBytes, const std::string& loadedContent,
                         const std::vector<HiddenLineRun>& hiddenRuns);

// What may make a pane show something else than its file's text.
struct PaneDisplayOptions {
  bool showInvisible = false;
  bool prettyPrint = false;
  bool normalizeLineEnds = false;
  bool pdfText = false;  // the pane shows the text extracted from the PDF at its own path
};

// Why a pane over content may not be written back while it shows something else than the
// file's text (the shown text would land in the file), naming the option to switch off; empty
// when it may.
std::string PaneWriteRefusal(const PaneDisplayOptions& options, const std::string& content);

// Replaces the file at path with text atomically; an existing file this user may not write is
// refused as one that cannot be opened for writing. False, with the "Save Failed" text in
// message, when nothing was written; the old file then stays intact.
bool WritePaneFile(const std::string& path, const std::string& text, std::string& message);

// Why a save of a Windows-1252 file wrote nothing: the character codePoint, which the code page
// cannot hold, named with its U+ number.
std::string UnencodableCharacterMessage(unsigned codePoint, const std::string& path);

// "Saved: <name>" with the part of path after its last '/' or '\'.
std::string SavedStatusText(const std::string& path);

}  // namespace Tarnwell
