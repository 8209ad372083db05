/*
 * Reads one file's version resource into a VersionRecord and supplies the formatting and row order
 * that the version compare grid uses. ReadVersionRecord gets the data from ReadPeVersionInfo. It
 * then fills fields from the fixed block and from the string table of the first language block
 * that gives a value.
 */
#include "compare/model/version_record.h"

#include <filesystem>

#include "platform/pe_version_info.h"

namespace Tarnwell {

VersionRecord ReadVersionRecord(const std::string& path) {
  VersionRecord record;
  record.path = path;
  record.fileName = std::filesystem::path(path).filename().string();

  const PeVersionInfo info = ReadPeVersionInfo(path);
  // An empty resource is tested before a failed read, so a file with no data reports
  // kNoVersionInformation even when the read also failed.
  if (info.dataSize == 0) {
    record.error = kNoVersionInformation;
    return record;
  }
  if (info.readFailed) {
    record.error = kVersionReadFailed;
    return record;
  }
  if (const auto& fixed = info.blocks.fixed) {
    record.fields.emplace(kFixedFileVersionKey, FormatFixedVersion(fixed->fileVersionMS, fixed->fileVersionLS));
    record.fields.emplace(kFixedProductVersionKey, FormatFixedVersion(fixed->productVersionMS, fixed->productVersionLS));
  }
  // Languages are tried in VersionLanguageKeys order, and the loop stops after the first one that
  // gave any non-empty value; later blocks are never merged in.
  for (std::string_view language : VersionLanguageKeys) {
    bool gaveValue = false;
    for (std::string_view name : VersionStringNames) {
      const auto value = QueryVersionString(info, language, name);
      if (value && !value->empty()) {
        record.fields.emplace(name, *value);
        gaveValue = true;
      }
    }
    if (gaveValue) break;
  }
  record.loaded = true;
  return record;
}

std::string FormatFixedVersion(uint32_t mostSignificant, uint32_t leastSignificant) {
  return std::to_string(mostSignificant >> 16) + "." + std::to_string(mostSignificant & 0xFFFF) + "." +
         std::to_string(leastSignificant >> 16) + "." + std::to_string(leastSignificant & 0xFFFF);
}

std::vector<std::string> VersionGridBaseKeys() {
  std::vector<std::string> keys{std::string(kFixedFileVersionKey), std::string(kFixedProductVersionKey)};
  keys.insert(keys.end(), VersionStringNames.begin(), VersionStringNames.end());
  return keys;
}

}  // namespace Tarnwell
