/*
 * Holds one row of once-guarded slots per matcher, one slot per path. Get finds the matcher's row
 * by address and fills a slot the first time it is asked for.
 */
#include "engine/similarity/image_hash_table.h"

#include <algorithm>

namespace Tarnwell {

ImageHashTable::ImageHashTable(const std::vector<std::string>& paths,
                               const std::vector<const ImageHashMatcher*>& matchers)
    : paths_(paths), matchers_(matchers) {
  for (size_t i = 0; i < matchers_.size(); ++i) slots_.push_back(std::make_unique<Slot[]>(paths_.size()));
}

std::optional<uint64_t> ImageHashTable::Get(const ImageHashMatcher& matcher, size_t index) {
  // A matcher not given to the constructor yields row equal to the matcher count, and slots_.at
  // throws out_of_range.
  size_t row = static_cast<size_t>(std::find(matchers_.begin(), matchers_.end(), &matcher) - matchers_.begin());
  Slot& slot = slots_.at(row)[index];
  // Concurrent requesters wait for the first one. If HashOfFile throws, the flag stays unset and
  // the next call retries.
  std::call_once(slot.once, [&] { slot.hash = matcher.HashOfFile(paths_[index]); });
  return slot.hash;
}

}  // namespace Tarnwell
