#pragma once
#include <string>
#include <vector>

namespace Tarnwell::TestKit {

// Small hand-written PDF files: each helper gives the bytes of one piece, in the layout PDF
// writers use (header line, body, "endobj").

// "<number> 0 obj\n" + body + "\nendobj\n".
std::string PdfObject(int number, const std::string& body);

// A content stream object holding data; with flate, the data is compressed and the dictionary
// names /FlateDecode.
std::string PdfStreamObject(int number, const std::string& data, bool flate = false);

// A page object showing the content object contentObject, with /Resources resources (omitted
// when empty).
std::string PdfPageObject(int number, int contentObject, const std::string& resources = "");

// "%PDF-1.4\n", the objects in order and a trailer.
std::string PdfFile(const std::vector<std::string>& objects);

// One page whose content stream is content (uncompressed), without fonts.
std::string OnePagePdf(const std::string& content);

// data compressed in the zlib format.
std::string Deflate(const std::string& data);

}  // namespace Tarnwell::TestKit
