/*
 * Keeps the program's own registry hive files as REGEDIT5 ".reg" files, and backs them up and
 * merges into them in-process. HiveKeys replays a parsed file's key sections onto a path-keyed map
 * through ApplyKey and ApplyValue, which also carry out deletions. ExportOwnHive reads one root's
 * file this way and writes the map back out as a ".reg" file. ImportIntoOwnHive first checks the
 * roots of every imported key, then merges into each touched root's map in memory, and only then
 * writes the files.
 */
#include "tools/model/own_hive.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "platform/atomic_file.h"
#include "tools/model/registry_export.h"
#include "tools/model/registry_roots.h"
#include "tools/model/registry_value_format.h"

namespace Tarnwell {
namespace {

std::string FullPath(RegistryRootKey root, const std::string& subPath) {
  // The root's enum value indexes RegistryRoots(); an empty subPath names the root key itself.
  const std::string rootName(RegistryRoots()[static_cast<size_t>(root)].name);
  return subPath.empty() ? rootName : rootName + "\\" + subPath;
}

RegistryKeyEntry& KeyEntry(RegistryKeyMap& keys, const std::string& path) {
  // operator[] creates a missing key, so a section with no values still makes an entry; setting
  // path each time gives a new entry its path.
  RegistryKeyEntry& entry = keys[path];
  entry.path = path;
  return entry;
}

// Sets or removes one value of entry; a set value keeps the place of one of the same name.
void ApplyValue(RegistryKeyEntry& entry, const RegFileValue& value) {
  auto& values = entry.values;
  // Names are compared exactly, so values whose names differ only in case are kept apart.
  auto found = std::find_if(values.begin(), values.end(),
                            [&value](const RegistryValueEntry& existing) { return existing.name == value.name; });
  if (value.remove) {
    if (found != values.end()) values.erase(found);
    return;
  }
  RegistryValueEntry made{value.name, value.type, FormatValue(value.type, value.data), value.data};
  // A new name goes to the end; an existing one is replaced where it stands, so the key's value
  // order is kept.
  if (found == values.end()) values.push_back(std::move(made));
  else *found = std::move(made);
}

// Removes path and every key below it.
void RemoveTree(RegistryKeyMap& keys, const std::string& path) {
  keys.erase(path);
  // The appended separator keeps siblings that only share a prefix: removing "A\B" leaves "A\BC".
  // In the ordered map, the keys below form one run starting at lower_bound.
  const std::string below = path + "\\";
  for (auto it = keys.lower_bound(below); it != keys.end() && it->first.compare(0, below.size(), below) == 0;)
    it = keys.erase(it);
}

// Applies key of file onto keys when it belongs to root.
void ApplyKey(RegistryKeyMap& keys, const RegFile& file, const RegFileKey& key, RegistryRootKey root) {
  const auto subPath = SubPathIn(file, key, root);
  // Keys of another root give no sub-path and are skipped.
  if (!subPath) return;
  const std::string path = FullPath(root, *subPath);
  if (key.remove) {
    // A "[-key]" section removes the whole subtree, and its values are not applied.
    RemoveTree(keys, path);
    return;
  }
  RegistryKeyEntry& entry = KeyEntry(keys, path);
  for (const RegFileValue& value : key.values) ApplyValue(entry, value);
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// The own hive file of root; a missing file is an empty hive.
bool ReadHiveFile(const RegistryPrefix& prefix, RegistryRootKey root, RegFile& file) {
  const std::string path = prefix.FileOf(root);
  // An empty path from FileOf counts as a read failure.
  if (path.empty()) return false;
  if (!Exists(path)) {
    // A missing file reads as an empty hive, not as an error, so a first import can create it.
    file = RegFile{};
    return true;
  }
  return ReadRegFile(path, file);
}

}  // namespace

RegistryKeyMap HiveKeys(const RegFile& file, RegistryRootKey root) {
  RegistryKeyMap keys;
  for (const RegFileKey& key : file.keys) ApplyKey(keys, file, key, root);
  return keys;
}

int ExportOwnHive(const RegistryPrefix& prefix, RegistryRootKey root, const std::string& path) {
  RegFile file;
  if (!ReadHiveFile(prefix, root, file)) return 1;
  return WriteFileAtomically(path, SnapshotAsRegFile(HiveKeys(file, root))) ? 0 : 1;
}

int ImportIntoOwnHive(const RegistryPrefix& prefix, const std::string& path) {
  if (prefix.folder.empty()) return 1;
  RegFile import;
  // Only REGEDIT5 imports are accepted; other syntaxes fail before any hive file is read.
  if (!ReadRegFile(path, import) || import.syntax != RegFileSyntax::kRegedit5) return 1;
  std::array<bool, 2> touched{};
  // Every key must split into one of the two roots before anything is read or written, so one
  // foreign root rejects the whole import; touched records which roots need rewriting.
  for (const RegFileKey& key : import.keys) {
    const auto split = SplitRegistryRoot(key.path);
    if (!split) return 1;
    touched[static_cast<size_t>(split->first)] = true;
  }
  std::array<RegistryKeyMap, 2> merged;
  for (const RegistryRootKey root : {RegistryRootKey::kCurrentUser, RegistryRootKey::kLocalMachine}) {
    const size_t index = static_cast<size_t>(root);
    if (!touched[index]) continue;
    RegFile hive;
    if (!ReadHiveFile(prefix, root, hive)) return 1;
    merged[index] = HiveKeys(hive, root);
    // All import keys are replayed onto each touched root in file order, with ApplyKey skipping
    // the other root's keys, so a later section overrides an earlier one.
    for (const RegFileKey& key : import.keys) ApplyKey(merged[index], import, key, root);
  }
  for (const RegistryRootKey root : {RegistryRootKey::kCurrentUser, RegistryRootKey::kLocalMachine}) {
    const size_t index = static_cast<size_t>(root);
    // Files are written only after both merges succeeded, each one atomically and with mode 0600.
    if (touched[index] && !WriteFileAtomically(prefix.FileOf(root), SnapshotAsRegFile(merged[index]), nullptr, 0600))
      return 1;
  }
  return 0;
}

}  // namespace Tarnwell
