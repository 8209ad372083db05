#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace Tarnwell {

// The step at which an atomic write failed.
enum class AtomicWriteStep { kNone, kCreateTemp, kWriteTemp, kReplace };

struct AtomicWriteFailure {
  AtomicWriteStep step = AtomicWriteStep::kNone;
  std::string tempPath;  // the temp file's name (path + ".tmp" when it could not be created)
  std::string reason;    // the system's error text
};

// Replaces path with content atomically: the bytes go to a unique temp name in the same
// folder, are flushed, and the temp file is renamed over path. Every write and close is
// checked; on failure the temp file is removed, the old file stays intact, false is
// returned and *error (when given) says what failed. A new file gets `mode`; an
// existing target keeps its mode.
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error = nullptr,
                         mode_t mode = 0644);

// The same, reporting the failed step, the temp name and the reason in failure.
bool WriteFileAtomically(const std::string& path, std::string_view content, AtomicWriteFailure& failure,
                         mode_t mode = 0644);

// Replaces path with content atomically as WriteFileAtomically does, the new file always of mode
// 0600: whatever was at path (a file of another mode, a symbolic link) is replaced, never
// followed or changed.
bool WritePrivateFileAtomically(const std::string& path, std::string_view content, std::string* error = nullptr);

// Reads a whole file. False when it cannot be opened or read; *errorNumber (when given) then
// holds the errno.
bool ReadWholeFileBytes(const std::string& path, std::string& content, int* errorNumber = nullptr);

enum class BoundedReadStatus { kRead, kUnreadable, kTooLarge };

// Reads a whole file of at most maxBytes bytes. kUnreadable when it cannot be opened or read;
// kTooLarge (content empty) when it holds more, found from its size before reading where the
// size is known, else by reading no further than one buffer past the limit.
BoundedReadStatus ReadWholeFileBytesUpTo(const std::string& path, std::string& content, size_t maxBytes);

// Reads a whole file without following a symbolic link at path (a link fails with ELOOP).
// On failure *errorNumber (when given) holds the errno, so ENOENT tells a missing file.
bool ReadWholeFileBytesNoFollow(const std::string& path, std::string& content, int* errorNumber = nullptr);

// Reads a whole file that another process of this user wrote for us: refused (EPERM) unless
// it is a regular file owned by this user that its group and others cannot write; a
// symbolic link at path fails with ELOOP. *errorNumber (when given) holds the errno.
bool ReadOwnedFileBytes(const std::string& path, std::string& content, int* errorNumber = nullptr);

}  // namespace Tarnwell
