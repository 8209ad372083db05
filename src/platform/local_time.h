#pragma once
#include <chrono>
#include <ctime>
#include <string>

namespace Tarnwell {

// The stored and displayed time format.
inline constexpr const char* kLocalTimeFormat = "%Y-%m-%d %H:%M:%S";

// Formats Unix seconds as local time with a strftime format; empty when the time cannot be converted.
std::string FormatLocalTime(std::time_t seconds, const char* format = kLocalTimeFormat);

// The current local time as "YYYY-mm-dd HH:MM:SS".
std::string CurrentLocalTime();

// A clock reading as local "YYYY-mm-dd HH:MM:SS.mmm" (seconds and milliseconds of the same reading).
std::string FormatLocalTimeMillis(std::chrono::system_clock::time_point when);

// Formats Unix seconds as UTC with a strftime format.
std::string FormatUtcTime(std::time_t seconds, const char* format);

}  // namespace Tarnwell
