#pragma once
#include <string>

namespace Tarnwell {

// text with every CR LF pair and every lone CR turned into one LF; all other bytes copied.
std::string NormalizeLineEndings(const std::string& text);

}  // namespace Tarnwell
