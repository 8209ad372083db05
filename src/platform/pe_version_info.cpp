/*
 * Finds a PE file's RT_VERSION resource through PeImage, reads at most kMaxVersionDataBytes of it,
 * and parses the blocks. Each failure before the data is read leaves a default PeVersionInfo.
 * QueryVersionString then searches the parsed string tables, without regard to ASCII case.
 */
#include "platform/pe_version_info.h"

#include <algorithm>

#include "platform/ascii_text.h"
#include "platform/pe_image.h"

namespace Tarnwell {
namespace {

constexpr uint32_t kVersionResourceType = 16;  // RT_VERSION

}  // namespace

PeVersionInfo ReadPeVersionInfo(const ByteSource& bytes) {
  PeVersionInfo info;
  const auto image = PeImage::Open(bytes);
  if (!image) return info;
  const auto resource = image->FindFirstResource(kVersionResourceType);
  // A resource of size 0 is treated as absent: dataSize stays 0 and readFailed stays false.
  if (!resource || resource->size == 0) return info;
  info.dataSize = resource->size;
  // The whole resource must be in the file, though no more than a VS_VERSIONINFO can span is read.
  const auto offset = image->FileOffsetOf(resource->rva, resource->size);
  if (!offset || !bytes.Read(*offset, std::min(resource->size, kMaxVersionDataBytes), info.data)) {
    // dataSize keeps the resource size here, so callers can tell a version resource that was found
    // but could not be read apart from a file that has none.
    info.readFailed = true;
    // Clearing drops whatever a partial read left behind, so data is empty unless the read
    // succeeded.
    info.data.clear();
    return info;
  }
  info.blocks = ParseVersionData(info.data);
  return info;
}

PeVersionInfo ReadPeVersionInfo(const std::string& path) {
  const auto file = FileByteSource::Open(path);
  // A file that cannot be opened reports the same as one with no version resource.
  return file ? ReadPeVersionInfo(*file) : PeVersionInfo{};
}

std::optional<std::string> QueryVersionString(const PeVersionInfo& info, std::string_view languageKey,
                                              std::string_view name) {
  const auto& tables = info.blocks.stringTables;
  const auto table = std::find_if(tables.begin(), tables.end(), [&](const PeStringTable& t) {
    return EqualsIgnoringAsciiCase(t.languageKey, languageKey);
  });
  if (table == tables.end()) return std::nullopt;
  const auto string = std::find_if(table->strings.begin(), table->strings.end(), [&](const PeVersionString& s) {
    return EqualsIgnoringAsciiCase(s.name, name);
  });
  // A declared length of 0 counts as no value, whatever text the parsed value holds.
  if (string == table->strings.end() || string->valueLength == 0) return std::nullopt;
  return string->value;
}

}  // namespace Tarnwell
