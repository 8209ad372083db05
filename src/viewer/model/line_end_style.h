#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// True when a text written back for content takes CR LF line ends: content is longer than one
// byte and holds at least one CR LF.
bool TakesCrLfLineEnds(const std::string& content);

// text with every LF that no CR precedes turned into CR LF.
std::string WithCrLf(const std::string& text);

// text with the CR of every CR LF dropped, so its line ends are LF; a lone CR stays.
std::string CrLfToLf(std::string_view text);

}  // namespace Tarnwell
