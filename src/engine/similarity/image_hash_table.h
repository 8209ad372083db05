#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/similarity/image_hash_matcher.h"

namespace Tarnwell {

// The image hashes of one search over a fixed list of paths: each path is decoded at most
// once per matcher, however many pairs it takes part in. Get may be called from several
// threads at once; a caller asking for a hash that another thread is computing waits for it.
class ImageHashTable {
 public:
  ImageHashTable(const std::vector<std::string>& paths, const std::vector<const ImageHashMatcher*>& matchers);
  ImageHashTable(const ImageHashTable&) = delete;
  ImageHashTable& operator=(const ImageHashTable&) = delete;

  // matcher's hash of paths[index], computed on the first request (none when the file does
  // not decode). matcher must be one of the constructor's matchers.
  std::optional<uint64_t> Get(const ImageHashMatcher& matcher, size_t index);

 private:
  struct Slot {
    std::once_flag once;
    std::optional<uint64_t> hash;
  };

  const std::vector<std::string>& paths_;
  std::vector<const ImageHashMatcher*> matchers_;
  std::vector<std::unique_ptr<Slot[]>> slots_;  // one row per matcher, one slot per path
};

}  // namespace Tarnwell
