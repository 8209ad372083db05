#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry_backend.h"

namespace Tarnwell {

// A registry held in memory, filled by its owner (tests, the registry files' reader); chosen
// keys can be made unopenable or made to fail enumeration indices. Keys are addressed by
// root and '\'-joined subkey path, matched byte for byte; any depth is allowed. Subkeys and
// values enumerate in the order they were added. Not for use by several threads at once.
class MemoryRegistry : public RegistryBackend {
 public:
  MemoryRegistry() = default;
  MemoryRegistry(const MemoryRegistry&) = delete;
  MemoryRegistry& operator=(const MemoryRegistry&) = delete;

  // Adds the key and every missing key above it; an existing key stays as it is.
  void AddKey(RegistryRootKey root, const std::string& subPath);
  // Sets a value of the key (added as by AddKey): a new name goes after the key's other
  // values, an existing name keeps its place and takes the new type and data.
  void SetValue(RegistryRootKey root, const std::string& subPath, const std::string& name, uint32_t type,
                std::string data);

  // From now on opening the key fails, as for a key the user may not read.
  void DenyOpen(RegistryRootKey root, const std::string& subPath);
  // Enumerating the key's value, or subkey, number index answers kError.
  void FailValueIndex(RegistryRootKey root, const std::string& subPath, uint32_t index);
  void FailSubkeyIndex(RegistryRootKey root, const std::string& subPath, uint32_t index);
  // Every value and subkey index of the key answers kError and none kNoMoreItems, as a
  // key that is deleted while it is open does.
  void FailEveryIndex(RegistryRootKey root, const std::string& subPath);

  // Keys open now, and the most that were open at one time.
  size_t OpenKeyCount() const { return open_.size(); }
  size_t MostKeysOpenAtOnce() const { return mostOpen_; }

  std::optional<RegistryKeyHandle> Open(RegistryRootKey root, const std::string& subPath) override;
  RegistryKeyInfo QueryInfo(RegistryKeyHandle key) override;
  RegistryEnumValue EnumValue(RegistryKeyHandle key, uint32_t index, uint32_t nameCapacity,
                              uint32_t dataCapacity) override;
  RegistryEnumKey EnumKey(RegistryKeyHandle key, uint32_t index) override;
  void Close(RegistryKeyHandle key) override;

 private:
  struct Value {
    std::string name;
    uint32_t type = kRegNone;
    std::string data;
  };
  struct Key {
    std::vector<std::pair<std::string, std::unique_ptr<Key>>> subkeys;
    std::vector<Value> values;
    // Positions in subkeys and values by name, so that large files load in n log n.
    std::map<std::string, size_t> subkeyIndex;
    std::map<std::string, size_t> valueIndex;
    bool denyOpen = false;
    bool failEveryIndex = false;
    std::set<uint32_t> failingValueIndices;
    std::set<uint32_t> failingSubkeyIndices;
  };

  static Key* Subkey(const Key& key, const std::string& name);  // null when it has none of that name
  Key& KeyAt(RegistryRootKey root, const std::string& subPath);  // made when missing
  const Key* FindKey(RegistryRootKey root, const std::string& subPath) const;
  const Key* OpenKey(RegistryKeyHandle key) const;  // null for a handle that is not open
  // What enumerating item index of key answers before the item itself is looked at:
  // kError for a failing index, kNoMoreItems past the last item, else kOk.
  static RegistryEnumStatus ItemStatus(const Key& key, uint32_t index, const std::set<uint32_t>& failingIndices,
                                       size_t itemCount);

  std::array<Key, 2> roots_;
  std::map<RegistryKeyHandle, const Key*> open_;
  RegistryKeyHandle nextHandle_ = 1;
  size_t mostOpen_ = 0;
};

}  // namespace Tarnwell
