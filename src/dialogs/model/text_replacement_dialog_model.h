#pragma once
#include <array>
#include <string>
#include <vector>

#include "analysis/text_replacement_store.h"

namespace Tarnwell {

// What the text replacement dialog shows and does, without a window.

inline constexpr size_t kReplacementRuleColumns = 5;

inline constexpr const char* kTextReplacementExplanation =
    "Rules are applied to file content before diffing.\nUse them to suppress noise: timestamps, build numbers, GUIDs.";

// The cells of a rule's row: "✔" or empty, description, pattern, replacement, "Regex"/"Text".
std::array<std::string, kReplacementRuleColumns> ReplacementRuleRowTexts(const TextReplacementRule& rule);

// Gives a rule without an id "rule_" + the monotonic clock's count in nanoseconds; every id made
// in this process is larger than the one before, so two new rules never share one.
void AssignReplacementRuleId(TextReplacementRule& rule);

// OK of the dialog: the store becomes an exact copy of working and is saved; false when the
// save failed (the store still holds the new rules).
bool AcceptReplacementRules(TextReplacementStore& store, const std::vector<TextReplacementRule>& working);

// The sentence of the "Save Failed" box after a failed AcceptReplacementRules.
std::string ReplacementSaveFailureText(const TextReplacementStore& store);

}  // namespace Tarnwell
