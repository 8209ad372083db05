#pragma once
#include <string>

namespace Tarnwell {

// The bytes of the file at path; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Replaces the file at path with text (temp name in the same folder, then renamed over it).
// False, with the old file intact, when it cannot be written.
bool WriteWholeFile(const std::string& text, const std::string& path);

}  // namespace Tarnwell
