#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// What the Markdown viewer shows of a file: its decoded text to render, or, when it could not
// be opened or read, the one line it shows instead.
struct MarkdownFileText {
  bool read = false;
  std::string text;  // the decoded text when read, else "Could not open file: <path>" or
                     // "Error reading file: <path>"
};

// Reads the file at path (without waiting on a pipe or device that has no data) and decodes it.
MarkdownFileText ReadMarkdownFile(const std::string& path);

// bytes as UTF-8: a byte-order mark selects UTF-8, UTF-16 or UTF-32 (LE or BE; what does not
// decode becomes U+FFFD); without one the bytes are UTF-8, or Windows-1252 when they are not
// valid UTF-8. The CR of each CR LF is dropped, so CR LF documents render as LF ones.
std::string DecodeMarkdownBytes(std::string_view bytes);

}  // namespace Tarnwell
