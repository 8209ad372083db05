#include "tools/model/registry_scanner.h"

#include <utility>
#include <vector>

#include "tools/model/registry_roots.h"
#include "tools/model/registry_value_format.h"

namespace Tarnwell {
namespace {

// Calls read(index) for index 0, 1, ... until it answers kNoMoreItems or has answered
// kError kMaxConsecutiveEnumFailures times in a row.
template <typename Read>
void EnumerateUntilEnd(Read read) {
  uint32_t failuresInARow = 0;
  for (uint32_t index = 0;; ++index) {
    const RegistryEnumStatus status = read(index);
    if (status == RegistryEnumStatus::kNoMoreItems) return;
    failuresInARow = status == RegistryEnumStatus::kError ? failuresInARow + 1 : 0;
    if (failuresInARow >= kMaxConsecutiveEnumFailures) return;
  }
}

std::vector<RegistryValueEntry> ReadValues(RegistryBackend& backend, RegistryKeyHandle key) {
  // Sized once per key from its own longest name and data; the sums wrap in 32 bits as the
  // registry's own lengths do, so a bogus length gives a small capacity, never a huge one.
  const RegistryKeyInfo info = backend.QueryInfo(key);
  const uint32_t nameCapacity = info.longestValueNameLength + 2;
  const uint32_t dataCapacity = info.longestValueDataLength + 2;
  std::vector<RegistryValueEntry> values;
  EnumerateUntilEnd([&](uint32_t index) {
    RegistryEnumValue value = backend.EnumValue(key, index, nameCapacity, dataCapacity);
    if (value.status == RegistryEnumStatus::kOk) {
      std::string text = FormatValue(value.type, value.data);
      values.push_back({std::move(value.name), value.type, std::move(text), std::move(value.data)});
    }
    return value.status;
  });
  return values;
}

std::vector<std::string> ReadSubkeyNames(RegistryBackend& backend, RegistryKeyHandle key) {
  std::vector<std::string> names;
  EnumerateUntilEnd([&](uint32_t index) {
    RegistryEnumKey subkey = backend.EnumKey(key, index);
    if (subkey.status == RegistryEnumStatus::kOk) names.push_back(subkey.name.substr(0, subkey.name.find('\0')));
    return subkey.status;
  });
  return names;
}

std::string JoinKeyPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "\\" + name;
}

}  // namespace

RegistryKeyMap ScanRegistry(RegistryBackend& backend, ScanProgress* progress) {
  RegistryKeyMap keys;
  int32_t keyCounter = 0;
  for (const RegistryRoot& root : RegistryRoots()) {
    if (progress != nullptr && progress->Cancelled()) break;
    ScanKey(backend, root.key, std::string(root.name), "", 0, keys, progress, keyCounter);
  }
  return keys;
}

void ScanKey(RegistryBackend& backend, RegistryRootKey root, const std::string& rootName, const std::string& subPath,
             int depth, RegistryKeyMap& keys, ScanProgress* progress, int32_t& keyCounter) {
  if (depth > kMaxScanDepth) return;
  const std::optional<RegistryKeyHandle> handle = backend.Open(root, subPath);
  if (!handle) return;
  OpenRegistryKey key(backend, *handle);  // closed after all children are done

  RegistryKeyEntry entry;
  entry.path = subPath.empty() ? rootName : rootName + "\\" + subPath;
  entry.values = ReadValues(backend, key.Handle());
  entry.subkeys = ReadSubkeyNames(backend, key.Handle());
  // A copy: a child whose odd name gives this key's own path replaces the stored entry.
  const std::vector<std::string> subkeys = entry.subkeys;
  keys.insert_or_assign(entry.path, std::move(entry));

  ++keyCounter;
  if (progress != nullptr && keyCounter % kScanPulseInterval == 0) {
    progress->Pulse("Scanning... (" + std::to_string(keyCounter) + " keys)");
  }
  for (const std::string& name : subkeys) {
    if (progress != nullptr && progress->Cancelled()) return;
    ScanKey(backend, root, rootName, JoinKeyPath(subPath, name), depth + 1, keys, progress, keyCounter);
  }
}

}  // namespace Tarnwell
