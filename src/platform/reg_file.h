#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry_backend.h"

namespace Tarnwell {

// Registry text files: Wine's registry files ("WINE REGISTRY Version 2", key paths relative
// to the file's root, "\\"-escaped, a time after each key) and REGEDIT5 exports ("Windows
// Registry Editor Version 5.00", UTF-16LE with a byte-order mark or UTF-8, full key paths
// from the root's name). Both share one value syntax: "name"= or @=, then "text",
// str(N):"text", dword:, hex: or hex(N):, with "\" continuing a line. Texts come out as UTF-8.

enum class RegFileSyntax { kNone, kWine, kRegedit5 };

// Limits for outside input: a longer file is refused; a deeper key or a larger value is
// skipped like a malformed line.
inline constexpr size_t kMaxRegFileBytes = size_t{256} << 20;
inline constexpr size_t kMaxRegFileKeyDepth = 512;
inline constexpr size_t kMaxRegFileValueBytes = size_t{16} << 20;

struct RegFileValue {
  std::string name;  // empty for the default value (@)
  uint32_t type = kRegNone;
  // The value's bytes: string types (1, 2, 7) as UTF-8 with their terminating NUL, a dword
  // as four bytes little-endian, every other type as written.
  std::string data;
  bool remove = false;  // "name"=- : the value is to be deleted
};

struct RegFileKey {
  std::string path;  // as the file names it: relative (Wine) or from the root's name (REGEDIT5)
  bool remove = false;  // [-path] : the key and everything below it are to be deleted
  std::vector<RegFileValue> values;  // in file order
};

struct RegFile {
  RegFileSyntax syntax = RegFileSyntax::kNone;  // kNone: the bytes held only blank lines
  std::vector<RegFileKey> keys;                 // in file order; a path may come more than once
};

// Parses the bytes of a registry file; lines that cannot be read are skipped. False (with
// *error) when the first line that is not blank is neither header or bytes exceed the limit.
bool ParseRegFile(std::string_view bytes, RegFile& file, std::string* error = nullptr);

// Reads and parses the file at path. False (with *error) when it cannot be read, is larger
// than kMaxRegFileBytes or ParseRegFile refuses it.
bool ReadRegFile(const std::string& path, RegFile& file, std::string* error = nullptr);

// The root a full key path starts with ("HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE", in any
// letter case) and the path below it ("" for the root itself); empty for any other root.
std::optional<std::pair<RegistryRootKey, std::string>> SplitRegistryRoot(std::string_view fullPath);

// The path of key below root when the file holds root's keys: a Wine file's paths are
// relative to its root already; a REGEDIT5 path counts only when it starts with root's name.
std::optional<std::string> SubPathIn(const RegFile& file, const RegFileKey& key, RegistryRootKey root);

}  // namespace Tarnwell
