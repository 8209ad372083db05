/*
 * Recognises SSH host keys and records the trusted ones in the program's own known-hosts file, in
 * OpenSSH's line form. HostKeyOfBlob accepts a blob only when its leading length field names a key
 * type. CheckOwnKnownHosts matches the key against lines with the same host pattern and type.
 * TrustSftpHostKey appends the key's line, which the next check then reads as Trusted.
 */
#include "sources/sftp_known_hosts.h"

#include <sstream>

#include "core/base64.h"
#include "platform/atomic_file.h"
#include "platform/private_file_append.h"
#include "platform/sha256.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

std::string HostPattern(const std::string& host, int32_t port) {
  // Port 22 gives "host"; port 2222 gives "[host]:2222".
  return port == 22 ? host : "[" + host + "]:" + std::to_string(port);
}

std::string BytesOfHex(const std::string& hex) {
  std::string bytes;
  // Two hex digits make one byte; an odd last digit is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// The blob's first field: a 32-bit big-endian length and the key type's name.
std::string KeyTypeOfBlob(const std::string& blob) {
  if (blob.size() < 4) return {};
  const uint32_t length = (static_cast<uint32_t>(static_cast<unsigned char>(blob[0])) << 24) |
                          (static_cast<uint32_t>(static_cast<unsigned char>(blob[1])) << 16) |
                          (static_cast<uint32_t>(static_cast<unsigned char>(blob[2])) << 8) |
                          static_cast<uint32_t>(static_cast<unsigned char>(blob[3]));
  // Bytes 00 00 00 0b followed by "ssh-ed25519" give length 11 and that name. A length of 0, over
  // 64 or past the blob's end gives an empty type.
  if (length == 0 || length > 64 || blob.size() < 4 + length) return {};
  return blob.substr(4, length);
}

}  // namespace

std::string SftpHostKey::Fingerprint() const {
  // Base64 of the 32 digest bytes is 44 characters ending in one '='; stripping it leaves 43.
  std::string fingerprint = Base64Encode(BytesOfHex(Sha256Hex(blob)));
  while (!fingerprint.empty() && fingerprint.back() == '=') fingerprint.pop_back();
  return fingerprint;
}

std::string SftpHostKey::KnownHostsLine() const { return HostPattern(host, port) + " " + keyType + " " + Base64Encode(blob); }

std::optional<SftpHostKey> HostKeyOfBlob(const std::string& host, int32_t port, const std::string& blob) {
  std::string type = KeyTypeOfBlob(blob);
  if (type.empty()) return std::nullopt;
  return SftpHostKey{host, port, std::move(type), blob};
}

std::string TarnwellKnownHostsFile() {
  const std::string folder = LocalAppDataFolder();
  return folder.empty() ? std::string() : folder + "/known_hosts";
}

OwnHostKeyVerdict CheckOwnKnownHosts(const SftpHostKey& key, const std::string& file) {
  std::string content;
  if (file.empty() || !ReadWholeFileBytesNoFollow(file, content)) return OwnHostKeyVerdict::Unlisted;
  const std::string pattern = HostPattern(key.host, key.port);
  const std::string offered = Base64Encode(key.blob);
  OwnHostKeyVerdict verdict = OwnHostKeyVerdict::Unlisted;
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string host, type, blob;
    if (!(fields >> host >> type >> blob) || host != pattern || type != key.keyType) continue;
    if (blob == offered) return OwnHostKeyVerdict::Trusted;
    // Another key of the same type marks Changed, yet a later line with the offered key still
    // returns Trusted.
    verdict = OwnHostKeyVerdict::Changed;
  }
  return verdict;
}

bool TrustSftpHostKey(const SftpHostKey& key, std::string* error, const std::string& file) {
  return AppendToPrivateFile(file, key.KnownHostsLine(), "Tarnwell's known-hosts file", error);
}

}  // namespace Tarnwell
