#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "sources/archive_reader.h"

namespace Tarnwell {

// One archive entry's content held in memory for a content check.
struct KeptContent {
  std::string bytes;
  size_t index = 0;      // the entry's position in archive order
  int pendingReads = 0;  // reads announced and not made yet
  bool charged = false;  // counted in the source's running total
};

// The entries one walk over an archive hands over (EntryContentKeeper): those of at most
// ArchiveKeptContents::kEntryBytes each that `admits` accepts, while they fit in `budget`
// bytes together. A later entry of a key replaces the earlier one, or drops it when the
// later one is not wanted.
class KeptContentCollector : public EntryContentKeeper {
 public:
  using Admits = std::function<bool(const std::string& key, const ArchiveEntryInfo& entry)>;
  KeptContentCollector(int64_t budget, Admits admits) : budget_(budget), admits_(std::move(admits)) {}

  bool WantsContent(const std::string& key, const ArchiveEntryInfo& entry) override;
  void Keep(const std::string& key, size_t index, std::string content) override;

  std::unordered_map<std::string, KeptContent> Take() { return std::move(kept_); }

 private:
  const int64_t budget_;
  const Admits admits_;
  int64_t bytes_ = 0;
  std::unordered_map<std::string, KeptContent> kept_;
};

// The entries an archive source holds in memory between its copy pass and the content
// check's reads: each served once per announced read and released after the last, all of
// them within kBudgetBytes. The bytes of a held entry count in the source's running total
// (the total size cap) while it is held. Safe to use from several threads at once.
class ArchiveKeptContents {
 public:
  static constexpr int64_t kEntryBytes = int64_t{4} << 20;    // larger entries go to temp files
  static constexpr int64_t kBudgetBytes = int64_t{64} << 20;  // every held entry together

  explicit ArchiveKeptContents(std::atomic<int64_t>& total) : total_(total) {}

  // Releases everything held and holds the contents a listing collected (not charged yet).
  void ReplaceAll(std::unordered_map<std::string, KeptContent> contents);

  // Announces reads (key -> how many) of the held keys and charges those not charged yet
  // to the total in archive order; from the first that takes the total past maxTotalBytes
  // on, the claimed entries are released and their keys added to overCap. Releases the
  // held entries that neither these nor earlier announcements wait for. Returns the keys
  // asked for that are not held, with their reads.
  std::unordered_map<std::string, int> Claim(std::unordered_map<std::string, int> reads, int64_t maxTotalBytes,
                                             std::vector<std::string>& overCap);

  // Holds contents a copy pass read and charged, with the reads announced for each key.
  void Add(std::unordered_map<std::string, KeptContent> contents, const std::unordered_map<std::string, int>& reads);

  // Releases key's content, if held.
  void Drop(const std::string& key);

  // The bytes the budget has left.
  int64_t Room();

  // Moves key's content into content (a copy while more reads are announced); false when
  // it is not held.
  bool Serve(const std::string& key, std::string& content);

 private:
  // Takes the entry out of held_ and its charge off the total, giving its bytes; lock_ held.
  std::string Release(std::unordered_map<std::string, KeptContent>::iterator entry);

  std::atomic<int64_t>& total_;
  std::mutex lock_;
  std::unordered_map<std::string, KeptContent> held_;  // guarded by lock_
  int64_t heldBytes_ = 0;                              // guarded by lock_
};

}  // namespace Tarnwell
