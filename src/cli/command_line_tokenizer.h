#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// The words of a command line. Blanks and tabs separate words; a word that starts with a
// double quote runs to the next double quote (or the end of the line), where backslash-quote
// stands for a quote and any other backslash is kept; quotes inside an unquoted word are
// ordinary characters. Empty words ("") are dropped.
std::vector<std::string> TokenizeCommandLine(const std::string& line);

}  // namespace Tarnwell
