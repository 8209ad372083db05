#pragma once
#include <string>

namespace Tarnwell {

// True when text looks binary: its first 8192 bytes hold a byte 0, or more than a tenth of
// them are control bytes other than tab, line feed and carriage return. Empty is not binary.
bool IsBinaryContent(const std::string& text);

// True when a byte 0 lies in the first 8192 bytes of text: the test of the diff command,
// which takes control bytes as text.
bool HasNulInFirstBlock(const std::string& text);

}  // namespace Tarnwell
