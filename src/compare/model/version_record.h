#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compare/model/property_table.h"

namespace Tarnwell {

// The string values asked of every file's version resource, in the order of their rows.
inline constexpr std::array<std::string_view, 10> VersionStringNames{
    "FileDescription", "ProductName",      "FileVersion",    "ProductVersion",  "CompanyName",
    "InternalName",    "OriginalFilename", "LegalCopyright", "LegalTrademarks", "Comments"};

// The language and code-page blocks tried, in this order; the first that gives any value is
// the only one read.
inline constexpr std::array<std::string_view, 4> VersionLanguageKeys{"040904B0", "040904E4", "000004B0", "000004E4"};

// The rows of the fixed file information.
inline constexpr std::string_view kFixedFileVersionKey = "FileVersion (fixed)";
inline constexpr std::string_view kFixedProductVersionKey = "ProductVersion (fixed)";

// The errors of a record.
inline constexpr std::string_view kNoVersionInformation = "No version information found";
inline constexpr std::string_view kVersionReadFailed = "Failed to read version information";

// What was read of one file's version resource.
struct VersionRecord {
  std::string path;      // as passed in
  std::string fileName;  // the path's last component
  bool loaded = false;   // the version data was read
  std::string error;     // empty, kNoVersionInformation or kVersionReadFailed
  PropertyFields fields;  // the "(fixed)" rows and the string values found
};

// The version resource of the file at path (platform/pe_version_info.h). A file without one
// (missing, unreadable, not a PE file) gets kNoVersionInformation, one whose data cannot be
// read kVersionReadFailed; neither is loaded and both have no fields. Otherwise: the two
// "(fixed)" rows when the data holds a VS_FIXEDFILEINFO, then the non-empty values of
// VersionStringNames from the first of VersionLanguageKeys that gives at least one. Never throws.
VersionRecord ReadVersionRecord(const std::string& path);

// A version held as two 32-bit words as "a.b.c.d" (each 16-bit part in decimal, no leading
// zeros): 0x000A0000, 0x4A610001 give "10.0.19041.1".
std::string FormatFixedVersion(uint32_t mostSignificant, uint32_t leastSignificant);

// The base rows of the version compare grid: the two "(fixed)" rows, then VersionStringNames.
std::vector<std::string> VersionGridBaseKeys();

}  // namespace Tarnwell
