#include "engine/normalized_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/fd_io.h"

namespace Tarnwell {
namespace {

constexpr size_t kBlockSize = 65536;
// Normalised a piece at a time, so texts that part soon after their common prefix are not
// normalised whole.
constexpr size_t kNormalizeBytes = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The bytes of one copy in blocks of at most kBlockSize: read from an open file (-1 when it
// cannot be opened) into a buffer of its own, or viewed in place in memory.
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

  // The next block; empty at the end or on a failed read. Valid until the next call.
  std::string_view Next() {
    if (bytes_) {
      const size_t start = std::min(position_, bytes_->size());
      const size_t n = std::min(kBlockSize, bytes_->size() - start);
      position_ = start + n;
      return std::string_view(bytes_->data() + start, n);
    }
    if (fd_ < 0) return {};
    if (!buffer_) buffer_.reset(new char[kBlockSize]);  // left uninitialised: reads fill it
    const ssize_t n = ReadSomeFromFd(fd_, buffer_.get(), kBlockSize);
    return std::string_view(buffer_.get(), n > 0 ? static_cast<size_t>(n) : 0);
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
  std::unique_ptr<char[]> buffer_;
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
  for (;;) {
    const std::string_view a = first.Next();
    const std::string_view b = second.Next();
    const size_t common = std::min(a.size(), b.size());
    const size_t same = static_cast<size_t>(std::mismatch(a.begin(), a.begin() + common, b.begin()).first - a.begin());
    NoteLastNonReturn(a.data(), same, prefix.inBlankRun);
    prefix.length += static_cast<off_t>(same);
    if (same < kBlockSize || a.size() != b.size()) return prefix;
  }
}

// A file's normalised text from the end of a common prefix on, produced block by block.
class NormalizedTextReader {
 public:
  NormalizedTextReader(CopyReader& file, const CommonPrefix& start) : file_(file), inBlankRun_(start.inBlankRun) {
    if (!file_.Seek(start.length)) failed_ = true;
  }

  // Replaces out with the normalised form of the next piece of at most kNormalizeBytes
  // (possibly empty); false at the end of the file or when a read fails.
  bool NextBlock(std::string& out) {
    out.clear();
    if (failed_) return false;
    if (unread_.empty()) unread_ = file_.Next();
    if (unread_.empty()) return false;
    const std::string_view raw = unread_.substr(0, kNormalizeBytes);
    unread_.remove_prefix(raw.size());
    out.resize(raw.size());  // normalising never lengthens a block
    size_t length = 0;
    for (const char c : raw) {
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
  std::string_view unread_;  // the rest of the block last read
  bool inBlankRun_;  // carries over from block to block
  bool failed_ = false;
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
