/*
 * Numbers distinct texts through a linear-probing hash table whose slot count is a power of two,
 * so masking with mask_ stands in for a modulo.
 */
#include "analysis/line_ids.h"

#include <functional>

namespace Tarnwell {
namespace {

// Slots for at least twice the count, so that probe runs stay short.
size_t SlotCountFor(size_t count) {
  size_t slots = 16;
  while (slots < count * 2) slots <<= 1;
  return slots;
}

}  // namespace

LineNumbering::LineNumbering(size_t maxTexts) {
  slots_.resize(SlotCountFor(maxTexts));
  mask_ = slots_.size() - 1;
}

size_t LineNumbering::HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

int32_t LineNumbering::NumberOf(std::string_view text, size_t hash) {
  const uint32_t tag = static_cast<uint32_t>(hash >> 32);
  for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    // Given at most maxTexts calls, at most half the slots fill, so probing reaches an empty slot
    // and the loop ends.
    if (slot.number < 0) {
      slot = {tag, static_cast<int32_t>(texts_.size())};
      texts_.push_back(text);
      return slot.number;
    }
    if (slot.hash == tag && texts_[slot.number] == text) return slot.number;
  }
}

}  // namespace Tarnwell
