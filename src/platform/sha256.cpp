#include "platform/sha256.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/hex.h"

namespace Tarnwell {
namespace {

struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

// Fetched once: an implicit fetch on every init costs a provider lookup per file.
const EVP_MD* Sha256Algorithm() {
  static EVP_MD* algorithm = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return algorithm;
}

DigestContext StartDigest() {
  DigestContext context(EVP_MD_CTX_new());
  if (!context || !Sha256Algorithm() || EVP_DigestInit_ex(context.get(), Sha256Algorithm(), nullptr) != 1)
    return nullptr;
  return context;
}

std::string FinishDigest(EVP_MD_CTX* context) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context, digest, &length) != 1) return {};
  return HexEncode(digest, length);
}

}  // namespace

std::string Sha256Hex(std::string_view data) {
  DigestContext context = StartDigest();
  if (!context || EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1) return {};
  return FinishDigest(context.get());
}

std::string Sha256OfDescriptor(int fd, const BytesReadObserver& onBlock) {
  DigestContext context = StartDigest();
  if (!context) return {};
  thread_local std::vector<unsigned char> buffer(kSha256ReadBlock);
  uint64_t bytesRead = 0;
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return {};
    }
    if (n == 0) break;
    if (EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(n)) != 1) return {};
    bytesRead += static_cast<uint64_t>(n);
    if (onBlock) onBlock(bytesRead);
  }
  return FinishDigest(context.get());
}

int OpenRegularFileForReading(const std::string& path, struct stat* status) {
  // O_NONBLOCK keeps the open of a FIFO from waiting; reads of regular files ignore it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  if (st.st_size > static_cast<off_t>(kSha256ReadBlock)) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  if (status) *status = st;
  return fd;
}

std::string Sha256OfFile(const std::string& path) {
  int fd = OpenRegularFileForReading(path);
  if (fd < 0) return {};
  std::string digest = Sha256OfDescriptor(fd);
  ::close(fd);
  return digest;
}

}  // namespace Tarnwell
