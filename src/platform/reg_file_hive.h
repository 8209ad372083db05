#pragma once
#include <sys/types.h>

#include <array>
#include <ctime>
#include <memory>
#include <string>

#include "platform/memory_registry.h"
#include "platform/registry_backend.h"
#include "platform/registry_prefix.h"

namespace Tarnwell {

// A read-only registry over registry text files (Wine's format or REGEDIT5, see reg_file.h):
// HKEY_CURRENT_USER from one file, HKEY_LOCAL_MACHINE from another. A root whose file is
// missing, cannot be read or holds no key cannot be opened, so a scan then yields no key of
// it. Subkeys and values enumerate in file order. Whenever a key is opened while none is
// open (the start of a scan), files that changed since they were read are read again.
class RegFileHive : public RegistryBackend {
 public:
  RegFileHive(std::string userFile, std::string machineFile);
  explicit RegFileHive(const RegistryPrefix& prefix);
  RegFileHive(const RegFileHive&) = delete;
  RegFileHive& operator=(const RegFileHive&) = delete;

  std::optional<RegistryKeyHandle> Open(RegistryRootKey root, const std::string& subPath) override;
  RegistryKeyInfo QueryInfo(RegistryKeyHandle key) override;
  RegistryEnumValue EnumValue(RegistryKeyHandle key, uint32_t index, uint32_t nameCapacity,
                              uint32_t dataCapacity) override;
  RegistryEnumKey EnumKey(RegistryKeyHandle key, uint32_t index) override;
  void Close(RegistryKeyHandle key) override;

 private:
  // What a file looked like when it was read: missing, or its size and modification time.
  struct FileStamp {
    bool exists = false;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& other) const;
  };
  static FileStamp StampOf(const std::string& path);
  void ReloadIfChanged();

  std::array<std::string, 2> files_;  // by RegistryRootKey
  std::array<FileStamp, 2> stamps_;
  std::array<bool, 2> rootHasKeys_{};
  bool loaded_ = false;
  std::unique_ptr<MemoryRegistry> keys_;  // replaced only while no key is open
};

}  // namespace Tarnwell
