#include "text_fixtures.h"

#include <stdexcept>

#include "support/test_support.h"

namespace Tarnwell::TestKit {

std::string LicenseText(const std::string& name) {
  std::string text = ReadFile("/usr/share/common-licenses/" + name);
  if (text.empty()) throw std::runtime_error("missing license text " + name);
  return text;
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
