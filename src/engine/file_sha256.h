#pragma once
#include <string>

#include "platform/sha256.h"

namespace Tarnwell {

// The SHA-256 of a local file as 64 lower-case hexadecimal digits, or empty when the file
// cannot be hashed. Served from HashCache::Instance() when the file's path, size and
// last-write time match an entry; a freshly computed digest is stored there unless the
// file changed while it was read or was written too recently for its time to tell a
// later rewrite apart. Safe on any thread. onBlock, when set, follows the read of a file
// that is hashed (not one served from the cache).
std::string ComputeFileSha256(const std::string& path, const BytesReadObserver& onBlock = {});

}  // namespace Tarnwell
