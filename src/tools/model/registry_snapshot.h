#pragma once
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace Tarnwell {

// One value of a registry key.
struct RegistryValueEntry {
  std::string name;  // empty for the key's default value
  uint32_t type = 0;  // the registry type number (RegistryValueType)
  std::string data;  // the value as display text (FormatValue)
  // The value's bytes as the registry holds them, for exports that write the value itself;
  // empty in snapshots read from a ".regsnapshot" file, which stores only the text.
  std::string rawData;
};

// One registry key.
struct RegistryKeyEntry {
  std::string path;  // the full key path: root name, then '\' and one subkey name per level
  std::vector<RegistryValueEntry> values;  // in enumeration order
  // Names of the direct subkeys in enumeration order, also those the scan could not open
  // or did not descend into; only a scan fills it.
  std::vector<std::string> subkeys;
};

// Full key path to key, in byte order of the path: all of HKEY_CURRENT_USER before
// HKEY_LOCAL_MACHINE, and A\B after AB but before Ab.
using RegistryKeyMap = std::map<std::string, RegistryKeyEntry>;

struct RegistrySnapshot {
  std::string label;  // shown in the toolkit's lists
  std::time_t taken = 0;  // when it was taken or loaded, whole seconds
  RegistryKeyMap keys;
};

}  // namespace Tarnwell
