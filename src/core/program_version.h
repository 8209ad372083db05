#pragma once
#include <string_view>

namespace Tarnwell {

// The program's version as bug reports state it and updates compare against it.
inline constexpr std::string_view kProgramVersion = "1.9.3";

}  // namespace Tarnwell
