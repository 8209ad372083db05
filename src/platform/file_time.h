#pragma once
#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace Tarnwell {

// File times are 100-ns ticks since 1601-01-01 UTC throughout the program.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kUnixEpochInTicks = 116444736000000000;

// Ticks of a stat's modification time.
int64_t FileTimeFromStat(const struct stat& st);

// Ticks for a Unix time in seconds plus nanoseconds.
int64_t FileTimeFromUnix(int64_t seconds, int64_t nanoseconds = 0);

// Whole Unix seconds of a tick count (truncating toward zero).
int64_t UnixSecondsFromFileTime(int64_t ticks);

// Modification time of the file at path (links followed), or 0 when it cannot be read.
int64_t LastWriteTimeOf(const std::string& path);

}  // namespace Tarnwell
