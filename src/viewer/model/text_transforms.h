#pragma once
#include <string>
#include <vector>

#include "analysis/line_record.h"  // SplitLines

namespace Tarnwell {

// Pure text functions of the viewer over UTF-8 byte strings; they keep no state and may run
// on any thread. A display line is "<number> | <text>": the prefix ends at the first " | ".

// text with each tab as "→   ", each blank as "·", each CR as "←" and each LF as "↵" and the
// LF; every other byte copied.
std::string MakeWhitespaceVisible(const std::string& text);


// The part of one display line after its first " | "; the whole line when it is shorter than
// 3 bytes or holds no " | ".
std::string StripLineNumberPrefix(const std::string& displayLine);

// A pane's text back as source text: every line through StripLineNumberPrefix, joined by LF
// with none after the last.
std::string StripLineNumberPrefixes(const std::string& paneText);

// One XML start tag ("<" to ">") with its attributes in ascending byte order, one blank before
// each, and "/>" or ">" as it ended. A tag whose name is not followed by a blank, or that has
// no ">", comes back unchanged. An attribute runs to the closing match of the byte after its
// "="; one without "=" takes the rest of the tag, so a bare first attribute keeps the order.
std::string SortXmlTagAttributes(const std::string& tag);

}  // namespace Tarnwell
