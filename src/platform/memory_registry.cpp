/*
 * Keeps a tree of keys under two roots. KeyAt walks a backslash path and creates missing keys,
 * while FindKey walks it without creating; both split the path with ForEachPathName. Open maps a
 * fresh handle to a Key pointer in open_, and the query and enumeration calls resolve handles
 * through OpenKey. Items are answered by position, with configured failures applied first by
 * ItemStatus. Subkeys sit behind unique_ptr, so adding siblings never moves a Key that an open
 * handle points to.
 */
#include "platform/memory_registry.h"

#include <algorithm>

namespace Tarnwell {
namespace {

// Calls step(name) for each subkey name of a '\'-joined path ("" has none) until it
// returns false; false when it stopped early.
template <typename Step>
bool ForEachPathName(const std::string& subPath, Step step) {
  if (subPath.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t end = subPath.find('\\', start);
    // For A\B, step sees A and then B; a leading, doubled or trailing backslash yields an empty
    // name, which is used like any other name.
    if (!step(subPath.substr(start, end == std::string::npos ? std::string::npos : end - start))) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

}  // namespace

MemoryRegistry::Key* MemoryRegistry::Subkey(const Key& key, const std::string& name) {
  const auto found = key.subkeyIndex.find(name);
  return found == key.subkeyIndex.end() ? nullptr : key.subkeys[found->second].second.get();
}

MemoryRegistry::Key& MemoryRegistry::KeyAt(RegistryRootKey root, const std::string& subPath) {
  Key* key = &roots_[static_cast<size_t>(root)];
  ForEachPathName(subPath, [&key](const std::string& name) {
    Key* subkey = Subkey(*key, name);
    if (subkey == nullptr) {
      // The index entry takes the position the new subkey is about to get, so the index and the
      // vector stay in step.
      key->subkeyIndex.emplace(name, key->subkeys.size());
      subkey = key->subkeys.emplace_back(name, std::make_unique<Key>()).second.get();
    }
    key = subkey;
    return true;
  });
  return *key;
}

const MemoryRegistry::Key* MemoryRegistry::FindKey(RegistryRootKey root, const std::string& subPath) const {
  // An empty subPath finds the root itself.
  const Key* key = &roots_[static_cast<size_t>(root)];
  const bool found = ForEachPathName(subPath, [&key](const std::string& name) {
    key = Subkey(*key, name);
    return key != nullptr;
  });
  return found ? key : nullptr;
}

const MemoryRegistry::Key* MemoryRegistry::OpenKey(RegistryKeyHandle key) const {
  auto open = open_.find(key);
  return open == open_.end() ? nullptr : open->second;
}

void MemoryRegistry::AddKey(RegistryRootKey root, const std::string& subPath) { KeyAt(root, subPath); }

void MemoryRegistry::SetValue(RegistryRootKey root, const std::string& subPath, const std::string& name,
                              uint32_t type, std::string data) {
  Key& key = KeyAt(root, subPath);
  // emplace either records the next free position or returns the existing one, which decides
  // between appending and overwriting in place.
  const auto [found, added] = key.valueIndex.emplace(name, key.values.size());
  if (added) {
    key.values.push_back({name, type, std::move(data)});
  } else {
    key.values[found->second].type = type;
    key.values[found->second].data = std::move(data);
  }
}

void MemoryRegistry::DenyOpen(RegistryRootKey root, const std::string& subPath) {
  KeyAt(root, subPath).denyOpen = true;
}

void MemoryRegistry::FailValueIndex(RegistryRootKey root, const std::string& subPath, uint32_t index) {
  KeyAt(root, subPath).failingValueIndices.insert(index);
}

void MemoryRegistry::FailSubkeyIndex(RegistryRootKey root, const std::string& subPath, uint32_t index) {
  KeyAt(root, subPath).failingSubkeyIndices.insert(index);
}

void MemoryRegistry::FailEveryIndex(RegistryRootKey root, const std::string& subPath) {
  KeyAt(root, subPath).failEveryIndex = true;
}

std::optional<RegistryKeyHandle> MemoryRegistry::Open(RegistryRootKey root, const std::string& subPath) {
  const Key* key = FindKey(root, subPath);
  if (key == nullptr || key->denyOpen) return std::nullopt;
  // Handles only increase, so a closed handle is not handed out again and later lookups of it
  // fail; each Open of the same key gets its own handle.
  const RegistryKeyHandle handle = nextHandle_++;
  open_.emplace(handle, key);
  mostOpen_ = std::max(mostOpen_, open_.size());
  return handle;
}

RegistryKeyInfo MemoryRegistry::QueryInfo(RegistryKeyHandle key) {
  RegistryKeyInfo info;
  const Key* open = OpenKey(key);
  if (open == nullptr) return info;
  for (const Value& value : open->values) {
    // Lengths are in bytes; an unknown handle gets the default info.
    info.longestValueNameLength = std::max(info.longestValueNameLength, static_cast<uint32_t>(value.name.size()));
    info.longestValueDataLength = std::max(info.longestValueDataLength, static_cast<uint32_t>(value.data.size()));
  }
  return info;
}

RegistryEnumStatus MemoryRegistry::ItemStatus(const Key& key, uint32_t index, const std::set<uint32_t>& failingIndices,
                                              size_t itemCount) {
  // Failures are checked first, so a failing index past the end still answers kError, and
  // failEveryIndex never lets a caller reach kNoMoreItems.
  if (key.failEveryIndex || failingIndices.count(index) > 0) return RegistryEnumStatus::kError;
  return index < itemCount ? RegistryEnumStatus::kOk : RegistryEnumStatus::kNoMoreItems;
}

RegistryEnumValue MemoryRegistry::EnumValue(RegistryKeyHandle key, uint32_t index, uint32_t nameCapacity,
                                            uint32_t dataCapacity) {
  RegistryEnumValue answer;
  const Key* open = OpenKey(key);
  if (open == nullptr) return answer;
  answer.status = ItemStatus(*open, index, open->failingValueIndices, open->values.size());
  if (answer.status != RegistryEnumStatus::kOk) return answer;
  const Value& value = open->values[index];
  // The name needs room for a terminating zero, so a 2-byte name needs nameCapacity 3; the data
  // must fit exactly.
  if (value.name.size() + 1 > nameCapacity || value.data.size() > dataCapacity) {
    answer.status = RegistryEnumStatus::kError;
    return answer;
  }
  answer = {RegistryEnumStatus::kOk, value.name, value.type, value.data};
  return answer;
}

RegistryEnumKey MemoryRegistry::EnumKey(RegistryKeyHandle key, uint32_t index) {
  RegistryEnumKey answer;
  const Key* open = OpenKey(key);
  if (open == nullptr) return answer;
  answer.status = ItemStatus(*open, index, open->failingSubkeyIndices, open->subkeys.size());
  if (answer.status != RegistryEnumStatus::kOk) return answer;
  const std::string& name = open->subkeys[index].first;
  // A subkey name longer than kMaxRegistryKeyNameLength answers kError rather than being cut.
  if (name.size() > kMaxRegistryKeyNameLength) {
    answer.status = RegistryEnumStatus::kError;
    return answer;
  }
  answer.name = name;
  return answer;
}

// Closing an unknown or already closed handle does nothing.
void MemoryRegistry::Close(RegistryKeyHandle key) { open_.erase(key); }

}  // namespace Tarnwell
