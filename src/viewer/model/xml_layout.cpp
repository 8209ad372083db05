/*
 * Reflows XML text one tag per line, indented two blanks per open element, with start tags'
 * attributes sorted; returns nothing once nesting exceeds kMaxPrettyPrintDepth.
 */
#include "viewer/model/xml_layout.h"

#include <algorithm>

#include "platform/ascii_text.h"
#include "viewer/model/text_transforms.h"

namespace Tarnwell {

std::optional<std::string> LayOutXml(const std::string& text, size_t position) {
  std::string out;
  int depth = 0;
  while (position < text.size()) {
    if (text[position] != '<') {
      const size_t next = std::min(text.find('<', position), text.size());
      // Text between tags is trimmed and stays on the line of the tag before it: "<a><b/>x</a>"
      // becomes "<a>\n  <b/>x\n</a>".
      out += TrimBlanks(std::string_view(text).substr(position, next - position));
      position = next;
      continue;
    }
    const size_t close = text.find('>', position);
    if (close == std::string::npos) break;
    const std::string tag = text.substr(position, close - position + 1);
    const bool closing = tag[1] == '/';
    const bool selfClosing = tag[tag.size() - 2] == '/';
    const bool declaration = tag[1] == '?' || tag[1] == '!';
    // A closing tag lowers the depth before it is indented, so it lines up with its start tag; the
    // depth never goes below 0.
    if (closing) depth = std::max(depth - 1, 0);
    if (!out.empty() && out.back() != '\n') out += '\n';
    out.append(2 * static_cast<size_t>(depth), ' ');
    out += closing || declaration ? tag : SortXmlTagAttributes(tag);
    if (!closing && !selfClosing && !declaration && ++depth > kMaxPrettyPrintDepth) return std::nullopt;
    position = close + 1;
    while (position < text.size() && IsBlank(text[position])) ++position;
  }
  return out;
}

}  // namespace Tarnwell
