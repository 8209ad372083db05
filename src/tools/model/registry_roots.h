#pragma once
#include <array>
#include <string_view>

#include "platform/registry_backend.h"

namespace Tarnwell {

struct RegistryRoot {
  RegistryRootKey key;
  std::string_view name;  // the first component of every key path below it
};

// The roots a registry snapshot covers, in scan order: HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE.
inline const std::array<RegistryRoot, 2>& RegistryRoots() {
  static constexpr std::array<RegistryRoot, 2> roots{{
      {RegistryRootKey::kCurrentUser, "HKEY_CURRENT_USER"},
      {RegistryRootKey::kLocalMachine, "HKEY_LOCAL_MACHINE"},
  }};
  return roots;
}

}  // namespace Tarnwell
