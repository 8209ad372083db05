/*
 * Builds the bytes of small PDF files for the parsing tests. PdfObject wraps a body in an object
 * header and endobj, and the stream and page helpers build such bodies. PdfFile adds the version
 * line and a trailer naming object 1 as the root, and OnePagePdf ties a catalog, a page tree, one
 * page and its content stream together. Deflate produces zlib data with zlib's compress.
 */
#include "pdf_fixtures.h"

#include <zlib.h>

#include <stdexcept>

#include "support/private_user_folders.h"

namespace Tarnwell::TestKit {
namespace {

// The size limits are settings: tests set them in a private settings file.
[[maybe_unused]] ::testing::Environment* const privateUserFolders =
    ::testing::AddGlobalTestEnvironment(new PrivateUserFolders);

}  // namespace

std::string PdfObject(int number, const std::string& body) {
  return std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
}

std::string PdfStreamObject(int number, const std::string& data, bool flate) {
  std::string bytes = flate ? Deflate(data) : data;
  std::string dictionary =
      "<< /Length " + std::to_string(bytes.size()) + (flate ? " /Filter /FlateDecode" : "") + " >>";
  return PdfObject(number, dictionary + "\nstream\n" + bytes + "\nendstream");
}

std::string PdfPageObject(int number, int contentObject, const std::string& resources) {
  // Each page names object 2 as its parent, the page tree that OnePagePdf writes.
  std::string body = "<< /Type /Page /Parent 2 0 R\n";
  if (!resources.empty()) body += "/Resources " + resources + "\n";
  body += "/Contents " + std::to_string(contentObject) + " 0 R\n>>";
  return PdfObject(number, body);
}

std::string PdfFile(const std::vector<std::string>& objects) {
  std::string file = "%PDF-1.4\n";
  for (const std::string& object : objects) file += object;
  // The trailer only names the catalog; no cross-reference table is written.
  return file + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

std::string OnePagePdf(const std::string& content) {
  return PdfFile({PdfObject(1, "<< /Type /Catalog /Pages 2 0 R >>"),
                  PdfObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"), PdfPageObject(3, 4),
                  PdfStreamObject(4, content)});
}

std::string Deflate(const std::string& data) {
  // compressBound gives the largest possible output, so one call suffices, and the string is then
  // cut to the size that compress writes back.
  uLongf size = compressBound(data.size());
  std::string compressed(size, '\0');
  if (compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
               data.size()) != Z_OK)
    throw std::runtime_error("Deflate: compress failed");
  compressed.resize(size);
  return compressed;
}

}  // namespace Tarnwell::TestKit
