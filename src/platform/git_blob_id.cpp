/*
 * Checks an id against content by hashing Git's blob header and then the content with OpenSSL. The
 * id's length picks SHA-1 or SHA-256, and the digest is compared with the id hex digit by hex
 * digit.
 */
#include "platform/git_blob_id.h"

#include <openssl/evp.h>

#include <cctype>

namespace Tarnwell {

bool IsGitObjectId(std::string_view id) {
  if (id.size() != 40 && id.size() != 64) return false;
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool IsGitBlobIdOf(std::string_view id, std::string_view content) {
  if (!IsGitObjectId(id)) return false;
  // The header must end in one NUL byte, which std::string(1, '\0') adds because a literal would
  // stop at it; empty content gives "blob 0" followed by NUL.
  const std::string header = "blob " + std::to_string(content.size()) + std::string(1, '\0');
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  bool hashed = context && EVP_DigestInit_ex(context, id.size() == 40 ? EVP_sha1() : EVP_sha256(), nullptr) == 1 &&
                EVP_DigestUpdate(context, header.data(), header.size()) == 1 &&
                EVP_DigestUpdate(context, content.data(), content.size()) == 1 &&
                EVP_DigestFinal_ex(context, digest, &length) == 1;
  EVP_MD_CTX_free(context);
  if (!hashed || length * 2 != id.size()) return false;
  static constexpr char kDigits[] = "0123456789abcdef";
  for (unsigned int i = 0; i < length; ++i) {
    // Each digest byte gives two digits, high nibble first, and the id's digit is lowered so that
    // either case matches.
    if (std::tolower(static_cast<unsigned char>(id[2 * i])) != kDigits[digest[i] >> 4] ||
        std::tolower(static_cast<unsigned char>(id[2 * i + 1])) != kDigits[digest[i] & 0x0f])
      return false;
  }
  return true;
}

}  // namespace Tarnwell
