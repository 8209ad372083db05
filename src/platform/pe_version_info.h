#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_source.h"
#include "platform/version_data.h"

namespace Tarnwell {

// The most of a version resource that is read: a VS_VERSIONINFO block spans at most 64 KiB
// (its length is 16 bits), so bytes beyond it are never looked at.
constexpr uint32_t kMaxVersionDataBytes = 0xFFFF;

// A file's version resource as ReadPeVersionInfo found it: what the Windows Version API tells
// of it (the size of the version data, whether reading it failed, the blocks queried by path).
struct PeVersionInfo {
  // The size of the file's RT_VERSION resource in bytes; 0 when it has none (the file does not
  // open, is no PE image, has no resource directory or no version resource, or its resource
  // tree is malformed).
  uint32_t dataSize = 0;
  // The resource was found but its data could not be read: it lies outside the sections or
  // past the end of the file.
  bool readFailed = false;
  // The resource's bytes, at most kMaxVersionDataBytes of them; empty unless they were read.
  std::string data;
  // What the data holds (ParseVersionData).
  PeVersionData blocks;
};

// The version resource of the PE file (executable or DLL, PE32 or PE32+) at path: the
// resource tree's type 16 (RT_VERSION), its first name or id, its first language, then the
// data entry's bytes. Never throws and never reads outside the file; an ELF binary, an NE
// file or a script has no version data.
PeVersionInfo ReadPeVersionInfo(const std::string& path);

// The same for a file's bytes already in memory.
PeVersionInfo ReadPeVersionInfo(const ByteSource& bytes);

// The value at "\StringFileInfo\<languageKey>\<name>": the first string table whose key
// equals languageKey without regard to ASCII case, then its first string named name (also
// without regard to case, as the Version API matches every part of the path). nullopt when
// there is none or the string declares no value (length 0); else its text, which may be empty.
std::optional<std::string> QueryVersionString(const PeVersionInfo& info, std::string_view languageKey,
                                              std::string_view name);

}  // namespace Tarnwell
