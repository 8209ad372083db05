#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Tarnwell {

// Random access to bytes that come from outside (a file, or bytes already in memory). A read
// names an offset and a length and yields either all of those bytes or nothing, so a reader
// built on it never sees a byte past the end.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The number of bytes.
  virtual uint64_t Size() const = 0;

  // Replaces out with the length bytes at offset. False, with out unspecified, when any of
  // them lies past the end or the read fails.
  virtual bool Read(uint64_t offset, size_t length, std::string& out) const = 0;
};

// Bytes in memory; the caller keeps them alive while the source is used.
class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::string_view bytes) : bytes(bytes) {}
  uint64_t Size() const override { return bytes.size(); }
  bool Read(uint64_t offset, size_t length, std::string& out) const override;

 private:
  std::string_view bytes;
};

// A regular file, opened read-only; Size() is its size when it was opened, and a read beyond
// what the file still holds fails.
class FileByteSource : public ByteSource {
 public:
  // The file at path, or null when it does not open or is not a regular file (a folder, a
  // pipe or a device is never read, so opening one never blocks).
  static std::unique_ptr<FileByteSource> Open(const std::string& path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  uint64_t Size() const override { return size; }
  bool Read(uint64_t offset, size_t length, std::string& out) const override;

 private:
  FileByteSource(int fd, uint64_t size) : fd(fd), size(size) {}
  int fd;
  uint64_t size;
};

}  // namespace Tarnwell
