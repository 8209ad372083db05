/*
 * Reads a decimal number at the start of a string with the C strto* functions, and reports text
 * without digits or an out-of-range value as empty instead of through errno.
 */
#include "platform/leading_number.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Tarnwell {

std::optional<int32_t> ParseLeadingInt(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  // strtol sets errno only on overflow, so a stale ERANGE left by an earlier call would otherwise
  // reject a valid number.
  errno = 0;
  const long value = std::strtol(start, &end, 10);
  // Where long is wider than 32 bits, strtol accepts "3000000000"; this range check turns it into
  // empty.
  if (end == start || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<uint32_t> ParseLeadingUint32(const std::string& text) {
  // strtoul would wrap a negative number around.
  size_t first = text.find_first_not_of(" \t\n\v\f\r");
  // The same white-space set that strtoull skips is used here, so " -5" is refused while "5-"
  // still gives 5.
  if (first != std::string::npos && text[first] == '-') return std::nullopt;
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(start, &end, 10);
  if (end == start || errno == ERANGE || value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

std::optional<double> ParseLeadingDouble(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(start, &end);
  // end == start catches text with no number at all, such as "abc" or "".
  if (end == start || errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace Tarnwell
