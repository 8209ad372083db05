/*
 * Builds text replacement rule rows, gives new rules unique ids, and copies the edited rules into
 * the store and saves them when the dialog is accepted.
 */
#include "dialogs/model/text_replacement_dialog_model.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "dialogs/model/rule_save_failure.h"

namespace Tarnwell {

std::array<std::string, kReplacementRuleColumns> ReplacementRuleRowTexts(const TextReplacementRule& rule) {
  return {rule.enabled ? "\u2714" : "", rule.description, rule.pattern, rule.replacement,
          rule.isRegex ? "Regex" : "Text"};
}

void AssignReplacementRuleId(TextReplacementRule& rule) {
  if (!rule.id.empty()) return;
  // The counter is shared by every call in the process; the atomic makes concurrent calls safe.
  static std::atomic<int64_t> lastIssued{0};
  const int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  int64_t previous = lastIssued.load();
  int64_t issued;
  do {
    // Taking the larger of the clock and previous + 1 keeps ids strictly rising even within one
    // nanosecond. For example, with now 500 and previous 500, the id is 501. A failed
    // compare_exchange_weak reloads previous and the value is computed again.
    issued = std::max(now, previous + 1);
  } while (!lastIssued.compare_exchange_weak(previous, issued));
  rule.id = "rule_" + std::to_string(issued);
}

bool AcceptReplacementRules(TextReplacementStore& store, const std::vector<TextReplacementRule>& working) {
  // The rules are replaced before saving, so the saved file holds working; a failed save does not
  // undo the replacement.
  store.ReplaceRules(working);
  return store.Save();
}

std::string ReplacementSaveFailureText(const TextReplacementStore& store) {
  return RuleSaveFailureText("The text replacement rules", store.FilePath());
}

}  // namespace Tarnwell
