#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// The version words of a VS_FIXEDFILEINFO block; each holds two 16-bit parts, the more
// significant first (10.0.19041.1 is 0x000A0000 and 0x4A610001).
struct PeFixedFileInfo {
  uint32_t fileVersionMS = 0;
  uint32_t fileVersionLS = 0;
  uint32_t productVersionMS = 0;
  uint32_t productVersionLS = 0;
  bool operator==(const PeFixedFileInfo&) const = default;
};

// One String block of a string table.
struct PeVersionString {
  std::string name;          // the block's key, as UTF-8
  std::string value;         // its text up to the first NUL or the end of the block, as UTF-8
  uint16_t valueLength = 0;  // the length the block declares for its value; 0: it has none
};

// One StringTable block: the strings of one language and code page.
struct PeStringTable {
  std::string languageKey;  // as the file writes it, e.g. "040904b0"
  std::vector<PeVersionString> strings;
};

// What a VS_VERSIONINFO block holds.
struct PeVersionData {
  std::optional<PeFixedFileInfo> fixed;  // empty when the root block holds no VS_FIXEDFILEINFO
  std::vector<PeStringTable> stringTables;  // those of the first StringFileInfo block, in file order
};

// The blocks of the version data in data (the bytes of an RT_VERSION resource). Each block is
// read within its parent, so a length or a text never reaches past it; a block that does not
// fit ends its parent's list of children. A root block not named "VS_VERSION_INFO" holds
// nothing; the fixed information counts only with its signature 0xFEEF04BD. UTF-16LE texts
// become UTF-8, an unpaired surrogate U+FFFD.
PeVersionData ParseVersionData(std::string_view data);

}  // namespace Tarnwell
