#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// The most a cache folder below CacheAppFolder() may hold: the setting "Cache/MaxBytes",
// default 2 GiB.
uint64_t CacheMaxBytes();

// Removes the least recently modified regular files below folder until the rest hold at most
// maxBytes; links are neither followed nor counted. Folders left empty stay. Errors are
// skipped: a file that cannot be removed stays and counts.
void TrimCacheFolder(const std::string& folder, uint64_t maxBytes);

}  // namespace Tarnwell
