#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Tarnwell {

// A host key an SFTP server offered.
struct SftpHostKey {
  std::string host;
  int32_t port = 22;
  std::string keyType;    // the key blob's own name, e.g. "ssh-ed25519"
  std::string blob;     // the key as the server sent it

  // The SHA-256 of the key blob in base64 without padding, as ssh-keygen -l shows it after "SHA256:".
  std::string Fingerprint() const;
  // "host type key", the host as "[host]:port" for a port other than 22 (OpenSSH's form).
  std::string KnownHostsLine() const;
};

// The key of a raw key blob offered by host:port; nothing when the blob names no key type.
std::optional<SftpHostKey> HostKeyOfBlob(const std::string& host, int32_t port, const std::string& blob);

// Tarnwell's own known-hosts file, holding the keys the user chose to trust:
// $XDG_DATA_HOME/Tarnwell/known_hosts; empty when that folder cannot be determined.
std::string TarnwellKnownHostsFile();

// What Tarnwell's own known-hosts file says of a key.
enum class OwnHostKeyVerdict { Unlisted, Trusted, Changed };

// Trusted when the file lists this key for its host and port, Changed when it lists another
// key of the same type for them, else Unlisted (also when the file cannot be read).
OwnHostKeyVerdict CheckOwnKnownHosts(const SftpHostKey& key, const std::string& file = TarnwellKnownHostsFile());

// Adds key to Tarnwell's own known-hosts file (the file replaced atomically, mode 0600).
// False, with *error, when it cannot be written; the file is then as it was.
bool TrustSftpHostKey(const SftpHostKey& key, std::string* error = nullptr,
                      const std::string& file = TarnwellKnownHostsFile());

}  // namespace Tarnwell
