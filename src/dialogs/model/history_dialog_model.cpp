/*
 * Turns one shared state entry into the four text cells of a history row: its local time, who ran
 * it, its stored sources unbracketed and unescaped, and its three counts.
 */
#include "dialogs/model/history_dialog_model.h"

#include "platform/local_time.h"
#include "platform/utf8.h"

namespace Tarnwell {

std::string HistoryLoadFailedMessage(const std::string& what) { return "Failed to load history: " + what; }

std::string HistoryTimeText(int64_t timestamp) {
  return FormatLocalTime(static_cast<std::time_t>(timestamp), "%m/%d %H:%M");
}

std::string HistoryPathsText(const std::string& sources) {
  std::string_view inner = sources;
  // Each bracket is dropped on its own, so text missing either one is still handled.
  if (!inner.empty() && inner.front() == '[') inner.remove_prefix(1);
  if (!inner.empty() && inner.back() == ']') inner.remove_suffix(1);
  std::string text;
  text.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    text += inner[i];
    // A doubled backslash is copied once and its partner skipped, so a stored a\\b shows as a\b; a
    // lone backslash stays.
    if (inner[i] == '\\' && i + 1 < inner.size() && inner[i + 1] == '\\') ++i;
  }
  // Text of exactly 120 bytes is kept whole.
  if (text.size() <= kHistoryPathsMaxBytes) return text;
  // Cutting to a UTF-8 boundary at or below 117 bytes keeps the result, with "...", within 120
  // bytes.
  text.resize(Utf8PrefixLength(text, kHistoryPathsMaxBytes - 3));
  return text + "...";
}

std::string HistoryStatisticsText(const SharedStateEntry& entry) {
  return std::to_string(entry.identical) + " identical, " + std::to_string(entry.different) + " diff, " +
         std::to_string(entry.missing) + " missing";
}

HistoryRow HistoryRowOf(const SharedStateEntry& entry) {
  return {HistoryTimeText(entry.timestamp), entry.runBy, HistoryPathsText(entry.sources),
          HistoryStatisticsText(entry)};
}

}  // namespace Tarnwell
