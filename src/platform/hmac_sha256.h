#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// The 32-byte HMAC-SHA256 (OpenSSL) of data under key; empty only when libcrypto fails.
std::vector<uint8_t> HmacSha256(const std::vector<uint8_t>& key, const std::string& data);

}  // namespace Tarnwell
