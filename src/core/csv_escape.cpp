/*
 * Quotes only when needed: a"b becomes "a""b", and plain text is copied unchanged.
 */
#include "core/csv_escape.h"

namespace Tarnwell {

std::string CsvEscape(std::string_view text, char delimiter) {
  const char special[] = {delimiter, '"', '\n', '\r'};
  if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos)
    return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace Tarnwell
