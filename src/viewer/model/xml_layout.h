#pragma once
#include <optional>
#include <string>

#include "viewer/model/pretty_print.h"

namespace Tarnwell {

// The XML layout of PrettyPrintText from position: every tag on a line of its own, indented 2
// blanks per open element (closing tags close one, self-closing tags and "<?"/"<!" declarations
// none), start tags through SortXmlTagAttributes, trimmed text right after the tag before it;
// a '<' without a later '>' ends the output. Empty when elements nest deeper than
// kMaxPrettyPrintDepth.
std::optional<std::string> LayOutXml(const std::string& text, size_t position);

}  // namespace Tarnwell
