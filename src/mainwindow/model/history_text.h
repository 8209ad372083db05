#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Tarnwell {

// Texts read from the comparison-history database, made ready for display.

// stored as UTF-8: itself when it is valid UTF-8, otherwise decoded as Windows-1252 (the rule
// ToWx applies to a whole text, here per stored text, so one odd name does not change how the
// others around it read).
std::string HistoryDisplayText(std::string_view stored);

// The number of characters (code points) of valid UTF-8 text.
size_t Utf8CharacterCount(std::string_view text);

// The last count characters of valid UTF-8 text (all of it when it is shorter).
std::string_view LastUtf8Characters(std::string_view text, size_t count);

}  // namespace Tarnwell
