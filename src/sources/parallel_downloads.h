#pragma once
#include <cstdint>

namespace Tarnwell {

// The downloads of one source that no connection has started yet.
struct QueuedDownloads {
  int64_t files = 0;
  int64_t bytes = 0;
};

// True when one more connection beside `open` busy ones would finish the queued downloads
// sooner, its own login included: when more files, or more bytes, are queued than `open`
// times what a login is worth (measured; see parallel_downloads.cpp).
bool AnotherConnectionPays(const QueuedDownloads& queued, int open);

}  // namespace Tarnwell
