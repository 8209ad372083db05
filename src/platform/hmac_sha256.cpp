/*
 * Computes HMAC-SHA256 with OpenSSL's one-shot HMAC call.
 */
#include "platform/hmac_sha256.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Tarnwell {

std::vector<uint8_t> HmacSha256(const std::vector<uint8_t>& key, const std::string& data) {
  // The buffer is sized for any digest, then cut to the length HMAC writes, which is 32 for
  // SHA-256.
  std::vector<uint8_t> mac(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
            data.size(), mac.data(), &length))
    return {};
  mac.resize(length);
  return mac;
}

}  // namespace Tarnwell
