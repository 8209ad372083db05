#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/model/registry_snapshot.h"

namespace Tarnwell {

enum class RegistryDiffKind : int32_t {
  KeyAdded = 0,       // only in the after snapshot
  KeyDeleted = 1,     // only in the before snapshot
  KeyModified = 2,    // named by the exports; never produced by DiffSnapshots
  ValueAdded = 3,     // only in the after snapshot; also every value of an added key
  ValueDeleted = 4,   // only in the before snapshot, in a key both hold
  ValueModified = 5,  // in both, with different text
};

// The name that stands for a key's default (empty-named) value in change records.
inline constexpr char kDefaultValueName[] = "(Default)";

// One change between two registry snapshots.
struct RegistryDiff {
  RegistryDiffKind kind = RegistryDiffKind::KeyAdded;
  std::string keyPath;
  std::string valueName;  // kDefaultValueName for the default value; empty in key records
  std::string before;     // the value's text before; empty when it had none
  std::string after;      // the value's text after; empty when it has none
};

// The changes from before to after: first a KeyDeleted record per key only before has (in
// key order, none for its values); then, per key of after in key order, a KeyAdded record
// followed by a ValueAdded record per value when before lacks the key, else the
// ValueDeleted and ValueModified records in value-name order, then the ValueAdded records
// in value-name order. Values match by name (the empty name as kDefaultValueName; of two
// values of one name the later counts) and are equal when their texts are; the type
// number is not compared, nor are subkey lists.
std::vector<RegistryDiff> DiffSnapshots(const RegistryKeyMap& before, const RegistryKeyMap& after);

}  // namespace Tarnwell
