/*
 * Turns a WebDAV multistatus document into DavEntry records using a pull XML reader. A stack of
 * open element names, each reduced to a known DAV: name or to "", gives every start element its
 * parent. Start elements reset the current entry or propstat and point capture at the string that
 * will collect their text. End elements fold a successful propstat into the entry and emit the
 * entry when its response closes.
 */
#include <strings.h>

#include <charconv>
#include <cstdint>
#include <optional>

#include "core/xml_reader.h"
#include "platform/ascii_text.h"
#include "sources/webdav_provider.h"

namespace Tarnwell {
namespace {

constexpr const char* kDavNamespace = "DAV:";

std::optional<int64_t> ParseLength(const std::string& text) {
  std::string digits = TrimBlanks(text);
  int64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Rejects "", "12x" and "-1"; " 42 " is trimmed and gives 42.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
  return value;
}

// A propstat without a status, or with "HTTP/1.1 2xx …".
bool IsSuccessStatus(const std::string& statusLine) {
  std::string status = TrimBlanks(statusLine);
  // A propstat with no status element counts as successful.
  if (status.empty()) return true;
  size_t blank = status.find(' ');
  if (blank == std::string::npos) return false;
  int code = 0;
  const char* digits = status.data() + blank + 1;
  // For "HTTP/1.1 207 Multi-Status", from_chars stops at the space after 207, so the code is 207
  // and is accepted.
  auto [end, error] = std::from_chars(digits, status.data() + status.size(), code);
  return error == std::errc() && code >= 200 && code <= 299;
}

// The known DAV: element names, lower case; "" for every other element.
std::string DavName(const XmlReader& reader) {
  if (reader.NamespaceUri() != kDavNamespace) return {};
  for (const char* name : {"response", "href", "propstat", "prop", "status", "resourcetype", "collection",
                           "getcontentlength"})
    if (::strcasecmp(reader.LocalName().c_str(), name) == 0) return name;
  return {};
}

struct PropstatState {
  bool collection = false;
  std::string length;
  std::string status;
};

}  // namespace

std::vector<DavEntry> WebDavProvider::ParseMultistatus(const std::string& body) {
  XmlReader reader(body);
  std::vector<DavEntry> entries;
  std::vector<std::string> open;  // DavName of each open element
  DavEntry entry;
  std::string href;
  PropstatState propstat;
  std::string* capture = nullptr;  // the text being collected, if any
  for (;;) {
    XmlReader::Event event = reader.Next();
    if (event == XmlReader::Event::EndOfDocument) break;
    if (event == XmlReader::Event::Text) {
      // Text can arrive in several events, so it is appended rather than assigned.
      if (capture) *capture += reader.Text();
      continue;
    }
    if (event == XmlReader::Event::EndElement) {
      std::string name = open.back();
      open.pop_back();
      // Capture ends at any closing tag, so text after a nested element never reaches href, length
      // or status.
      capture = nullptr;
      const std::string parent = open.empty() ? std::string() : open.back();
      if (name == "propstat" && parent == "response" && IsSuccessStatus(propstat.status)) {
        // Across several successful propstats the collection flag is OR-ed, and the last parseable
        // length wins.
        entry.isCollection = entry.isCollection || propstat.collection;
        if (std::optional<int64_t> size = ParseLength(propstat.length)) entry.size = *size;
      } else if (name == "response") {
        entry.href = TrimBlanks(href);
        if (!entry.href.empty()) entries.push_back(entry);
      }
      continue;
    }
    const std::string parent = open.empty() ? std::string() : open.back();
    // Non-DAV elements are pushed as "", so a DAV element nested in a foreign wrapper does not see
    // a DAV parent.
    open.push_back(DavName(reader));
    const std::string& name = open.back();
    capture = nullptr;
    if (name == "response") {
      entry = DavEntry();
      href.clear();
    } else if (name == "href" && parent == "response") {
      capture = &href;
    } else if (name == "propstat" && parent == "response") {
      propstat = PropstatState();
    } else if (name == "collection" && parent == "resourcetype") {
      // This marks the propstat rather than the entry, so it counts only if that propstat's status
      // turns out to be 2xx.
      propstat.collection = true;
    } else if (name == "getcontentlength" && parent == "prop") {
      capture = &propstat.length;
    } else if (name == "status" && parent == "propstat") {
      capture = &propstat.status;
    }
  }
  return entries;
}

}  // namespace Tarnwell
