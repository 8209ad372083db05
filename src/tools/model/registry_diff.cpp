/*
 * Compares two registry snapshots, key by key and then value by value, producing change records in
 * a fixed order. DiffSnapshots walks both ordered maps. For keys present in both, it hands over to
 * AddValueChanges, which compares value texts through name-to-text maps built by ValueTexts.
 */
#include "tools/model/registry_diff.h"

#include <map>

namespace Tarnwell {
namespace {

// Maps the empty default-value name to kDefaultValueName, so the default value matches across
// snapshots under one name.
std::string DiffValueName(const std::string& name) { return name.empty() ? kDefaultValueName : name; }

// Value name (as DiffValueName gives it) to text, in byte order of the name.
std::map<std::string, std::string> ValueTexts(const RegistryKeyEntry& key) {
  std::map<std::string, std::string> texts;
  // Later values overwrite earlier ones of the same name. Only the display text is kept, so values
  // differing only in type or raw bytes compare equal.
  for (const RegistryValueEntry& value : key.values) texts[DiffValueName(value.name)] = value.data;
  return texts;
}

void AddValueChanges(const std::string& path, const RegistryKeyEntry& beforeKey, const RegistryKeyEntry& afterKey,
                     std::vector<RegistryDiff>& diffs) {
  const std::map<std::string, std::string> beforeTexts = ValueTexts(beforeKey);
  const std::map<std::string, std::string> afterTexts = ValueTexts(afterKey);
  // Both maps are sorted, so records come in name order: deleted and modified ones here, added
  // ones from the second pass.
  for (const auto& [name, text] : beforeTexts) {
    auto after = afterTexts.find(name);
    if (after == afterTexts.end()) {
      diffs.push_back({RegistryDiffKind::ValueDeleted, path, name, text, ""});
    } else if (after->second != text) {
      diffs.push_back({RegistryDiffKind::ValueModified, path, name, text, after->second});
    }
  }
  for (const auto& [name, text] : afterTexts) {
    if (beforeTexts.count(name) == 0) diffs.push_back({RegistryDiffKind::ValueAdded, path, name, "", text});
  }
}

}  // namespace

std::vector<RegistryDiff> DiffSnapshots(const RegistryKeyMap& before, const RegistryKeyMap& after) {
  std::vector<RegistryDiff> diffs;
  for (const auto& [path, key] : before) {
    if (after.count(path) == 0) diffs.push_back({RegistryDiffKind::KeyDeleted, path, "", "", ""});
  }
  for (const auto& [path, afterKey] : after) {
    auto beforeKey = before.find(path);
    if (beforeKey != before.end()) {
      AddValueChanges(path, beforeKey->second, afterKey, diffs);
      continue;
    }
    diffs.push_back({RegistryDiffKind::KeyAdded, path, "", "", ""});
    for (const RegistryValueEntry& value : afterKey.values) {
      // An added key lists its values in stored order and without merging duplicate names, each
      // with only an after text.
      diffs.push_back({RegistryDiffKind::ValueAdded, path, DiffValueName(value.name), "", value.data});
    }
  }
  return diffs;
}

}  // namespace Tarnwell
