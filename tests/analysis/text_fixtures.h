#pragma once
#include <random>
#include <string>
#include <vector>

namespace Tarnwell::TestKit {

// A license text of base-files (/usr/share/common-licenses/<name>): real prose, LF only.
std::string LicenseText(const std::string& name);

// count lines of real prose: the license texts of base-files one after another, over again
// as often as it takes (so lines repeat, as in long documents and logs).
std::vector<std::string> LicenseProse(int count);

// Edits of a text, by the 0-based indexes of its lines; the lines put in name `by` and the
// index, so that no two edits put in the same line.
struct LineEdits {
  std::string by;
  std::vector<size_t> changed, inserted, removed;  // inserted: a new line before that line
  size_t moveFrom = 0, moveCount = 0, moveTo = 0;  // the block [moveFrom, +moveCount) goes before moveTo
};

// lines with the edits made.
std::vector<std::string> Edited(const std::vector<std::string>& lines, const LineEdits& edits);

// "line <from>\n" … "line <to>\n".
std::string Numbered(int from, int to);

// Lines joined, each followed by "\n".
std::string JoinLines(const std::vector<std::string>& lines);

// Lines drawn at random from a small alphabet, so that many lines repeat.
std::vector<std::string> RandomLines(std::mt19937& random, int count, int alphabet);

// lines with a few random replacements, removals and insertions (lines drawn from the
// same alphabet), anywhere and possibly next to each other.
std::vector<std::string> RandomlyEdited(std::mt19937& random, std::vector<std::string> lines, int edits,
                                        int alphabet);

}  // namespace Tarnwell::TestKit
