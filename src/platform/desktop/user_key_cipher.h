#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwell {

// AES-256-GCM under this user's data key: HKDF-SHA256 of the random 32-byte key file
// "secret_store.key" in LocalAppDataFolder() (made on first use, 0600 in a 0700 folder, read
// only when it is a private regular file of this user), salted with /etc/machine-id (else
// /var/lib/dbus/machine-id) and bound to context.

// nonce (12 bytes) + tag (16 bytes) + ciphertext of plain, authenticating header too; empty,
// with *error, when the key cannot be made or read.
std::optional<std::string> SealWithUserKey(std::string_view plain, std::string_view header, const std::string& context,
                                           std::string* error);

// The plain text of what SealWithUserKey gave for the same header and context; empty, with
// *error, when the key file is missing or another, or the sealed bytes were changed.
std::optional<std::string> OpenWithUserKey(std::string_view sealed, std::string_view header,
                                           const std::string& context, std::string* error);

}  // namespace Tarnwell
