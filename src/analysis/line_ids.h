#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tarnwell {

// The lines of two texts as numbers: equal line texts get equal numbers, so the diffs
// compare integers instead of strings.
struct LineIds {
  std::vector<int32_t> ids1, ids2;
};

// Numbers the lines of both texts; textOf gives a line's text as a string_view.
template <class Line, class TextOf>
LineIds NumberLines(const std::vector<Line>& lines1, const std::vector<Line>& lines2, TextOf textOf) {
  std::unordered_map<std::string_view, int32_t> idOf;
  idOf.reserve(lines1.size() + lines2.size());
  LineIds ids;
  auto number = [&](const std::vector<Line>& lines, std::vector<int32_t>& out) {
    out.reserve(lines.size());
    for (const Line& line : lines)
      out.push_back(idOf.try_emplace(textOf(line), static_cast<int32_t>(idOf.size())).first->second);
  };
  number(lines1, ids.ids1);
  number(lines2, ids.ids2);
  return ids;
}

}  // namespace Tarnwell
