#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tarnwell::TestKit {

// PE files made by the MinGW tools (scripts/packages/version-res.txt) from VERSIONINFO
// scripts, for the version-resource reader and the version compare dialog.

enum class PeKind { Exe64, Exe32, Dll64 };

// One BLOCK of a StringFileInfo: its language and code-page key and its VALUE lines in order.
struct RcStringTable {
  std::string languageKey;
  std::vector<std::pair<std::string, std::string>> values;
};

// A VERSIONINFO script with id 1: FILEVERSION and PRODUCTVERSION as "a,b,c,d", the string
// tables in order and a VarFileInfo block; languageId, when not 0, is put in a LANGUAGE line.
// Values are UTF-8 and may not hold double quotes.
std::string VersionScript(const std::string& fileVersion, const std::string& productVersion,
                          const std::vector<RcStringTable>& tables, unsigned languageId = 0);

// dir/name built from script with windres (UTF-8 input) and ld, as kind says; its path.
// Fails the test (and returns the path anyway) when a tool fails.
std::string BuildPeFile(const std::string& dir, const std::string& name, const std::string& script,
                        PeKind kind = PeKind::Exe64);

// BuildPeFile of script (a lone VERSIONINFO), then cut 16 bytes into the version data, so
// that the resource data entry points past the end of the file.
std::string BuildPeFileCutInItsVersionData(const std::string& dir, const std::string& name, const std::string& script);

// The file offset of the .rsrc section of the PE file at path, as objdump reports it; 0 when
// it has none.
uint64_t ResourceSectionOffset(const std::string& path);

// Reads and overwrites little-endian fields of a file in place.
uint32_t ReadLe(const std::string& path, uint64_t offset, int bytes);
void WriteLe(const std::string& path, uint64_t offset, uint32_t value, int bytes);

}  // namespace Tarnwell::TestKit
