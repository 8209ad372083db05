#pragma once
#include <string>

#include "tools/model/registry_snapshot.h"

namespace Tarnwell {

// ".regsnapshot" files: the keys of a registry snapshot as text lines ended by "\n".
//   REGSNAPSHOT_V1
//   KEY<tab><full key path>
//   VALUE<tab><name><tab><type number><tab><display text>
// Each key line is followed by its value lines. A value whose name holds a tab, CR or LF,
// or whose text holds CR or LF, is written as a "VALUEX" line, and a key whose path holds
// CR or LF as a "KEYX" line with all its values as "VALUEX" lines; in those, '\', tab, CR
// and LF of names, paths and texts stand as "\\", "\t", "\r" and "\n". A reader that knows
// only the plain tags skips these lines. Labels, times, subkey lists and the values' raw
// bytes are not stored.

// Writes keys to path, replacing it atomically. False (logged) when it cannot be written.
bool SaveSnapshotFile(const RegistryKeyMap& keys, const std::string& path);

// Reads the file at path into keys: each key line sets the entry of its path afresh (an
// earlier entry of that path loses its values). Lines may end in "\r\n" and be of any
// length; empty lines, lines of other tags and value lines before the first key line are
// skipped. False, with keys untouched, when the file cannot be read, is empty, or its first
// line is not exactly "REGSNAPSHOT_V1"; true for a file of that line alone.
bool LoadSnapshotFile(const std::string& path, RegistryKeyMap& keys);

}  // namespace Tarnwell
