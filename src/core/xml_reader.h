#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarnwell {

// A small namespace-aware pull reader for XML answers from servers (WebDAV multistatus).
// It reports elements (by namespace URI and local name) and character data (CDATA included);
// it skips the XML declaration, processing instructions and comments, and refuses document
// type declarations, so no entity definitions are ever read. Text and attribute values are
// decoded with DecodeXmlText. An element written "<a/>" gives a start and an end event.
class XmlReader {
 public:
  enum class Event { StartElement, EndElement, Text, EndOfDocument };

  // Elements nested deeper than this make Next throw.
  static constexpr size_t kMaxDepth = 256;

  // The document must outlive the reader.
  explicit XmlReader(std::string_view document) : document_(document) {}

  // The next event; EndOfDocument again after the end. Throws std::runtime_error for markup
  // that is not well formed (a broken tag, an unclosed or mismatched element, text outside
  // the root element), for a document type declaration and for nesting beyond kMaxDepth.
  Event Next();

  // Of the element just started or ended: its namespace URI ("" for none or an unbound
  // prefix) and its local name (the name without a prefix).
  const std::string& NamespaceUri() const { return namespaceUri_; }
  const std::string& LocalName() const { return localName_; }

  // Of a Text event: the decoded characters.
  const std::string& Text() const { return text_; }

  // The elements open: one just started counts, one just ended does not.
  size_t Depth() const { return open_.size(); }

 private:
  struct OpenElement {
    std::string qualifiedName;
    std::string namespaceUri;
    std::string localName;
    std::vector<std::pair<std::string, std::string>> bindings;  // prefix ("" for default) -> URI
  };

  Event ReadStartTag();
  Event ReadEndTag();
  Event Close();
  // The URI bound to prefix by the open elements, innermost first.
  std::string LookUpNamespace(const std::string& prefix) const;
  // The position of needle at or after from; throws naming what is unterminated.
  size_t FindOrThrow(std::string_view needle, size_t from, const char* what) const;

  std::string_view document_;
  size_t position_ = 0;
  std::vector<OpenElement> open_;
  bool closePending_ = false;  // the last start tag was "<a/>"
  std::string namespaceUri_;
  std::string localName_;
  std::string text_;
};

}  // namespace Tarnwell
