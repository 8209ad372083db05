#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Tarnwell {

// The decimal number at the start of text as std::stoi reads it: leading white space, an
// optional sign, the digits up to the first other character. Empty without digits or when
// the number lies outside the 32-bit range.
std::optional<int32_t> ParseLeadingInt(const std::string& text);
// The same reading for an unsigned 32-bit number (empty after a minus sign) and,
// as std::stod reads it, for a double (empty when it overflows or underflows).
std::optional<uint32_t> ParseLeadingUint32(const std::string& text);
std::optional<double> ParseLeadingDouble(const std::string& text);

}  // namespace Tarnwell
