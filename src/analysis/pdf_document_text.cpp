/*
 * Extracts the text of a whole PDF file. Files without a "%PDF" start, and any file that contains
 * "/Encrypt", get a notice instead of text. Otherwise the objects are indexed, page objects are
 * walked in the order they stand in the file, and each page's content streams go with that page's
 * font tables to one StreamTextCollector. When the pages yield no text, every stream in the file
 * is tried, and a result that is still empty becomes a bracketed notice rather than an empty
 * string.
 */
#include "analysis/pdf_document_text.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/pdf_code_tables.h"
#include "analysis/pdf_fonts.h"
#include "analysis/pdf_objects.h"
#include "analysis/pdf_stream_text.h"
#include "platform/ascii_text.h"

namespace Tarnwell::Pdf {
namespace {

constexpr const char* kNotPdf = "[Not a valid PDF file]\n";
constexpr const char* kEncrypted = "[Encrypted PDF - cannot extract text without a password]\n";
constexpr const char* kNoText = "[No text content found - PDF may be image-only or scanned]\n";

// The table that replaces every font's own, or nothing for the fonts' own encodings.
std::optional<CodeTable> OverrideTable(PdfEncodingMode mode) {
  switch (mode) {
    case PdfEncodingMode::kWinAnsi:
    // Both modes share the fold table, so MacRoman codes are read with the Windows-1252 folds.
    case PdfEncodingMode::kMacRoman: return BuildWinAnsiFoldTable();
    // Raw bytes keep printable ASCII only, whatever the fonts declare.
    case PdfEncodingMode::kRawBytes: return PrintableTable();
    default: return std::nullopt;
  }
}

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

bool IsPageObject(std::string_view text) {
  // These are substring tests: "/Page" is also found inside "/Pages", so any object whose text
  // contains "/Pages" is excluded.
  return Contains(text, "/Type") && Contains(text, "/Page") && !Contains(text, "/Pages");
}

// The page objects' numbers in the order they are written in the file.
std::vector<int32_t> PagesInFileOrder(std::string_view file, const ObjectIndex& index) {
  std::vector<std::pair<size_t, int32_t>> pages;
  for (const auto& [number, offset] : index.offsets)
    if (IsPageObject(GetObjectText(file, index, number))) pages.emplace_back(offset, number);
  // Pairs sort by offset first, so pages follow their position in the file rather than their
  // object number.
  std::sort(pages.begin(), pages.end());
  std::vector<int32_t> numbers;
  for (const auto& page : pages) numbers.push_back(page.second);
  return numbers;
}

// The content objects of a /Contents array: every reference in it, whether they stand one
// per line or several on a line.
void ExtractContentArray(std::string_view array, std::string_view file, const ObjectIndex& index,
                         const FontTables& fonts, StreamTextCollector& collector) {
  // at starts at 1 to skip the opening '[', and the walk stops at the first ']'.
  for (size_t at = 1; at < array.size() && array[at] != ']';) {
    LeadingNumber object = ReadLeadingNumber(array.substr(at));
    // Bytes that start no number are skipped one at a time.
    if (object.digits == 0) {
      ++at;
      continue;
    }
    at += object.digits;
    // The generation number and the R of "N G R".
    while (at < array.size() && IsBlank(array[at])) ++at;
    // The generation number is read only to be skipped, so "[4 0 R 7 0 R]" reaches objects 4 and
    // 7.
    at += ReadLeadingNumber(array.substr(at)).digits;
    while (at < array.size() && IsBlank(array[at])) ++at;
    if (at < array.size() && array[at] == 'R') ++at;
    // Object 0 and numbers that do not fit are skipped, but their generation and R have already
    // been consumed.
    if (object.inRange && object.value != 0)
      collector.ExtractStreamText(GetObjectText(file, index, object.value), fonts);
  }
}

void ExtractPage(std::string_view file, const ObjectIndex& index, int32_t page, StreamTextCollector& collector) {
  std::string_view pageText = GetObjectText(file, index, page);
  std::string_view resources = ResolveReference(file, index, GetDictValue(pageText, "Resources"));
  // When /Resources resolves to nothing, the fonts are looked for in the page object's own text.
  FontTables fonts = BuildFontTables(resources.empty() ? pageText : resources, file, index);
  std::string_view contents = GetDictValue(pageText, "Contents");
  // A page without /Contents adds nothing.
  if (contents.empty()) return;
  if (contents.front() == '[') {
    ExtractContentArray(contents, file, index, fonts, collector);
    return;
  }
  std::string_view content = ResolveReference(file, index, contents);
  // A single reference gives one stream.
  if (!content.empty()) collector.ExtractStreamText(content, fonts);
}

}  // namespace

std::string ExtractDocumentText(std::string_view file, PdfEncodingMode mode, const PdfSizeLimits& limits) {
  // The file needs at least five bytes and a "%PDF" start, so a file holding only "%PDF" is
  // rejected.
  if (file.size() < 5 || !file.starts_with("%PDF")) return kNotPdf;
  // "/Encrypt" anywhere in the file, even inside a stream, counts as encrypted.
  if (file.size() >= 8 && Contains(file, "/Encrypt")) return kEncrypted;

  ObjectIndex index = FindObjectOffsets(file);
  std::optional<CodeTable> overrideTable = OverrideTable(mode);
  // The collector keeps a pointer into overrideTable, which lives until this function returns.
  StreamTextCollector collector(limits, overrideTable ? &*overrideTable : nullptr);
  for (int32_t page : PagesInFileOrder(file, index)) ExtractPage(file, index, page, collector);
  // When walking the pages found no text, for example because no object passed IsPageObject, every
  // stream in the file is read instead.
  if (collector.Text().empty()) collector.ExtractAllStreams(file);
  // Empty text becomes the kNoText notice.
  return collector.Text().empty() ? kNoText : collector.TakeText();
}

}  // namespace Tarnwell::Pdf
