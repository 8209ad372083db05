/*
 * Turns the /Font dictionary of a page's resources into one code table per font name.
 * BuildFontTables walks the font list, resolves each font given by reference through the object
 * index, and hands the font's text to BuildEncodingTable. An encoding dictionary, inline or by
 * reference, goes to TableOfEncodingDictionary, which picks the base table and then edits it with
 * /Differences.
 */
#include "analysis/pdf_fonts.h"

#include <string>

#include "analysis/pdf_differences.h"
#include "platform/ascii_text.h"

namespace Tarnwell::Pdf {
namespace {

bool UsesWinAnsiFold(std::string_view encodingName) {
  return encodingName == "/WinAnsiEncoding" || encodingName == "/MacRomanEncoding";
}

CodeTable TableOfEncodingDictionary(std::string_view dictionary) {
  // An empty dictionary, such as a reference that resolves to nothing, gets the same WinAnsi fold
  // table as a font with no /Encoding.
  if (dictionary.empty()) return BuildWinAnsiFoldTable();
  CodeTable table =
      UsesWinAnsiFold(GetDictValue(dictionary, "BaseEncoding")) ? BuildWinAnsiFoldTable() : PrintableTable();
  std::string_view differences = GetDictValue(dictionary, "Differences");
  if (!differences.empty()) ApplyDifferences(differences, table);
  return table;
}

// The end of a font's value in the /Font dictionary that starts with a digit: the next line
// feed, '/' or '>'.
size_t ReferenceValueEnd(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && text[end] != '\n' && text[end] != '/' && text[end] != '>') ++end;
  return end;
}

}  // namespace

CodeTable BuildEncodingTable(std::string_view font, std::string_view file, const ObjectIndex& index) {
  std::string_view encoding = GetDictValue(font, "Encoding");
  if (encoding == "/StandardEncoding") return PrintableTable();
  // A value starting with a digit is taken as a reference, e.g. "12 0 R" reads object 12's text as
  // the encoding dictionary.
  if (!encoding.empty() && IsAsciiDigit(encoding.front()))
    return TableOfEncodingDictionary(ResolveReference(file, index, encoding));
  // A value of just "<<" holds no dictionary and falls through to the default table.
  if (encoding.starts_with("<<") && encoding.size() > 2) return TableOfEncodingDictionary(encoding);
  return BuildWinAnsiFoldTable();
}

FontTables BuildFontTables(std::string_view resources, std::string_view file, const ObjectIndex& index) {
  FontTables fonts;
  std::string_view list = GetDictValue(resources, "Font");
  size_t at = list.find('<');
  if (at == std::string_view::npos) return fonts;
  // Steps past one '<' or two, so that for "<</F1 5 0 R>>" the scan starts on the '/' of "/F1".
  at += at + 1 < list.size() && list[at + 1] == '<' ? 2 : 1;
  while (at < list.size()) {
    if (list.substr(at).starts_with(">>")) break;
    if (list[at] != '/') {
      ++at;
      continue;
    }
    size_t nameEnd = ++at;
    while (nameEnd < list.size() && !IsAsciiSpace(list[nameEnd]) && list[nameEnd] != '/' && list[nameEnd] != '>')
      ++nameEnd;
    std::string_view name = list.substr(at, nameEnd - at);
    at = nameEnd;
    while (at < list.size() && IsAsciiSpace(list[at])) ++at;
    if (at >= list.size()) break;
    if (!IsAsciiDigit(list[at])) continue;  // an inline font dictionary is not read
    // The value ends at the next '/' or '>', so ResolveReference sees e.g. "5 0 R" and reads only
    // its leading object number.
    size_t valueEnd = ReferenceValueEnd(list, at);
    std::string_view fontText = ResolveReference(file, index, list.substr(at, valueEnd - at));
    at = valueEnd;
    // insert_or_assign keeps the table of the last entry when a font name is listed twice.
    if (!name.empty() && !fontText.empty())
      fonts.insert_or_assign(std::string(name), BuildEncodingTable(fontText, file, index));
  }
  return fonts;
}

}  // namespace Tarnwell::Pdf
