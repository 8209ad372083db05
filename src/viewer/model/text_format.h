#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// The encoding and line-ending names a pane's info line shows.
struct TextFormat {
  std::string encoding;    // "UTF-8 BOM", "UTF-16 LE", "UTF-16 BE", "UTF-8" or "ANSI"
  std::string lineEnding;  // "CRLF", "LF", "CR", "Mixed", or "-" without any line break
  bool operator==(const TextFormat&) const = default;
};

// The format of text by its byte-order mark, else by a lenient UTF-8 scan (a sequence cut
// short by the end of the text still counts as valid; any other stray byte from 0x80 up makes
// it "ANSI"), and by which of CR LF, lone CR and lone LF occur. The empty text is "UTF-8", "-".
TextFormat DetectTextFormat(const std::string& text);

// Whether the panes' formats, in pane order, disagree with the first: another encoding, or
// other line endings where neither side is "-".
bool TextFormatsDiffer(const std::vector<TextFormat>& formats);

}  // namespace Tarnwell
