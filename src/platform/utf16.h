#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// UTF-16LE bytes as UTF-8: a surrogate without its partner becomes U+FFFD, and a last odd
// byte is dropped. NUL code units stay NUL bytes.
std::string Utf16LeToUtf8(std::string_view bytes);

// UTF-8 text as UTF-16LE bytes; a byte that starts no well-formed sequence becomes U+FFFD.
std::string Utf8ToUtf16Le(std::string_view text);

// Appends one UTF-16 code unit or a pair of them for codePoint, little-endian.
void AppendUtf16Le(std::string& out, unsigned codePoint);

}  // namespace Tarnwell
