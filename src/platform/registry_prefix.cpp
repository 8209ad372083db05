/*
 * Picks the folder whose user.reg and system.reg back the registry, trying the setting, then
 * $WINEPREFIX, then ~/.wine, then the program's own hive folder, and records whether the chosen
 * folder is that own hive. When it falls back to the own hive, it creates the folder and any
 * missing file, so both roots have a file to read.
 */
#include "platform/registry_prefix.h"

#include <sys/stat.h>

#include <cstdlib>

#include "platform/atomic_file.h"
#include "platform/settings_store.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

// An empty path is never present. Any successful stat counts, whether the path is a file or a
// folder.
bool Exists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

RegistryPrefix PrefixAt(std::string folder) {
  const std::string own = OwnHiveFolder();
  // A configured or Wine folder that equals the own hive folder is still flagged ownHive.
  const bool ownHive = !own.empty() && folder == own;
  return RegistryPrefix{std::move(folder), ownHive};
}

}  // namespace

std::string OwnHiveFolder() {
  const std::string data = LocalAppDataFolder();
  return data.empty() ? std::string() : data + "/registry";
}

RegistryPrefix ActiveRegistryPrefix() {
  if (auto configured = SettingsStore::Instance().Get("Registry/WinePrefix"); configured && !configured->empty())
    return PrefixAt(*configured);
  if (const char* wine = std::getenv("WINEPREFIX"); wine != nullptr && *wine != '\0') return PrefixAt(wine);
  if (const std::string home = HomeFolder(); !home.empty() && Exists(home + "/.wine/user.reg"))
    return PrefixAt(home + "/.wine");
  RegistryPrefix own{OwnHiveFolder(), true};
  // When the folder is unknown or cannot be created, the prefix is returned as is and nothing is
  // created.
  if (own.folder.empty() || !EnsureFolder(own.folder)) return own;
  for (const RegistryRootKey root : {RegistryRootKey::kCurrentUser, RegistryRootKey::kLocalMachine}) {
    const std::string file = own.FileOf(root);
    // Only missing files are written, so existing keys are never emptied; the result of the write
    // is not checked.
    if (!Exists(file)) WriteFileAtomically(file, "", nullptr, 0600);
  }
  return own;
}

}  // namespace Tarnwell
