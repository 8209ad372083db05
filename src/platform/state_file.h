#pragma once
#include <cstddef>
#include <string>

namespace Tarnwell {

// The largest state file of the program's own (bookmarks, sessions, settings, snapshots, ...)
// that a reader takes.
inline constexpr size_t kMaxStateFileBytes = size_t{64} << 20;

// Reads one of the program's own state files without ever blocking: the file is opened
// non-blocking, and anything but a regular file (a FIFO, a device, a folder) is refused with
// errno EINVAL, a file over kMaxStateFileBytes with EFBIG; other failures keep the errno of
// the failed call (ENOENT for a missing file). The file itself is never changed.
bool ReadStateFileBytes(const std::string& path, std::string& content);

// A short text for the errno a failed ReadStateFileBytes left: "not a regular file",
// "larger than 67108864 bytes", or the system's text.
std::string StateFileReadError(int errorNumber);

}  // namespace Tarnwell
