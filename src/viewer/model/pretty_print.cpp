/*
 * Picks a layout by the first non-blank character and hands its position to the XML or JSON
 * layout. An all-blank text, or an empty optional from the layout, returns the text as it was.
 */
#include "viewer/model/pretty_print.h"

#include <algorithm>

#include "platform/ascii_text.h"
#include "viewer/model/json_layout.h"
#include "viewer/model/xml_layout.h"

namespace Tarnwell {

std::string PrettyPrintText(const std::string& text) {
  const auto first = std::find_if(text.begin(), text.end(), [](char c) { return !IsBlank(c); });
  if (first == text.end()) return text;
  const size_t position = static_cast<size_t>(first - text.begin());
  if (*first == '<') return LayOutXml(text, position).value_or(text);
  if (*first == '{' || *first == '[') return LayOutJson(text, position).value_or(text);
  return text;
}

}  // namespace Tarnwell
