/*
 * Display-side text rewrites: whitespace made visible, the "<number> | " prefixes removed again,
 * and an XML start tag's attributes sorted. SortXmlTagAttributes finds the end of the tag name and
 * the closing "/>" or ">", lets CutAttributes split the text between, sorts the pieces and
 * rebuilds the tag.
 */
#include "viewer/model/text_transforms.h"

#include <algorithm>

#include "analysis/line_record.h"

namespace Tarnwell {
namespace {

constexpr const char* kPrefixSeparator = " | ";

// The attributes of a tag's attribute text, cut as SortXmlTagAttributes describes.
std::vector<std::string> CutAttributes(const std::string& attributes) {
  std::vector<std::string> items;
  size_t j = 0;
  // Each pass skips blanks, then reads a name up to '=' or a blank; a name ending in a blank or at
  // the end has no value, so it and all that follows become one item.
  while (true) {
    while (j < attributes.size() && attributes[j] == ' ') ++j;
    if (j >= attributes.size()) break;
    size_t k = j;
    while (k < attributes.size() && attributes[k] != '=' && attributes[k] != ' ') ++k;
    if (k == attributes.size() || attributes[k] == ' ') {
      items.push_back(attributes.substr(j));
      break;
    }
    if (k + 1 == attributes.size()) break;  // a dangling "=": the attribute is dropped
    // The value is delimited by the byte right after '=' and runs to the next occurrence of that
    // byte, or to the end without one.
    const size_t closingQuote = attributes.find(attributes[k + 1], k + 2);
    const size_t end = closingQuote == std::string::npos ? attributes.size() : closingQuote + 1;
    items.push_back(attributes.substr(j, end - j));
    j = end;
  }
  return items;
}

}  // namespace

std::string MakeWhitespaceVisible(const std::string& text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    switch (c) {
      case '\t': out += "\xE2\x86\x92   "; break;
      case '\n': out += "\xE2\x86\xB5\n"; break;
      case '\r': out += "\xE2\x86\x90"; break;
      case ' ': out += "\xC2\xB7"; break;
      default: out += c;
    }
  }
  return out;
}

std::string StripLineNumberPrefix(const std::string& displayLine) {
  if (displayLine.size() < 3) return displayLine;
  const size_t separator = displayLine.find(kPrefixSeparator);
  return separator == std::string::npos ? displayLine : displayLine.substr(separator + 3);
}

std::string StripLineNumberPrefixes(const std::string& paneText) {
  std::string out;
  bool first = true;
  for (const std::string& line : SplitLines(paneText)) {
    if (!first) out += '\n';
    out += StripLineNumberPrefix(line);
    first = false;
  }
  return out;
}

std::string SortXmlTagAttributes(const std::string& tag) {
  size_t nameEnd = 1;
  while (nameEnd < tag.size() && tag[nameEnd] != ' ' && tag[nameEnd] != '/' && tag[nameEnd] != '>') ++nameEnd;
  if (nameEnd >= tag.size() || tag[nameEnd] != ' ') return tag;
  const size_t lastClose = tag.rfind('>');
  if (lastClose == std::string::npos) return tag;
  const bool selfClosing = lastClose > 0 && tag[lastClose - 1] == '/';
  const size_t attributesEnd = selfClosing ? lastClose - 1 : lastClose;

  // The attribute text starts at the blank after the name, and for a self-closing tag stops before
  // the '/': <a z="1" b='2'/> becomes <a b='2' z="1"/>.
  std::vector<std::string> items = CutAttributes(tag.substr(nameEnd, attributesEnd - nameEnd));
  std::sort(items.begin(), items.end());
  std::string out = tag.substr(0, nameEnd);
  for (const std::string& item : items) out += ' ' + item;
  out += selfClosing ? "/>" : ">";
  return out;
}

}  // namespace Tarnwell
