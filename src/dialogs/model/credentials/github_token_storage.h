#pragma once
#include <string>

namespace Tarnwell {

// The stored GitHub token, in RoamingAppDataFolder() only (never the working folder): the
// protected file ".github_token" (a UserSecretStore blob, 0600 in a 0700 folder) and, read
// when that is absent, the plain token file "github_token.txt" (its first line), which the
// program never writes. Both are read only when they are private regular files of this user.
// Nothing here logs or throws.

std::string TokenFilePath();
std::string PlainTokenFilePath();

// True when the protected or the plain token file exists; false also when that cannot be told.
bool HasSavedToken();

// The protected token, unprotected ("" when that fails); else the plain file's text up to its
// first line feed; else "".
std::string LoadSavedToken();

// Protects the token and replaces the protected file with the blob; after that succeeded the
// plain file is removed. False when any step failed, and then the old files stay as they were.
bool SaveToken(const std::string& token);

// Removes both files and the token's keyring item; true when no token file remains.
bool DeleteSavedToken();

}  // namespace Tarnwell
