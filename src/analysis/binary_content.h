#pragma once
#include <string>

namespace Tarnwell {

// True when text looks binary: its first 8192 bytes hold a byte 0, or more than a tenth of
// them are control bytes other than tab, line feed and carriage return. Empty is not binary.
bool IsBinaryContent(const std::string& text);

}  // namespace Tarnwell
