#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwell {

// Where a protected secret lives.
enum class SecretBackEnd : char {
  // The desktop's Secret Service (the user's keyring, through libsecret): the secret is an item
  // with the attributes {application "Tarnwell", name}; the blob only names it.
  SecretService = 'S',
  // No Secret Service answers (headless sessions, CI): AES-256-GCM under a key derived with
  // HKDF-SHA256 from a random 32-byte key file of this user (0600, in LocalAppDataFolder(),
  // 0700) and /etc/machine-id. A blob copied to another home or machine does not open. It does
  // not protect against other processes of the same user.
  KeyFile = 'K',
};

// Protects small secrets (tokens) for the current user, so a file holding the blob reveals
// nothing. Blob layout: "TWLSEC1", the back end's letter, then for the Secret Service the item's
// name, for the key file a 12-byte nonce, the 16-byte GCM tag and the ciphertext.
class UserSecretStore {
 public:
  // name tells this secret apart from the program's others ("github_token", ...). The store
  // uses the Secret Service when the session has a bus and the service answers, else the key
  // file.
  explicit UserSecretStore(std::string name);
  // A store that uses backEnd only (tests; a Secret Service that does not answer fails).
  UserSecretStore(std::string name, SecretBackEnd backEnd);

  // The blob that stands for bytes; empty, with *error, when the secret cannot be protected.
  // A Secret Service item of the same name is replaced.
  std::optional<std::string> Protect(std::string_view bytes, std::string* error = nullptr) const;

  // The bytes a blob of this store's name stands for; empty, with *error, for a blob that is
  // malformed, tampered with, made under another key, or whose keyring item is gone.
  std::optional<std::string> Unprotect(std::string_view blob, std::string* error = nullptr) const;

  // Removes this name's keyring item, if any (the key file is shared and stays). False only
  // when the Secret Service refused the removal.
  bool Forget() const;

 private:
  std::string name_;
  std::optional<SecretBackEnd> backEnd_;  // empty: chosen per Protect
};

}  // namespace Tarnwell
