#include "platform/sha256.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "platform/fd_io.h"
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

// Starts a SHA-256 digest in context; false when there is no context or it cannot be started.
bool StartSha256(EVP_MD_CTX* context) {
  return context && Sha256Algorithm() && EVP_DigestInit_ex(context, Sha256Algorithm(), nullptr) == 1;
}

DigestContext StartDigest() {
  DigestContext context(EVP_MD_CTX_new());
  if (!StartSha256(context.get())) return nullptr;
  return context;
}

// The calling thread's context, started afresh: one context per thread serves every file
// it hashes. Null when it cannot be made or started.
EVP_MD_CTX* RestartThreadDigest() {
  thread_local DigestContext context(EVP_MD_CTX_new());
  return StartSha256(context.get()) ? context.get() : nullptr;
}

// The calling thread's read buffer.
std::vector<unsigned char>& ThreadBuffer() {
  thread_local std::vector<unsigned char> buffer(kSha256ReadBlock);
  return buffer;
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

std::string Sha256OfDescriptor(int fd) {
  DigestContext context = StartDigest();
  if (!context) return {};
  std::vector<unsigned char>& buffer = ThreadBuffer();
  for (;;) {
    ssize_t n = ReadSomeFromFd(fd, buffer.data(), buffer.size());
    if (n < 0) return {};
    if (n == 0) break;
    if (EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(n)) != 1) return {};
  }
  return FinishDigest(context.get());
}

std::string Sha256OfRegularFile(int fd, const struct stat& opened, struct stat& closing,
                                const BytesReadObserver& onBlock) {
  EVP_MD_CTX* context = RestartThreadDigest();
  if (!context) return {};
  std::vector<unsigned char>& buffer = ThreadBuffer();
  const uint64_t openedSize = opened.st_size > 0 ? static_cast<uint64_t>(opened.st_size) : 0;
  uint64_t bytesRead = 0;
  for (;;) {
    ssize_t n = ReadSomeFromFd(fd, buffer.data(), buffer.size());
    if (n < 0) return {};
    if (n == 0) {
      if (::fstat(fd, &closing) != 0) return {};
      break;
    }
    if (EVP_DigestUpdate(context, buffer.data(), static_cast<size_t>(n)) != 1) return {};
    bytesRead += static_cast<uint64_t>(n);
    if (onBlock) onBlock(bytesRead);
    // A file as long as it was at opening ends here unless it grew meanwhile; one that
    // reported no size (as those of /proc do) is read until a read finds its end.
    if (bytesRead == openedSize) {
      if (::fstat(fd, &closing) != 0) return {};
      if (static_cast<uint64_t>(closing.st_size) <= bytesRead) break;
    }
  }
  return FinishDigest(context);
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
