/*
 * Holds small archive entry contents in memory between a one-pass read and the content check that
 * reads them. KeptContentCollector gathers contents during a reader's walk within a byte budget,
 * keeping one per key. ArchiveKeptContents owns them under a mutex: Claim matches announced read
 * counts and charges bytes against the shared total, Add takes newly read contents, and Serve
 * copies out once per pending read and releases on the last.
 */
#include "sources/archive_kept_contents.h"

#include <algorithm>

namespace Tarnwell {

// An earlier content under the same key is dropped before the checks, so it never outlives a later
// entry, even one refused. Budget 100 with 90 kept refuses size 20.
bool KeptContentCollector::WantsContent(const std::string& key, const ArchiveEntryInfo& entry) {
  auto earlier = kept_.find(key);
  if (earlier != kept_.end()) {
    bytes_ -= static_cast<int64_t>(earlier->second.bytes.size());
    kept_.erase(earlier);
  }
  return entry.sizeKnown && entry.size >= 0 && entry.size <= ArchiveKeptContents::kEntryBytes && entry.size <= budget_ - bytes_ && admits_(key, entry);
}

void KeptContentCollector::Keep(const std::string& key, size_t index, std::string content) {
  bytes_ += static_cast<int64_t>(content.size());
  KeptContent& kept = kept_[key];
  kept.bytes = std::move(content);
  kept.index = index;
}

// Only charged bytes go back to total_; uncharged bytes were never added to it.
std::string ArchiveKeptContents::Release(std::unordered_map<std::string, KeptContent>::iterator entry) {
  std::string bytes = std::move(entry->second.bytes);
  const auto size = static_cast<int64_t>(bytes.size());
  heldBytes_ -= size;
  if (entry->second.charged) total_ -= size;
  held_.erase(entry);
  return bytes;
}

void ArchiveKeptContents::ReplaceAll(std::unordered_map<std::string, KeptContent> contents) {
  std::lock_guard<std::mutex> guard(lock_);
  while (!held_.empty()) Release(held_.begin());
  held_ = std::move(contents);
  for (const auto& [key, kept] : held_) heldBytes_ += static_cast<int64_t>(kept.bytes.size());
}

std::unordered_map<std::string, int> ArchiveKeptContents::Claim(std::unordered_map<std::string, int> reads,
                                                                int64_t maxTotalBytes,
                                                                std::vector<std::string>& overCap) {
  std::lock_guard<std::mutex> guard(lock_);
  std::vector<KeptContent*> toCharge;
  // Unasked contents are released unless reads remain from an earlier pass; asked ones leave
  // reads, so reads ends as the keys still to fetch.
  for (auto it = held_.begin(); it != held_.end();) {
    auto asked = reads.find(it->first);
    if (asked == reads.end()) {
      if (it->second.pendingReads == 0) {
        Release(it++);
      } else {
        ++it;
      }
      continue;
    }
    it->second.pendingReads += asked->second;
    if (!it->second.charged) toCharge.push_back(&it->second);
    reads.erase(asked);
    ++it;
  }
  // Charged as a walk over the archive would: entry by entry, an empty one never over the cap.
  std::sort(toCharge.begin(), toCharge.end(), [](const KeptContent* a, const KeptContent* b) { return a->index < b->index; });
  for (KeptContent* kept : toCharge) {
    const auto size = static_cast<int64_t>(kept->bytes.size());
    if (size > 0 && total_.fetch_add(size) + size > maxTotalBytes) {
      total_ -= size;
      break;
    }
    kept->charged = true;
  }
  // Everything still uncharged did not fit, so it is released and reported.
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->second.charged) {
      ++it;
      continue;
    }
    overCap.push_back(it->first);
    Release(it++);
  }
  return reads;
}

void ArchiveKeptContents::Add(std::unordered_map<std::string, KeptContent> contents,
                              const std::unordered_map<std::string, int>& reads) {
  std::lock_guard<std::mutex> guard(lock_);
  for (auto& [key, kept] : contents) {
    auto earlier = held_.find(key);
    if (earlier != held_.end()) Release(earlier);
    // Marked charged so that Release returns its bytes to total_; with no announced count,
    // pendingReads is 0 and the first Serve releases it.
    kept.charged = true;
    auto asked = reads.find(key);
    kept.pendingReads = asked == reads.end() ? 0 : asked->second;
    heldBytes_ += static_cast<int64_t>(kept.bytes.size());
    held_.emplace(key, std::move(kept));
  }
}

void ArchiveKeptContents::Drop(const std::string& key) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = held_.find(key);
  if (found != held_.end()) Release(found);
}

int64_t ArchiveKeptContents::Room() {
  std::lock_guard<std::mutex> guard(lock_);
  return kBudgetBytes - heldBytes_;
}

bool ArchiveKeptContents::Serve(const std::string& key, std::string& content) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = held_.find(key);
  if (found == held_.end()) return false;
  // With pendingReads 2, the first call copies and leaves 1; the next moves the bytes out and
  // erases the entry.
  if (found->second.pendingReads > 1) {
    --found->second.pendingReads;
    content = found->second.bytes;
    return true;
  }
  content = Release(found);
  return true;
}

}  // namespace Tarnwell
