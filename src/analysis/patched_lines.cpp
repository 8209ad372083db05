/*
 * Implements PatchedLines. Reads go through done_, then pending_, then the untaken tail of
 * original_, so every index is a position in the file as rewritten so far. TakeNext drains
 * pending_ before original_, so lines handed back by a change above the last one come first.
 */
#include "analysis/patched_lines.h"

#include <iterator>

namespace Tarnwell {

const std::string& PatchedLines::operator[](size_t index) const {
  if (index < done_.size()) return done_[index];
  index -= done_.size();
  if (index < pending_.size()) return pending_[index];
  // Past done and pending, the index counts into original_ from next_. For example, with 3 done, 2
  // pending and index 7, this reads original_[next_ + 2].
  return original_[next_ + index - pending_.size()];
}

std::string PatchedLines::TakeNext() {
  if (!pending_.empty()) {
    std::string line = std::move(pending_.front());
    pending_.pop_front();
    return line;
  }
  return std::move(original_[next_++]);
}

void PatchedLines::Replace(size_t index, size_t count, const std::vector<std::string>& lines) {
  if (index < done_.size()) {
    // The lines from index on move back to the front of pending_, in order, so the copy loop below
    // takes them again.
    pending_.insert(pending_.begin(), std::make_move_iterator(done_.begin() + static_cast<ptrdiff_t>(index)),
                    std::make_move_iterator(done_.end()));
    done_.resize(index);
  }
  while (done_.size() < index && size() > done_.size()) done_.push_back(TakeNext());
  // Replaced lines are taken and thrown away. The size check stops at the file's end.
  for (size_t k = 0; k < count && size() > done_.size(); ++k) TakeNext();
  done_.insert(done_.end(), lines.begin(), lines.end());
}

std::vector<std::string> PatchedLines::TakeAll() {
  while (size() > done_.size()) done_.push_back(TakeNext());
  return std::move(done_);
}

}  // namespace Tarnwell
