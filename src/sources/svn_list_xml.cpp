// SvnProvider::ParseListXml: reads the entries of "svn list --xml".
#include <cctype>
#include <stdexcept>

#include "core/xml_text.h"
#include "platform/ascii_text.h"
#include "sources/svn_provider.h"

namespace Tarnwell {
namespace {

// The text of the first <tag>...</tag> in [begin, end) of the document (tags matched in any
// letter case, the text holding no '<'); false when there is none.
bool FindElementText(const std::string& xml, const std::string& lower, size_t begin, size_t end, const std::string& tag,
                     std::string& text) {
  const std::string open = "<" + tag + ">";
  const std::string close = "</" + tag + ">";
  for (size_t at = lower.find(open, begin); at != std::string::npos && at < end; at = lower.find(open, at + 1)) {
    size_t start = at + open.size();
    size_t stop = lower.find('<', start);
    if (stop == std::string::npos || stop == start || stop + close.size() > end) continue;
    if (lower.compare(stop, close.size(), close) != 0) continue;
    text = xml.substr(start, stop - start);
    return true;
  }
  return false;
}

// The value of the kind="..." attribute of a start tag [begin, end); empty when absent.
std::string KindAttribute(const std::string& xml, const std::string& lower, size_t begin, size_t end) {
  for (size_t at = lower.find("kind=\"", begin); at != std::string::npos && at < end; at = lower.find("kind=\"", at + 1)) {
    if (!IsBlank(xml[at - 1])) continue;
    size_t start = at + 6;
    size_t stop = xml.find('"', start);
    if (stop == std::string::npos || stop > end) return {};
    return xml.substr(start, stop - start);
  }
  return {};
}

// An unsigned decimal size: blanks skipped, digits read up to the first other character.
int64_t ParseSize(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
    throw std::invalid_argument("SvnProvider: size is not a number: " + text);
  uint64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (value > (UINT64_MAX - digit) / 10) throw std::out_of_range("SvnProvider: size out of range: " + text);
    value = value * 10 + digit;
  }
  if (value > static_cast<uint64_t>(INT64_MAX)) throw std::out_of_range("SvnProvider: size out of range: " + text);
  return static_cast<int64_t>(value);
}

}  // namespace

std::vector<FileInfo> SvnProvider::ParseListXml(const std::string& xml) {
  const std::string lower = AsciiLower(xml);
  std::vector<FileInfo> files;
  size_t at = 0;
  while ((at = lower.find("<entry", at)) != std::string::npos) {
    size_t tagEnd = lower.find('>', at);
    if (tagEnd == std::string::npos) break;
    char after = xml[at + 6];
    if (!IsBlank(after) && after != '>') {
      at = tagEnd;
      continue;
    }
    size_t close = lower.find("</entry>", tagEnd);
    if (close == std::string::npos) break;
    std::string name;
    std::string size;
    if (KindAttribute(xml, lower, at, tagEnd) == "file" && FindElementText(xml, lower, tagEnd, close, "name", name)) {
      FileInfo file;
      file.name = file.relativePath = DecodeXmlText(name);
      if (FindElementText(xml, lower, tagEnd, close, "size", size)) file.size = ParseSize(size);
      files.push_back(std::move(file));
    }
    at = close + 8;
  }
  return files;
}

}  // namespace Tarnwell
