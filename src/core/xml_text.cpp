/*
 * Decodes XML character data and pulls raw element texts out of XML by plain text search.
 * DecodeXmlText copies the input byte by byte. It replaces an '&'...';' run only when the body is
 * one of five entity names or a reference that ReferencedCodePoint accepts. ExtractXmlValues does
 * not decode anything.
 */
#include "core/xml_text.h"

#include <charconv>

#include "platform/utf8.h"

namespace Tarnwell {
namespace {

// The code point of a character reference body ("#65", "#x41"), or -1 when it is not one.
long ReferencedCodePoint(std::string_view body) {
  // Needs '#' plus at least one more byte; "#x" with no digits is rejected by the empty-digits
  // check below.
  if (body.size() < 2 || body[0] != '#') return -1;
  bool hex = body[1] == 'x' || body[1] == 'X';
  std::string_view digits = body.substr(hex ? 2 : 1);
  // At most eight digits. A value that does not fit a long makes from_chars report an error, which
  // gives -1.
  if (digits.empty() || digits.size() > 8) return -1;
  long value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  if (error != std::errc() || end != digits.data() + digits.size() || value < 0) return -1;
  return value;
}

}  // namespace

std::string DecodeXmlText(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t semicolon = text[i] == '&' ? text.find(';', i + 1) : std::string_view::npos;
    // A '&' with no ';' after it, or one more than 12 bytes on, is copied as a plain byte. For
    // example, in "&#x10FFFF;" the ';' is 9 bytes on, so it is decoded.
    if (semicolon == std::string_view::npos || semicolon - i > 12) {
      out += text[i++];
      continue;
    }
    std::string_view body = text.substr(i + 1, semicolon - i - 1);
    bool decoded = false;
    for (const auto& [name, character] : kEntities) {
      if (body == name) {
        out += character;
        decoded = true;
      }
    }
    if (!decoded) {
      long codePoint = ReferencedCodePoint(body);
      if (codePoint >= 0) {
        AppendUtf8(out, codePoint == 0 ? 0xFFFD : static_cast<unsigned>(codePoint));
        decoded = true;
      }
    }
    if (decoded) {
      i = semicolon + 1;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::vector<std::string> ExtractXmlValues(const std::string& xml, const std::string& tag) {
  const std::string open = "<" + tag + ">";
  const std::string close = "</" + tag + ">";
  std::vector<std::string> values;
  size_t position = 0;
  for (;;) {
    size_t start = xml.find(open, position);
    if (start == std::string::npos) break;
    start += open.size();
    size_t end = xml.find(close, start);
    if (end == std::string::npos) break;
    values.push_back(xml.substr(start, end - start));
    // The search resumes after the close tag, so values never overlap. An open tag with no close
    // after it ends the search.
    position = end + close.size();
  }
  return values;
}

}  // namespace Tarnwell
