#pragma once
#include <string>

#include "platform/registry_backend.h"

namespace Tarnwell {

// Where the registry files live: a Wine prefix (user.reg for HKEY_CURRENT_USER, system.reg
// for HKEY_LOCAL_MACHINE), or the program's own hive folder with the same two files.
struct RegistryPrefix {
  std::string folder;    // empty when no folder could be determined
  bool ownHive = false;  // the program's own hive folder, which no other program reads

  // The file of root's keys; empty when the folder is unknown.
  std::string FileOf(RegistryRootKey root) const {
    if (folder.empty()) return {};
    return folder + (root == RegistryRootKey::kCurrentUser ? "/user.reg" : "/system.reg");
  }
};

// LocalAppDataFolder() + "/registry"; empty when the per-user data folder is unknown.
std::string OwnHiveFolder();

// The prefix in use: the setting "Registry/WinePrefix", else $WINEPREFIX, else ~/.wine when
// it holds user.reg, else the own hive folder, created with two empty files when missing.
RegistryPrefix ActiveRegistryPrefix();

}  // namespace Tarnwell
