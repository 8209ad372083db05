#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwell {

// The desktop's Secret Service through libsecret: items of the schema "org.tarnwell.Secret"
// with the attributes application = "Tarnwell" and name. Every call fails at once (no
// autolaunch of a bus) when the session has no D-Bus address.

// Stores bytes as the item of name in the default collection, replacing an earlier one.
bool StoreInSecretService(const std::string& name, std::string_view bytes, std::string* error);

// The item's bytes; empty when there is none or the service does not answer (*error says which).
std::optional<std::string> LookUpInSecretService(const std::string& name, std::string* error);

// Removes the item of name; true also when there was none or no session bus.
bool ClearFromSecretService(const std::string& name, std::string* error);

}  // namespace Tarnwell
