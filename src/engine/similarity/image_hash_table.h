#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/similarity/image_hash_matcher.h"
#include "engine/similarity/path_memo_table.h"

namespace Tarnwell {

// The image hashes of one search over a fixed list of paths: each path is decoded at most
// once per matcher, however many pairs it takes part in. Get may be called from several
// threads at once; a caller asking for a hash that another thread is computing waits for it.
class ImageHashTable {
 public:
  ImageHashTable(const std::vector<std::string>& paths, const std::vector<const ImageHashMatcher*>& matchers)
      : table_(paths, matchers) {}

  // matcher's hash of paths[index], computed on the first request (none when the file does
  // not decode). matcher must be one of the constructor's matchers.
  std::optional<uint64_t> Get(const ImageHashMatcher& matcher, size_t index) {
    return table_.Get(matcher, index, [&](const std::string& path) { return matcher.HashOfFile(path); });
  }

 private:
  PathMemoTable<ImageHashMatcher, std::optional<uint64_t>> table_;
};

}  // namespace Tarnwell
