#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwell {

// How the text editor turns a file's bytes into the text of its control and that text back into
// the bytes a save writes. The control holds UTF-8 with LF line ends, NUL, lone CR and U+2029
// shown as PaneText's symbols (platform/pane_text.h), so a text pane takes it whole and keeps
// every character where it was.

// What a load learnt of the file's bytes beyond its line ends.
struct EditorEncoding {
  bool cp1252 = false;       // not UTF-8: shown decoded as Windows-1252 and saved as Windows-1252
  bool substituted = false;  // the text holds NUL, lone CR or U+2029, shown as symbols
  // The file's bytes when the text holds a symbol of its own as well as one of the three, so the
  // control's text could not be told back apart: the editor is then read-only and a save writes
  // exactly these bytes.
  std::optional<std::string> verbatim;
};

// A loaded file as the editor holds it.
struct EditorText {
  std::string paneText;   // what the control shows (UTF-8)
  bool usesCrLf = false;  // the bytes hold a CR LF (so a text of fewer than two bytes does not)
  EditorEncoding encoding;
};

// bytes decoded (UTF-8, else Windows-1252), the CR of each CR LF dropped, symbols put in.
EditorText EditorTextOfFile(std::string_view bytes);

// The bytes a save writes for paneText, the control's text as UTF-8. With usesCrLf every LF
// that no CR of the text itself precedes becomes CR LF, so added lines take CR LF too and a
// file that mixed both ends with CR LF everywhere; otherwise the line ends stay as they are.
// The symbols turn back into their bytes when the loaded text held them, and the text is
// encoded as Windows-1252 when the file was. Nothing when a character cannot be encoded.
std::optional<std::string> EditorFileBytes(std::string_view paneText, bool usesCrLf,
                                           const EditorEncoding& encoding);

// Reads the whole regular file at path into bytes. False when it cannot be opened or read, or
// is no regular file (a pipe or device would never end the read).
bool ReadEditorFile(const std::string& path, std::string& bytes);

// Replaces the file at path with bytes atomically (an existing file keeps its mode). False,
// with nothing written and the old file intact, when path exists but this user may not write
// it, or when the write fails.
bool WriteEditorFile(const std::string& path, std::string_view bytes);

}  // namespace Tarnwell
