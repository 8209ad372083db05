#include "engine/normalized_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Tarnwell {
namespace {

constexpr size_t kBlockSize = 8192;

// A file's normalised text, produced block by block.
class NormalizedTextReader {
 public:
  explicit NormalizedTextReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~NormalizedTextReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  NormalizedTextReader(const NormalizedTextReader&) = delete;
  NormalizedTextReader& operator=(const NormalizedTextReader&) = delete;

  // Replaces out with the normalised form of the next block (possibly empty); false at the
  // end of the file or when a read fails.
  bool NextBlock(std::string& out) {
    out.clear();
    if (fd_ < 0) return false;
    char raw[kBlockSize];
    ssize_t n;
    do {
      n = ::read(fd_, raw, sizeof raw);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    out.resize(static_cast<size_t>(n));  // normalising never lengthens a block
    size_t length = 0;
    for (ssize_t i = 0; i < n; ++i) {
      char c = raw[i];
      if (c == '\r') continue;
      if (c == ' ' || c == '\t') {
        if (inBlankRun_) continue;
        out[length++] = ' ';
        inBlankRun_ = true;
      } else {
        out[length++] = c;
        inBlankRun_ = false;
      }
    }
    out.resize(length);
    return true;
  }

 private:
  int fd_;
  bool inBlankRun_ = false;  // carries over from block to block
};

// The unread part of one reader's output.
struct Pending {
  std::string block;
  size_t offset = 0;
  bool ended = false;
  size_t Left() const { return block.size() - offset; }
};

// Refills pending from reader when it has nothing left; false when nothing could be read.
bool Refill(NormalizedTextReader& reader, Pending& pending) {
  if (pending.Left() > 0 || pending.ended) return false;
  pending.offset = 0;
  pending.ended = !reader.NextBlock(pending.block);
  return true;
}

}  // namespace

bool NormalizedTextsEqual(const std::string& firstPath, const std::string& secondPath) {
  NormalizedTextReader firstReader(firstPath);
  NormalizedTextReader secondReader(secondPath);
  Pending first, second;
  for (;;) {
    if (Refill(firstReader, first) || Refill(secondReader, second)) continue;
    // A side with nothing left has ended.
    if (first.Left() == 0 || second.Left() == 0) return first.Left() == second.Left();
    size_t n = std::min(first.Left(), second.Left());
    if (std::memcmp(first.block.data() + first.offset, second.block.data() + second.offset, n) != 0) return false;
    first.offset += n;
    second.offset += n;
  }
}

}  // namespace Tarnwell
