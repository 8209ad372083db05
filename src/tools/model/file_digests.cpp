/*
 * Hashes a file with OpenSSL's EVP interface, streaming it through a single pass for each digest.
 * ComputeFileDigests reads the file twice, once for SHA-256 and once for MD5, and records which
 * step failed.
 */
#include "tools/model/file_digests.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "platform/fd_io.h"
#include "platform/hex.h"

namespace Tarnwell {
namespace {

constexpr size_t kBlockSize = 65536;

// Closes the descriptor on every return path of ComputeHash, including the early ones that follow
// the open.
struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool ComputeHash(const std::string& path, DigestKind kind, std::string& output) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Any kind other than Sha256 selects MD5.
  const EVP_MD* algorithm = kind == DigestKind::Sha256 ? EVP_sha256() : EVP_md5();
  if (!context || algorithm == nullptr || EVP_DigestInit_ex(context.get(), algorithm, nullptr) != 1) return false;
  // O_CLOEXEC keeps the descriptor out of any child process started meanwhile.
  const FdCloser file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return false;
  std::vector<unsigned char> block(kBlockSize);
  for (;;) {
    const ssize_t got = ReadSomeFromFd(file.fd, block.data(), block.size());
    // A read error abandons the hash and leaves output as it was.
    if (got < 0) return false;
    if (got == 0) break;
    if (EVP_DigestUpdate(context.get(), block.data(), static_cast<size_t>(got)) != 1) return false;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return false;
  // SHA-256 gives 32 bytes and therefore 64 hex digits; MD5 gives 16 bytes and 32 digits.
  output = HexEncode(digest, length);
  return true;
}

HashResult ComputeFileDigests(const std::string& path) {
  HashResult result;
  if (!ComputeHash(path, DigestKind::Sha256, result.sha256)) {
    result.error = "SHA256 computation failed";
    return result;
  }
  // The SHA-256 result is kept even when MD5 fails.
  if (!ComputeHash(path, DigestKind::Md5, result.md5)) result.error = "MD5 computation failed";
  return result;
}

}  // namespace Tarnwell
