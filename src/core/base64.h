#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// Standard base64 (RFC 4648 alphabet, '=' padding, no line breaks) of the bytes.
std::string Base64Encode(std::string_view bytes);

}  // namespace Tarnwell
