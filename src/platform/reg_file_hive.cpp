/*
 * Serves registry keys read from two registry files, one for the current user and one for the
 * machine, through an in-memory MemoryRegistry. ReloadIfChanged compares each file's existence,
 * size and modification time with those of the last load. When any of them differ, it builds a new
 * registry from both files. Open triggers this check, and the other calls go to the current
 * registry with handles that Open returned.
 */
#include "platform/reg_file_hive.h"

#include <sys/stat.h>

#include "platform/reg_file.h"

namespace Tarnwell {

bool RegFileHive::FileStamp::operator==(const FileStamp& other) const {
  return exists == other.exists && size == other.size && modified.tv_sec == other.modified.tv_sec &&
         modified.tv_nsec == other.modified.tv_nsec;
}

RegFileHive::FileStamp RegFileHive::StampOf(const std::string& path) {
  struct stat info {};
  // A file that cannot be stat'ed gets a stamp with exists false, so a vanished file differs from
  // a loaded one.
  if (::stat(path.c_str(), &info) != 0) return {};
  return FileStamp{true, info.st_size, info.st_mtim};
}

RegFileHive::RegFileHive(std::string userFile, std::string machineFile)
    : files_{std::move(userFile), std::move(machineFile)}, keys_(std::make_unique<MemoryRegistry>()) {}

RegFileHive::RegFileHive(const RegistryPrefix& prefix)
    : RegFileHive(prefix.FileOf(RegistryRootKey::kCurrentUser), prefix.FileOf(RegistryRootKey::kLocalMachine)) {}

void RegFileHive::ReloadIfChanged() {
  const std::array<FileStamp, 2> now{StampOf(files_[0]), StampOf(files_[1])};
  if (loaded_ && now == stamps_) return;
  auto keys = std::make_unique<MemoryRegistry>();
  for (const RegistryRootKey root : {RegistryRootKey::kCurrentUser, RegistryRootKey::kLocalMachine}) {
    const size_t index = static_cast<size_t>(root);
    rootHasKeys_[index] = false;
    RegFile file;
    // A missing or unreadable file leaves its root without keys; the other root still loads.
    if (!now[index].exists || !ReadRegFile(files_[index], file)) continue;
    for (const RegFileKey& key : file.keys) {
      // Keys and values marked for removal are skipped, so the loaded contents hold only what the
      // files set.
      if (key.remove) continue;
      const auto subPath = SubPathIn(file, key, root);
      if (!subPath) continue;
      keys->AddKey(root, *subPath);
      rootHasKeys_[index] = true;
      for (const RegFileValue& value : key.values)
        if (!value.remove) keys->SetValue(root, *subPath, value.name, value.type, value.data);
    }
  }
  keys_ = std::move(keys);
  stamps_ = now;
  loaded_ = true;
}

std::optional<RegistryKeyHandle> RegFileHive::Open(RegistryRootKey root, const std::string& subPath) {
  // Reloading replaces keys_, which issued every open handle, so it is done only while no handle
  // is open.
  if (keys_->OpenKeyCount() == 0) ReloadIfChanged();
  if (!rootHasKeys_[static_cast<size_t>(root)]) return std::nullopt;
  return keys_->Open(root, subPath);
}

RegistryKeyInfo RegFileHive::QueryInfo(RegistryKeyHandle key) { return keys_->QueryInfo(key); }

RegistryEnumValue RegFileHive::EnumValue(RegistryKeyHandle key, uint32_t index, uint32_t nameCapacity,
                                         uint32_t dataCapacity) {
  return keys_->EnumValue(key, index, nameCapacity, dataCapacity);
}

RegistryEnumKey RegFileHive::EnumKey(RegistryKeyHandle key, uint32_t index) { return keys_->EnumKey(key, index); }

void RegFileHive::Close(RegistryKeyHandle key) { keys_->Close(key); }

}  // namespace Tarnwell
