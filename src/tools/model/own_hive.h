#pragma once
#include <optional>
#include <string>

#include "platform/reg_file.h"
#include "platform/registry_prefix.h"
#include "tools/model/registry_snapshot.h"

namespace Tarnwell {

// The program's own hive files, backed up and restored in-process (no other program reads
// them). Each file is a REGEDIT5 ".reg" file of its root's keys, replaced atomically.

// Every key of root in file (missing ones above them are not added), by full path, each value
// with its bytes and display text; a later key line of the same path merges into the earlier.
RegistryKeyMap HiveKeys(const RegFile& file, RegistryRootKey root);

// Writes root's keys from the own hive file to path as a ".reg" file. 0 on success, 1 when
// the hive file cannot be read or path cannot be written.
int ExportOwnHive(const RegistryPrefix& prefix, RegistryRootKey root, const std::string& path);

// Merges the REGEDIT5 file at path into the own hive files: its values are set, "=-" values
// and "[-key]" trees deleted. 0 on success; 1, with the hive files untouched, when the file
// cannot be read, is not a REGEDIT5 file or names a root other than the two the hive holds.
int ImportIntoOwnHive(const RegistryPrefix& prefix, const std::string& path);

}  // namespace Tarnwell
