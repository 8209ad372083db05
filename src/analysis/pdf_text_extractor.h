#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// How the codes of shown strings become text.
enum class PdfEncodingMode : int32_t {
  kAuto = 0,      // each font's own encoding from the file
  kWinAnsi = 1,   // every font read as Windows-1252, folded to ASCII
  kMacRoman = 2,  // the same table as kWinAnsi
  kRawBytes = 3,  // printable ASCII bytes only
};

// Plain text of a PDF file, page by page, for showing and comparing PDF files line by line.
// The file is scanned for objects, pages, fonts and content streams by keyword; only
// uncompressed and Flate content streams and simple one-byte font encodings are read.
class PdfTextExtractor {
 public:
  // The text of the file at path: for each content stream that shows text, in the order the
  // page objects stand in the file, "--- Page N ---\n", the text and "\n". When the pages give
  // nothing, every stream of the file is tried. Instead of text: "[Not a valid PDF file]\n",
  // "[Encrypted PDF - cannot extract text without a password]\n" or
  // "[No text content found - PDF may be image-only or scanned]\n". An empty result, after
  // logging, when the file cannot be opened or is larger than "Pdf/MaxFileBytes". Modes
  // other than the named ones read as kAuto. The result is bytes: callers convert it where
  // it meets a window.
  static std::string ExtractText(const std::string& path, PdfEncodingMode mode);
};

}  // namespace Tarnwell
