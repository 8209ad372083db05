#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "platform/atomic_file.h"

namespace Tarnwell {

// The file text a save writes for an edited pane. paneBytes is the pane's text in the
// encoding of loadedContent; only rows whose prefix before the first " | " is a line number
// are kept, in line-number order (of two rows with one number the later wins); the lines in
// hiddenLines that no row carries come from loadedContent; the final LF stays only when
// loadedContent ends with one, and the text takes CR LF when loadedContent does.
std::string PaneSaveText(const std::string& paneBytes, const std::string& loadedContent,
                         const std::set<int32_t>& hiddenLines);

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

// "Saved: <name>" with the part of path after its last '/' or '\'.
std::string SavedStatusText(const std::string& path);

}  // namespace Tarnwell
