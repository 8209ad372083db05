#include "engine/normalized_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/fd_io.h"

namespace Tarnwell {
namespace {

constexpr size_t kBlockSize = 65536;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The bytes of one copy read in order: an open file (-1 when it cannot be opened), or
// bytes in memory.
class CopyReader {
 public:
  explicit CopyReader(const ContentCopy& copy)
      : fd_(copy.inMemory ? -1 : ::open(copy.path.c_str(), O_RDONLY | O_CLOEXEC)),
        bytes_(copy.inMemory ? &copy.bytes : nullptr) {}
  ~CopyReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  CopyReader(const CopyReader&) = delete;
  CopyReader& operator=(const CopyReader&) = delete;

  // Reads up to size bytes; the count, 0 at the end or on a failed read.
  size_t Read(char* data, size_t size) {
    if (bytes_) {
      const size_t n = std::min(size, bytes_->size() - std::min(bytes_->size(), position_));
      std::memcpy(data, bytes_->data() + position_, n);
      position_ += n;
      return n;
    }
    if (fd_ < 0) return 0;
    const ssize_t n = ReadSomeFromFd(fd_, data, size);
    return n > 0 ? static_cast<size_t>(n) : 0;
  }

  // Moves the next read to offset; false when that fails.
  bool Seek(off_t offset) {
    if (bytes_) {
      position_ = static_cast<size_t>(offset);
      return true;
    }
    return fd_ < 0 || ::lseek(fd_, offset, SEEK_SET) == offset;
  }

 private:
  int fd_;
  const std::string* bytes_;  // null for a file
  size_t position_ = 0;
};

// Where two files' leading bytes part, and whether that prefix leaves a run of blanks open
// (its last byte other than a carriage return is a blank or a tab). Equal bytes normalise
// alike, so the prefix is found with whole-block comparisons instead of byte by byte.
struct CommonPrefix {
  off_t length = 0;
  bool inBlankRun = false;
};

void NoteLastNonReturn(const char* data, size_t size, bool& inBlankRun) {
  for (size_t i = size; i-- > 0;)
    if (data[i] != '\r') {
      inBlankRun = IsBlank(data[i]);
      return;
    }
}

CommonPrefix FindCommonPrefix(CopyReader& first, CopyReader& second) {
  CommonPrefix prefix;
  std::vector<char> a(kBlockSize), b(kBlockSize);
  for (;;) {
    const size_t n = first.Read(a.data(), a.size());
    const size_t m = second.Read(b.data(), b.size());
    const auto parted = std::mismatch(a.begin(), a.begin() + std::min(n, m), b.begin()).first;
    const size_t same = static_cast<size_t>(parted - a.begin());
    NoteLastNonReturn(a.data(), same, prefix.inBlankRun);
    prefix.length += static_cast<off_t>(same);
    if (same < kBlockSize || n != m) return prefix;
  }
}

// A file's normalised text from the end of a common prefix on, produced block by block.
class NormalizedTextReader {
 public:
  NormalizedTextReader(CopyReader& file, const CommonPrefix& start)
      : file_(file), inBlankRun_(start.inBlankRun), raw_(kBlockSize) {
    if (!file_.Seek(start.length)) failed_ = true;
  }

  // Replaces out with the normalised form of the next block (possibly empty); false at the
  // end of the file or when a read fails.
  bool NextBlock(std::string& out) {
    out.clear();
    if (failed_) return false;
    const size_t n = file_.Read(raw_.data(), raw_.size());
    if (n == 0) return false;
    out.resize(n);  // normalising never lengthens a block
    size_t length = 0;
    for (size_t i = 0; i < n; ++i) {
      char c = raw_[i];
      if (c == '\r') continue;
      if (IsBlank(c)) {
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
  CopyReader& file_;
  bool inBlankRun_;  // carries over from block to block
  bool failed_ = false;
  std::vector<char> raw_;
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
  ContentCopy first, second;
  first.path = firstPath;
  second.path = secondPath;
  return NormalizedTextsEqual(first, second);
}

bool NormalizedTextsEqual(const ContentCopy& firstCopy, const ContentCopy& secondCopy) {
  CopyReader firstFile(firstCopy), secondFile(secondCopy);
  const CommonPrefix prefix = FindCommonPrefix(firstFile, secondFile);
  NormalizedTextReader firstReader(firstFile, prefix);
  NormalizedTextReader secondReader(secondFile, prefix);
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
