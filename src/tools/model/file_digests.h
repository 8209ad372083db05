#pragma once
#include <string>

namespace Tarnwell {

enum class DigestKind { Sha256, Md5 };

// What the checksum panel shows of one file: the digests in lower-case hex, or an error.
struct HashResult {
  std::string sha256;  // 64 hex digits, empty when not computed
  std::string md5;     // 32 hex digits, empty when not computed
  std::string error;   // empty, "SHA256 computation failed" or "MD5 computation failed"
};

// The digest of the file at path, read in 64 KiB blocks (OpenSSL EVP). output is replaced only
// when the whole file was read and hashed; false otherwise.
bool ComputeHash(const std::string& path, DigestKind kind, std::string& output);

// SHA-256, then MD5 (not attempted once SHA-256 failed) of the file at path.
HashResult ComputeFileDigests(const std::string& path);

}  // namespace Tarnwell
