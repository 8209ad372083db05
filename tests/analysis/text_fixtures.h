#pragma once
#include <random>
#include <string>
#include <vector>

namespace Tarnwell::TestKit {

// A license text of base-files (/usr/share/common-licenses/<name>): real prose, LF only.
std::string LicenseText(const std::string& name);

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
