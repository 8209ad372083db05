#pragma once
#include <string>

namespace Tarnwell {

// The compare command's progress callback: "[Progress] <message> (<percent>%)" on standard
// error, every report, flushed at once. Safe to call from several threads.
void PrintProgressLine(const std::string& message, int percent);

}  // namespace Tarnwell
