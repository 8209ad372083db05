/*
 * Maps the sync direction and scope enums to their summary and radio-button texts. Each enum's
 * integer value indexes a fixed table. Entry guards that index, so a value out of range or a null
 * entry yields "". Describe joins the direction summary, the scope summary (which carries its own
 * leading ", ") and the flag suffixes.
 */
#include "dialogs/model/sync_rules.h"

#include <array>

namespace Tarnwell {
namespace {

// The entries follow the enum values 0 to 3, so the index of an entry is the value of its
// direction.
constexpr std::array<const char*, kSyncDirectionCount> kDirectionSummaries{
    "Copy source → target", "Newer file wins (both directions)", "Larger file wins",
    "Bidirectional (newer wins per file)"};

// Each scope summary starts with ", " so it can follow a direction summary directly.
constexpr std::array<const char*, kSyncScopeCount> kScopeSummaries{", all differing files", ", missing files only",
                                                                   ", only if source is newer"};

// The labels keep their two blanks before the opening parenthesis.
constexpr std::array<const char*, kSyncDirectionCount> kDirectionLabels{
    nullptr,  // names the two sources, see SyncDirectionLabel
    "Newer file wins  (copies the most recently modified version)",
    "Larger file wins  (copies the file with more content)", "Bidirectional  (sync both ways, newer wins per file)"};

constexpr std::array<const char*, kSyncScopeCount> kScopeLabels{
    "All differing files  (including files that exist in both but differ)",
    "Missing files only  (only copy files absent in the destination)",
    "Source is newer  (only copy if source was modified more recently)"};

template <size_t N, class Value>
std::string Entry(const std::array<const char*, N>& texts, Value value) {
  // The cast goes through int32_t so that negative stored values fail the index >= 0 test instead
  // of wrapping to a huge size_t.
  const auto index = static_cast<int32_t>(value);
  return index >= 0 && static_cast<size_t>(index) < N && texts[index] ? texts[index] : "";
}

}  // namespace

std::string SyncRules::Describe() const {
  // For example, NewerWins with MissingOnly and deleteOrphans set gives "Newer file wins (both
  // directions), missing files only, delete orphans".
  std::string text = Entry(kDirectionSummaries, direction) + Entry(kScopeSummaries, scope);
  if (deleteOrphans) text += ", delete orphans";
  if (dryRun) text += "  [DRY RUN]";
  return text;
}

std::string SyncDirectionLabel(SyncDirection direction, const std::string& sourceName, const std::string& targetName) {
  // SourceToTarget is handled before the table because its label includes the two names, and its
  // table entry is null.
  if (direction == SyncDirection::SourceToTarget) return "Source → Target  (" + sourceName + " → " + targetName + ")";
  return Entry(kDirectionLabels, direction);
}

std::string SyncScopeLabel(SyncScope scope) { return Entry(kScopeLabels, scope); }

}  // namespace Tarnwell
