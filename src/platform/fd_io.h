#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace Tarnwell {

// Writes every byte of data to the open descriptor fd, retrying after interruptions and
// short writes. False on failure, with errno set by the failed call.
bool WriteAllToFd(int fd, std::string_view data);

// One read of up to size bytes from fd into data, retried after interruptions: the byte
// count, 0 at the end, -1 on failure with errno set.
ssize_t ReadSomeFromFd(int fd, void* data, size_t size);

// Reads fd up to its end into content (replacing it), retrying after interruptions.
// False on a failed read, with errno set. The descriptor is left open.
bool ReadAllFromFd(int fd, std::string& content);

// The same, stopping once content holds more than maxBytes bytes (so an endless or growing
// file ends the read too); the caller tells an oversize read by content.size() > maxBytes.
bool ReadFromFdUpTo(int fd, std::string& content, size_t maxBytes);

// Creates a new file (mode 0600, close-on-exec) named path + ".tmp" + a unique suffix, in
// path's folder, so that it can be renamed onto path. Its descriptor, with tempPath set; -1
// on failure (errno set).
int CreateTempFileBeside(const std::string& path, std::string& tempPath);

}  // namespace Tarnwell
