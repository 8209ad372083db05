#pragma once
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <functional>
#include <memory>
#include <string>

namespace Tarnwell {

// Elements nested deeper than this below the node ForEachElementNamed starts from are not visited.
inline constexpr int kMaxVisitedXmlDepth = 1000;
// A part nested deeper than this is not parsed at all: the XML library frees its nodes
// recursively, so an unbounded nesting would overflow the stack.
inline constexpr int kMaxParsedXmlDepth = 4096;

// The part's bytes parsed as a UTF-8 XML document. A text that is not well-formed, or nests
// elements deeper than kMaxParsedXmlDepth, gives a document without a root. Logs nothing and
// lets the XML library log nothing.
std::unique_ptr<wxXmlDocument> ParseXmlPart(const std::string& text);

// Whether text nests elements deeper than limit (a byte scan that skips comments, CDATA
// sections, processing instructions, declarations and quoted attribute values).
bool XmlNestingExceeds(const std::string& text, int limit);

// The element's name after the first ':' (all of it when there is none): x:row reads as row.
wxString LocalName(const wxXmlNode& node);

// Calls action on every element below node (not node itself), depth first in document order,
// whose local name is name; elements deeper than kMaxVisitedXmlDepth are not visited.
void ForEachElementNamed(const wxXmlNode& node, const wxString& name,
                         const std::function<void(const wxXmlNode&)>& action);

// The concatenated text and CDATA children of node, as UTF-8.
std::string DirectText(const wxXmlNode& node);

// The attribute's value as UTF-8; empty when absent.
std::string AttributeText(const wxXmlNode& node, const wxString& attribute);

}  // namespace Tarnwell
