#pragma once
#include <string>

namespace Tarnwell {

// Per-user folders of the program. Each is empty when it cannot be determined;
// there is never a machine-wide or working-directory fallback.

// $XDG_CONFIG_HOME/Tarnwell, default ~/.config/Tarnwell (settings, profiles, bookmarks, snapshots).
std::string RoamingAppDataFolder();

// $XDG_DATA_HOME/Tarnwell, default ~/.local/share/Tarnwell (history, shared state).
std::string LocalAppDataFolder();

// $XDG_CACHE_HOME/Tarnwell, default ~/.cache/Tarnwell (copies that can be fetched again).
std::string CacheAppFolder();

// The per-user runtime folder for sockets: $XDG_RUNTIME_DIR/Tarnwell, else $TMPDIR/tarnwell-<uid>
// (or /tmp/tarnwell-<uid>). It is created with mode 0700 and accepted only when it is a real
// directory owned by this user with mode 0700. Empty when no such folder can be had.
std::string RuntimeFolder();

// The user's XDG configuration home: $XDG_CONFIG_HOME, default ~/.config (systemd user units).
std::string ConfigHomeFolder();

// The user's XDG data home: $XDG_DATA_HOME, default ~/.local/share (desktop entries, file
// manager actions).
std::string DataHomeFolder();

// The user's home folder ($HOME, else the password database), empty when unknown.
std::string HomeFolder();

// Creates path and its missing parents (new folders get mode 0700). True when path is a directory afterwards.
bool EnsureFolder(const std::string& path);

}  // namespace Tarnwell
