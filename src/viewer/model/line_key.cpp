/*
 * Builds the keys that lines are compared by, collapsing white space when it is ignored.
 */
#include "viewer/model/line_key.h"

#include "platform/ascii_text.h"

namespace Tarnwell {

std::string CollapseWhitespace(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool pendingBlank = false;
  for (char c : text) {
    if (IsAsciiSpace(c)) {
      // A blank is written only when a later non-space byte follows something already written, so
      // white space at both ends vanishes. Example: "  a \t b " gives "a b".
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    out += c;
  }
  return out;
}

std::string ComparisonKey(const std::string& line, bool ignoreWhitespace) {
  return ignoreWhitespace ? CollapseWhitespace(line) : line;
}

std::vector<std::vector<std::string>> ComparisonKeys(const std::vector<std::vector<std::string>>& lineLists,
                                                     bool ignoreWhitespace) {
  std::vector<std::vector<std::string>> keys(lineLists.size());
  for (size_t source = 0; source < lineLists.size(); ++source) {
    keys[source].reserve(lineLists[source].size());
    for (const std::string& line : lineLists[source]) keys[source].push_back(ComparisonKey(line, ignoreWhitespace));
  }
  return keys;
}

}  // namespace Tarnwell
