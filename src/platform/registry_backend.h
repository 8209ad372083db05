#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Tarnwell {

// A registry of two roots, keys and typed values, read through the narrow calls a
// registry scan needs. Linux has none of its own: the back ends are the registry files
// of a Wine prefix, the program's own hive files, or memory (tests). Key paths below a
// root are subkey names joined by '\'; names, paths and string data are UTF-8 bytes.

enum class RegistryRootKey { kCurrentUser, kLocalMachine };

// Registry type numbers as stored with each value.
enum RegistryValueType : uint32_t {
  kRegNone = 0,
  kRegSz = 1,
  kRegExpandSz = 2,
  kRegBinary = 3,
  kRegDword = 4,
  kRegDwordBigEndian = 5,
  kRegLink = 6,
  kRegMultiSz = 7,
  kRegQword = 11,
};

// The longest subkey name a key can have, in bytes.
inline constexpr size_t kMaxRegistryKeyNameLength = 255;

using RegistryKeyHandle = uint64_t;

enum class RegistryEnumStatus {
  kOk,
  kNoMoreItems,  // the index is past the last item
  kError,        // this index could not be read (too small a buffer, a key deleted while open, ...)
};

struct RegistryKeyInfo {
  uint32_t longestValueNameLength = 0;  // bytes, without a terminating NUL
  uint32_t longestValueDataLength = 0;  // bytes
};

struct RegistryEnumValue {
  RegistryEnumStatus status = RegistryEnumStatus::kError;
  std::string name;  // empty for the key's default value
  uint32_t type = kRegNone;
  std::string data;  // the value's bytes as stored
};

struct RegistryEnumKey {
  RegistryEnumStatus status = RegistryEnumStatus::kError;
  std::string name;  // at most kMaxRegistryKeyNameLength bytes
};

class RegistryBackend {
 public:
  virtual ~RegistryBackend() = default;

  // Opens the key at subPath below root for reading ("" opens the root itself). Empty
  // when it does not exist or cannot be read. Every handle is closed with Close.
  virtual std::optional<RegistryKeyHandle> Open(RegistryRootKey root, const std::string& subPath) = 0;

  // The longest value name and data of the open key; zeros when it cannot tell.
  virtual RegistryKeyInfo QueryInfo(RegistryKeyHandle key) = 0;

  // Value number index of the open key (0, 1, ...). kError also when its name with a
  // terminating NUL needs more than nameCapacity bytes or its data more than dataCapacity.
  virtual RegistryEnumValue EnumValue(RegistryKeyHandle key, uint32_t index, uint32_t nameCapacity,
                                      uint32_t dataCapacity) = 0;

  // The name of subkey number index of the open key (0, 1, ...); kError for a name longer
  // than kMaxRegistryKeyNameLength.
  virtual RegistryEnumKey EnumKey(RegistryKeyHandle key, uint32_t index) = 0;

  virtual void Close(RegistryKeyHandle key) = 0;
};

// Closes an open key when it goes out of scope.
class OpenRegistryKey {
 public:
  OpenRegistryKey(RegistryBackend& backend, RegistryKeyHandle handle) : backend_(backend), handle_(handle) {}
  ~OpenRegistryKey() { backend_.Close(handle_); }
  OpenRegistryKey(const OpenRegistryKey&) = delete;
  OpenRegistryKey& operator=(const OpenRegistryKey&) = delete;

  RegistryKeyHandle Handle() const { return handle_; }

 private:
  RegistryBackend& backend_;
  RegistryKeyHandle handle_;
};

}  // namespace Tarnwell
