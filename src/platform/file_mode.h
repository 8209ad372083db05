#pragma once
#include <sys/types.h>

#include <string>

namespace Tarnwell {

// Sets the mode of the file or folder at path through a descriptor opened without following a
// symbolic link there (fchmod), so that a link planted at path never passes the change on to
// its target. False, with errno set (ELOOP for a link), when path cannot be opened or its mode
// cannot be set.
bool SetModeNoFollow(const std::string& path, mode_t mode);

// EnsureFolder(path), then its mode set to 0700 as SetModeNoFollow does (a folder only). False
// when either fails.
bool EnsurePrivateFolder(const std::string& path);

}  // namespace Tarnwell
