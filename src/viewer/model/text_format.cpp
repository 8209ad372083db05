/*
 * Classifies a pane's bytes for its info line: DetectTextFormat pairs an encoding test (byte-order
 * mark first, then a UTF-8 scan) with a separate count of line-break kinds, and TextFormatsDiffer
 * compares those pairs across panes. Nothing is stored between calls.
 */
#include "viewer/model/text_format.h"

namespace Tarnwell {
namespace {

bool StartsWithBytes(const std::string& text, std::string_view bytes) { return text.rfind(bytes, 0) == 0; }

// The number of continuation bytes a lead byte announces, or -1 for a byte that cannot lead.
int ContinuationCount(unsigned char byte) {
  if (byte < 0x80) return 0;
  if ((byte & 0xE0) == 0xC0) return 1;
  if ((byte & 0xF0) == 0xE0) return 2;
  if ((byte & 0xF8) == 0xF0) return 3;
  return -1;
}

bool ScansAsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const int continuations = ContinuationCount(static_cast<unsigned char>(text[i]));
    if (continuations < 0) return false;
    ++i;
    // The bound on i lets a sequence cut off by the end of the text pass, so a lone trailing 0xE2
    // still scans as UTF-8.
    for (int k = 0; k < continuations && i < text.size(); ++k, ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

std::string DetectEncoding(const std::string& text) {
  if (StartsWithBytes(text, "\xEF\xBB\xBF")) return "UTF-8 BOM";
  if (StartsWithBytes(text, "\xFF\xFE")) return "UTF-16 LE";
  if (StartsWithBytes(text, "\xFE\xFF")) return "UTF-16 BE";
  return ScansAsUtf8(text) ? "UTF-8" : "ANSI";
}

std::string DetectLineEnding(const std::string& text) {
  size_t pairs = 0, loneCr = 0, loneLf = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // A CR LF pair counts once and its LF is skipped, so "a\r\nb\n" gives one pair and one lone
      // LF, hence "Mixed".
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        ++pairs;
        ++i;
      } else {
        ++loneCr;
      }
    } else if (text[i] == '\n') {
      ++loneLf;
    }
  }
  const int kinds = (pairs > 0) + (loneCr > 0) + (loneLf > 0);
  if (kinds == 0) return "-";
  if (kinds > 1) return "Mixed";
  if (pairs > 0) return "CRLF";
  return loneCr > 0 ? "CR" : "LF";
}

}  // namespace

TextFormat DetectTextFormat(const std::string& text) { return {DetectEncoding(text), DetectLineEnding(text)}; }

bool TextFormatsDiffer(const std::vector<TextFormat>& formats) {
  if (formats.empty()) return false;
  const TextFormat& reference = formats.front();
  // Each pane is compared with the first only, and "-" on either side matches any line ending.
  for (size_t i = 1; i < formats.size(); ++i) {
    if (formats[i].encoding != reference.encoding) return true;
    if (formats[i].lineEnding != reference.lineEnding && formats[i].lineEnding != "-" && reference.lineEnding != "-")
      return true;
  }
  return false;
}

}  // namespace Tarnwell
