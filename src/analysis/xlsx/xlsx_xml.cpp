#include "analysis/xlsx/xlsx_xml.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <cstring>

namespace Tarnwell {
namespace {

// The position just after the first occurrence of terminator at or after from; npos when absent.
size_t After(const std::string& text, size_t from, const char* terminator) {
  size_t at = text.find(terminator, from);
  return at == std::string::npos ? at : at + std::strlen(terminator);
}

// The position after the '>' that ends the tag starting at from, quoted values skipped; npos
// when the tag is not closed. selfClosing tells whether the tag ended with "/>".
size_t EndOfTag(const std::string& text, size_t from, bool& selfClosing) {
  char quote = 0;
  for (size_t i = from; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      selfClosing = i > from && text[i - 1] == '/';
      return i + 1;
    }
  }
  return std::string::npos;
}

// The position after a "<!" declaration starting at from, an internal subset in brackets included.
size_t EndOfDeclaration(const std::string& text, size_t from) {
  int brackets = 0;
  char quote = 0;
  for (size_t i = from; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++brackets;
    } else if (c == ']') {
      --brackets;
    } else if (c == '>' && brackets <= 0) {
      return i + 1;
    }
  }
  return std::string::npos;
}

void VisitElementsNamed(const wxXmlNode& node, const wxString& name,
                        const std::function<void(const wxXmlNode&)>& action, int depth) {
  if (depth > kMaxVisitedXmlDepth) return;
  for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext()) {
    if (child->GetType() != wxXML_ELEMENT_NODE) continue;
    if (LocalName(*child) == name) action(*child);
    VisitElementsNamed(*child, name, action, depth + 1);
  }
}

}  // namespace

bool XmlNestingExceeds(const std::string& text, int limit) {
  int depth = 0;
  size_t at = text.find('<');
  while (at != std::string::npos && at + 1 < text.size()) {
    size_t next;
    if (text.compare(at, 4, "<!--") == 0) {
      next = After(text, at + 4, "-->");
    } else if (text.compare(at, 9, "<![CDATA[") == 0) {
      next = After(text, at + 9, "]]>");
    } else if (text[at + 1] == '?') {
      next = After(text, at + 2, "?>");
    } else if (text[at + 1] == '!') {
      next = EndOfDeclaration(text, at + 2);
    } else if (text[at + 1] == '/') {
      --depth;
      next = After(text, at + 2, ">");
    } else {
      bool selfClosing = false;
      next = EndOfTag(text, at + 1, selfClosing);
      if (!selfClosing && ++depth > limit) return true;
    }
    if (next == std::string::npos) return false;
    at = text.find('<', next);
  }
  return false;
}

std::unique_ptr<wxXmlDocument> ParseXmlPart(const std::string& text) {
  auto document = std::make_unique<wxXmlDocument>();
  if (text.empty() || XmlNestingExceeds(text, kMaxParsedXmlDepth)) return document;
  wxLogNull quiet;  // a part that is not well-formed is an answer here, not a message box
  wxMemoryInputStream stream(text.data(), text.size());
  // Text made only of blanks is a value too (a cell holding " "), and the library would drop it.
  if (!document->Load(stream, wxS("UTF-8"), wxXMLDOC_KEEP_WHITESPACE_NODES)) document = std::make_unique<wxXmlDocument>();
  return document;
}

wxString LocalName(const wxXmlNode& node) {
  const wxString& name = node.GetName();
  size_t colon = name.find(':');
  return colon == wxString::npos ? name : name.substr(colon + 1);
}

void ForEachElementNamed(const wxXmlNode& node, const wxString& name,
                         const std::function<void(const wxXmlNode&)>& action) {
  VisitElementsNamed(node, name, action, 1);
}

std::string DirectText(const wxXmlNode& node) {
  wxString text;
  for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
    if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
      text += child->GetContent();
  return text.utf8_string();
}

std::string AttributeText(const wxXmlNode& node, const wxString& attribute) {
  wxString value;
  return node.GetAttribute(attribute, &value) ? value.utf8_string() : std::string();
}

}  // namespace Tarnwell
