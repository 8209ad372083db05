#pragma once
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Tarnwell {

// SHA-256 digests (OpenSSL EVP) as 64 lower-case hexadecimal digits.

// Files are read in blocks of this many bytes into one buffer per thread; a file is never
// held in memory whole. Larger reads are slower: from 128 KiB up the kernel's copy out of
// the page cache bypasses the CPU cache, and both the read and the hash that follows lose
// more than a third of their speed.
inline constexpr size_t kSha256ReadBlock = 65536;

// The digest of data.
std::string Sha256Hex(std::string_view data);

// Told the number of bytes read so far after every block.
using BytesReadObserver = std::function<void(uint64_t bytesRead)>;

// The digest of everything read from fd up to its end, or empty when a read fails.
// The descriptor is left open.
std::string Sha256OfDescriptor(int fd);

// The digest of the regular file open at fd, whose status at its opening was `opened`, read
// up to its end, or empty when a read fails. `closing` receives the file's status once
// its last byte is read: a file still as long as it was when opened is taken as read when
// that many bytes have come, without one more read to find its end. The descriptor is
// left open.
std::string Sha256OfRegularFile(int fd, const struct stat& opened, struct stat& closing,
                                const BytesReadObserver& onBlock = {});

// The digest of the regular file at path (links followed), or empty when it cannot be
// opened or read.
std::string Sha256OfFile(const std::string& path);

// Opens path for reading when it is a regular file (links followed; a FIFO never blocks
// the open). The descriptor, or -1. With status given, the open file's status goes there.
int OpenRegularFileForReading(const std::string& path, struct stat* status = nullptr);

}  // namespace Tarnwell
