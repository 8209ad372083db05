/*
 * Pulls XML events from a string_view one at a time. Next scans from position_, skipping comments,
 * processing instructions and blank text outside the root, and hands tags to ReadStartTag or
 * ReadEndTag. Open elements sit on the open_ stack with their xmlns bindings, and LookUpNamespace
 * walks that stack to resolve a prefix. Each event leaves its data in namespaceUri_ and localName_
 * or in text_ for the accessors to read. A self-closing tag pushes its element and sets
 * closePending_, so the following Next pops it through Close before reading on.
 */
#include "core/xml_reader.h"

#include <stdexcept>

#include "core/xml_text.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// A byte that ends a tag or attribute name.
bool EndsName(char c) { return IsBlank(c) || c == '/' || c == '>' || c == '='; }

// Every parse error goes through here, so callers get one std::runtime_error whose message starts
// with "XmlReader: ".
[[noreturn]] void Malformed(const std::string& why) { throw std::runtime_error("XmlReader: " + why); }

}  // namespace

size_t XmlReader::FindOrThrow(std::string_view needle, size_t from, const char* what) const {
  size_t at = document_.find(needle, from);
  if (at == std::string_view::npos) Malformed(std::string("unterminated ") + what);
  return at;
}

XmlReader::Event XmlReader::Next() {
  // The last event was a self-closing start tag, so its end event is due before any more input is
  // read.
  if (closePending_) {
    closePending_ = false;
    return Close();
  }
  for (;;) {
    if (position_ >= document_.size()) {
      // Input that ends with elements still open was cut short, so this is an error rather than
      // EndOfDocument.
      if (!open_.empty()) Malformed("unclosed element <" + open_.back().qualifiedName + ">");
      return Event::EndOfDocument;
    }
    std::string_view rest = document_.substr(position_);
    if (rest[0] != '<') {
      size_t end = document_.find('<', position_);
      if (end == std::string_view::npos) end = document_.size();
      std::string_view raw = document_.substr(position_, end - position_);
      position_ = end;
      if (open_.empty()) {
        // Blank runs before or after the root are dropped; any other text there throws.
        if (!IsAllBlanks(raw)) Malformed("text outside the root element");
        continue;
      }
      text_ = DecodeXmlText(raw);
      return Event::Text;
    }
    // The "<!--" and "<![CDATA[" checks must come before the general "<!" check, which would
    // otherwise reject them as document type declarations.
    if (rest.starts_with("<!--")) {
      position_ = FindOrThrow("-->", position_ + 4, "comment") + 3;
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      if (open_.empty()) Malformed("CDATA outside the root element");
      size_t end = FindOrThrow("]]>", position_ + 9, "CDATA section");
      // CDATA content is kept raw, without DecodeXmlText: "<![CDATA[a&amp;b]]>" gives the text
      // "a&amp;b".
      text_ = std::string(document_.substr(position_ + 9, end - position_ - 9));
      position_ = end + 3;
      return Event::Text;
    }
    if (rest.starts_with("<!")) Malformed("document type declarations are not accepted");
    if (rest.starts_with("<?")) {
      position_ = FindOrThrow("?>", position_ + 2, "processing instruction") + 2;
      continue;
    }
    if (rest.starts_with("</")) return ReadEndTag();
    return ReadStartTag();
  }
}

XmlReader::Event XmlReader::Close() {
  OpenElement& element = open_.back();
  namespaceUri_ = std::move(element.namespaceUri);
  localName_ = std::move(element.localName);
  open_.pop_back();
  return Event::EndElement;
}

XmlReader::Event XmlReader::ReadEndTag() {
  size_t end = FindOrThrow(">", position_, "end tag");
  // The name runs from after "</" to the '>' and is compared with the qualified name, prefix
  // included, so <d:a> needs </d:a>. Trailing blanks are trimmed, but a leading blank makes the
  // names differ.
  std::string_view name = document_.substr(position_ + 2, end - position_ - 2);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  if (open_.empty() || open_.back().qualifiedName != name) Malformed("mismatched end tag </" + std::string(name) + ">");
  position_ = end + 1;
  return Close();
}

XmlReader::Event XmlReader::ReadStartTag() {
  OpenElement element;
  size_t i = position_ + 1;
  auto atEnd = [&] { return i >= document_.size(); };
  auto readName = [&] {
    std::string name;
    for (; !atEnd() && !EndsName(document_[i]); ++i) name += document_[i];
    return name;
  };
  element.qualifiedName = readName();
  if (element.qualifiedName.empty()) Malformed("element without a name");
  bool selfClosing = false;
  for (;;) {
    while (!atEnd() && IsBlank(document_[i])) ++i;
    if (atEnd()) Malformed("unterminated start tag <" + element.qualifiedName + ">");
    if (document_[i] == '>') {
      ++i;
      break;
    }
    if (document_.substr(i).starts_with("/>")) {
      i += 2;
      selfClosing = true;
      break;
    }
    std::string name = readName();
    while (!atEnd() && IsBlank(document_[i])) ++i;
    if (name.empty() || atEnd() || document_[i] != '=')
      Malformed("broken attribute in <" + element.qualifiedName + ">");
    ++i;
    while (!atEnd() && IsBlank(document_[i])) ++i;
    if (atEnd() || (document_[i] != '"' && document_[i] != '\'')) Malformed("unquoted attribute value");
    char quote = document_[i];
    size_t close = document_.find(quote, i + 1);
    if (close == std::string_view::npos) Malformed("unterminated attribute value");
    std::string value = DecodeXmlText(document_.substr(i + 1, close - i - 1));
    i = close + 1;
    // Attributes other than namespace declarations are read only to step over them and are not
    // kept.
    if (name == "xmlns") element.bindings.emplace_back("", std::move(value));
    else if (name.starts_with("xmlns:")) element.bindings.emplace_back(name.substr(6), std::move(value));
  }
  // Checked after the whole tag has been read and before the push: with 256 elements open, the
  // next start tag throws.
  if (open_.size() >= kMaxDepth) Malformed("elements nested too deeply");
  position_ = i;

  size_t colon = element.qualifiedName.find(':');
  std::string prefix = colon == std::string::npos ? std::string() : element.qualifiedName.substr(0, colon);
  element.localName = colon == std::string::npos ? element.qualifiedName : element.qualifiedName.substr(colon + 1);
  open_.push_back(std::move(element));
  // Looked up only after the push, so the element's own xmlns attributes apply to its name: <d:a
  // xmlns:d="U"> gets the URI U.
  open_.back().namespaceUri = LookUpNamespace(prefix);
  namespaceUri_ = open_.back().namespaceUri;
  localName_ = open_.back().localName;
  closePending_ = selfClosing;
  return Event::StartElement;
}

std::string XmlReader::LookUpNamespace(const std::string& prefix) const {
  if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
  // Innermost element first, so a nearer declaration hides an outer one. An empty prefix finds the
  // default namespace, which is stored under "".
  for (auto element = open_.rbegin(); element != open_.rend(); ++element)
    for (const auto& [bound, uri] : element->bindings)
      if (bound == prefix) return uri;
  return {};
}

}  // namespace Tarnwell
