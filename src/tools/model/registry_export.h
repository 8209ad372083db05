#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/model/registry_diff.h"
#include "tools/model/registry_snapshot.h"

namespace Tarnwell {

// The name the change exports write for a kind: "Key Added" ... "Value Modified", else "Unknown".
std::string DiffKindName(RegistryDiffKind kind);

// Appends extension to path unless path already ends with exactly it (letter case counts).
void EnsureExtension(std::string& path, std::string_view extension);

// Whether text may stand between double quotes on a command line: not empty, no double
// quote, no control byte (below 32 or 127); bytes from 128 up are allowed.
bool IsSafeCommandArgument(std::string_view text);

// A snapshot as a REGEDIT5 ".reg" file: every key in key order, each value from its raw
// bytes (string, dword:, hex(b):, hex:, hex(2): and hex(7): as UTF-16LE, hex(N):; a string
// holding a line break as hex(1): UTF-16LE); a value known only by its text (loaded from a
// file) is written as a string when it is REG_SZ, else as a comment line.
// Lines end with CR LF.
std::string SnapshotAsRegFile(const RegistryKeyMap& keys);

// The change list as CSV ("Change Type,Key Path,Value Name,Before,After"), CR LF lines.
std::string ChangesAsCsv(const std::vector<RegistryDiff>& changes);
// The change list as the text report "Registry Changes Report", CR LF lines.
std::string ChangesAsTextReport(const std::vector<RegistryDiff>& changes);
// The change list as a ".reg" file that applies the added and changed values; deleted keys
// are comments, deleted values "=-" lines. Values are written as SnapshotAsRegFile writes
// them, looked up in after (the snapshot the changes lead to).
std::string ChangesAsRegFile(const std::vector<RegistryDiff>& changes, const RegistryKeyMap& after);

}  // namespace Tarnwell
