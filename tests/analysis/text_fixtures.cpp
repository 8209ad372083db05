/*
 * Builds the texts that analysis tests diff and merge: real license prose read from the system's
 * base-files, scripted line edits (changes, insertions, removals, one block move), numbered and
 * joined lines, and random small-alphabet lines with random edits. Each random function draws from
 * the caller's std::mt19937, so a fixed seed gives the same texts every run. Inserted and changed
 * lines carry the editor's name and the line index, so lines from different edits never coincide.
 */
#include "text_fixtures.h"

#include <algorithm>
#include <stdexcept>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

std::string LicenseText(const std::string& name) {
  std::string text = ReadFile("/usr/share/common-licenses/" + name);
  // An empty read is taken as a missing file, so no test runs on empty prose.
  if (text.empty()) throw std::runtime_error("missing license text " + name);
  return text;
}

std::vector<std::string> LicenseProse(int count) {
  static const char* const names[] = {"GPL-3",   "Apache-2.0", "LGPL-2.1", "MPL-2.0", "GFDL-1.3", "Artistic", "GPL-2",
                                      "BSD",     "CC0-1.0",    "LGPL-3",   "MPL-1.1", "GFDL-1.2", "GPL-1",    "LGPL-2"};
  std::vector<std::string> all;
  for (const char* name : names)
    for (const std::string& line : Lines(LicenseText(name))) all.push_back(line);
  std::vector<std::string> prose;
  prose.reserve(count);
  // Cycles through the concatenated licenses. When count exceeds their total line count, the lines
  // start over from the first license.
  for (int i = 0; i < count; ++i) prose.push_back(all[i % all.size()]);
  return prose;
}

std::vector<std::string> Edited(const std::vector<std::string>& lines, const LineEdits& edits) {
  auto listed = [](const std::vector<size_t>& indexes, size_t i) {
    return std::find(indexes.begin(), indexes.end(), i) != indexes.end();
  };
  // For each index, in order: the moved block goes in before moveTo, then any inserted line, then
  // the line itself unless it is removed or inside the moved range, replaced by its changed text
  // if listed. Example: a,b,c,d with moveFrom 0, moveCount 1, moveTo 3 gives b,c,a,d. With
  // moveCount 0 the moved range is empty.
  const size_t moveEnd = edits.moveFrom + edits.moveCount;
  std::vector<std::string> out;
  out.reserve(lines.size() + edits.inserted.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (edits.moveCount > 0 && i == edits.moveTo)
      out.insert(out.end(), lines.begin() + edits.moveFrom, lines.begin() + moveEnd);
    if (listed(edits.inserted, i)) out.push_back("Inserted by " + edits.by + " before line " + std::to_string(i));
    if (listed(edits.removed, i) || (i >= edits.moveFrom && i < moveEnd)) continue;
    out.push_back(listed(edits.changed, i) ? "Changed by " + edits.by + ": line " + std::to_string(i) : lines[i]);
  }
  return out;
}

std::string Numbered(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::vector<std::string> RandomLines(std::mt19937& random, int count, int alphabet) {
  std::uniform_int_distribution<int> letter(0, alphabet - 1);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(std::string(1, static_cast<char>('a' + letter(random))));
  return lines;
}

std::vector<std::string> RandomlyEdited(std::mt19937& random, std::vector<std::string> lines, int edits,
                                        int alphabet) {
  std::uniform_int_distribution<int> kind(0, 2), letter(0, alphabet - 1);
  for (int e = 0; e < edits; ++e) {
    // The range includes lines.size(), so an insertion can append at the end. A removal or
    // replacement drawn there does nothing, so an edit may leave the lines unchanged.
    std::uniform_int_distribution<size_t> at(0, lines.size());
    size_t position = at(random);
    std::string line(1, static_cast<char>('a' + letter(random)));
    switch (kind(random)) {
      case 0: lines.insert(lines.begin() + position, line); break;
      case 1:
        if (position < lines.size()) lines.erase(lines.begin() + position);
        break;
      default:
        if (position < lines.size()) lines[position] = line;
        break;
    }
  }
  return lines;
}

}  // namespace Tarnwell::TestKit
