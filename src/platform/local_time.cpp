/*
 * Formats times with strftime, as local time through localtime_r or as UTC through gmtime_r, and
 * appends milliseconds to a system_clock reading.
 */
#include "platform/local_time.h"

#include <cstdio>

namespace Tarnwell {
namespace {

std::string FormatTm(const std::tm& tm, const char* format) {
  char buffer[256];
  // strftime returns 0 when the result does not fit in 256 bytes, so the string is then empty.
  size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
  return std::string(buffer, n);
}

}  // namespace

std::string FormatLocalTime(std::time_t seconds, const char* format) {
  std::tm tm{};
  if (!localtime_r(&seconds, &tm)) return {};
  return FormatTm(tm, format);
}

std::string CurrentLocalTime() { return FormatLocalTime(std::time(nullptr)); }

std::string FormatLocalTimeMillis(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  auto sinceEpoch = when.time_since_epoch();
  auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
  // The division truncates toward zero: -1.25 s gives seconds -1 and millis -250, which the next
  // step turns into -2 s and 750.
  auto millis = duration_cast<milliseconds>(sinceEpoch - seconds).count();
  if (millis < 0) {  // times before 1970 round toward the earlier second
    millis += 1000;
    seconds -= std::chrono::seconds(1);
  }
  char suffix[8];
  // millis lies between 0 and 999 here, so ".%03d" always writes four characters; for example 7
  // becomes ".007".
  std::snprintf(suffix, sizeof suffix, ".%03d", static_cast<int>(millis));
  return FormatLocalTime(static_cast<std::time_t>(seconds.count())) + suffix;
}

std::string FormatUtcTime(std::time_t seconds, const char* format) {
  std::tm tm{};
  if (!gmtime_r(&seconds, &tm)) return {};
  return FormatTm(tm, format);
}

}  // namespace Tarnwell
