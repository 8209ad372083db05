#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Tarnwell {

// A regular file held by descriptors, for reading and replacing it while another user may change
// the path meanwhile: its folder is opened first, the file is opened in that folder without
// following a symbolic link (openat, O_NOFOLLOW), and its replacement is created and renamed in
// that same folder. What fstat tells of the opened file is what is read and replaced.
class PinnedFile {
 public:
  enum class OpenResult {
    kOpened,
    kNotRegularFile,  // a symbolic link, a folder, a FIFO, a device or a socket: not opened
    kFailed,          // missing or unreadable; errno says why
  };

  PinnedFile() = default;
  PinnedFile(const PinnedFile&) = delete;
  PinnedFile& operator=(const PinnedFile&) = delete;
  ~PinnedFile();

  // Opens the regular file at path (a path ending in '/' names none).
  OpenResult Open(const std::string& path);

  // What fstat told of the opened file.
  const struct stat& Info() const { return info_; }

  // The whole file from its start; false on a failed read.
  bool ReadAll(std::string& content) const;

  // Counts the bytes equal to byte from the file's start, reading in 8192-byte blocks; false on
  // a failed read.
  bool CountByte(char byte, uint64_t& count) const;

  // Replaces the file's name in its folder with a new file that holds content and has the
  // opened file's permission bits: written under a unique temp name beside it, flushed and
  // renamed over the name. On failure the file stays as it was, false is returned and *error
  // (when given) says what failed.
  bool Replace(std::string_view content, std::string* error = nullptr) const;

 private:
  int folder_ = -1;
  int file_ = -1;
  std::string path_;
  std::string name_;  // the last component of path_
  struct stat info_ {};
};

}  // namespace Tarnwell
