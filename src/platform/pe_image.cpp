/*
 * Reads just enough of a PE image to find resources. Open validates the DOS and PE signatures,
 * reads the resource data directory's RVA from the optional header, and copies the section table.
 * FileOffsetOf maps an RVA range to a file offset through one section. ReadAtRva and ReadDirectory
 * build on it to walk the resource tree, which FindFirstResource descends type, name, language.
 * Every resource offset is taken relative to resourceRva, and each read goes back to the
 * ByteSource through the stored pointer.
 */
#include "platform/pe_image.h"

#include <algorithm>
#include <set>

#include "platform/byte_order.h"

namespace Tarnwell {
namespace {

constexpr size_t kDosHeaderSize = 64;
constexpr size_t kNewHeaderOffsetField = 0x3C;  // e_lfanew
constexpr size_t kCoffHeaderSize = 20;
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr size_t kResourceDirectoryIndex = 2;
constexpr size_t kSectionHeaderSize = 40;
constexpr size_t kResourceDirectorySize = 16;
constexpr size_t kResourceEntrySize = 8;
constexpr size_t kResourceDataEntrySize = 16;
constexpr uint32_t kHighBit = 0x80000000u;
// The resource tree has three levels: type, name, language.
constexpr int kResourceTreeLevels = 3;

uint32_t Le(const std::string& bytes, size_t at, size_t size) {
  return static_cast<uint32_t>(ReadUnsigned(reinterpret_cast<const uint8_t*>(bytes.data()) + at, size, false));
}
uint16_t Le16(const std::string& bytes, size_t at) { return static_cast<uint16_t>(Le(bytes, at, 2)); }
uint32_t Le32(const std::string& bytes, size_t at) { return Le(bytes, at, 4); }

}  // namespace

std::optional<PeImage> PeImage::Open(const ByteSource& bytes) {
  std::string header;
  if (!bytes.Read(0, kDosHeaderSize, header) || header.compare(0, 2, "MZ") != 0) return std::nullopt;
  // e_lfanew is the file offset of the "PE\0\0" signature; the COFF header follows it directly.
  const uint64_t peOffset = Le32(header, kNewHeaderOffsetField);
  if (!bytes.Read(peOffset, 4 + kCoffHeaderSize, header) || header.compare(0, 4, std::string("PE\0\0", 4)) != 0)
    return std::nullopt;
  // In the COFF header, NumberOfSections is at +2 and SizeOfOptionalHeader at +16, each shifted
  // here by the 4-byte signature.
  const uint16_t sectionCount = Le16(header, 4 + 2);
  const uint16_t optionalHeaderSize = Le16(header, 4 + 16);
  const uint64_t optionalHeaderOffset = peOffset + 4 + kCoffHeaderSize;

  std::string optional;
  if (!bytes.Read(optionalHeaderOffset, optionalHeaderSize, optional) || optional.size() < 2) return std::nullopt;
  size_t directoryCountField = 0;
  // The magic picks where NumberOfRvaAndSizes lies. PE32+ widens the image base and four stack and
  // heap fields to 64 bits, which moves it from 92 to 108.
  switch (Le16(optional, 0)) {
    case kPe32Magic: directoryCountField = 92; break;
    case kPe32PlusMagic: directoryCountField = 108; break;
    default: return std::nullopt;
  }
  PeImage image(bytes);
  // The data directories follow the count, 8 bytes (RVA, size) each; resource is entry 2. For PE32
  // that gives 92 + 4 + 16 = 112.
  const size_t resourceEntry = directoryCountField + 4 + 8 * kResourceDirectoryIndex;
  // When the optional header is too short or declares 2 or fewer directories, resourceRva stays 0
  // and the image has no resources.
  if (optional.size() >= resourceEntry + 8 && Le32(optional, directoryCountField) > kResourceDirectoryIndex)
    image.resourceRva = Le32(optional, resourceEntry);

  std::string table;
  if (!bytes.Read(optionalHeaderOffset + optionalHeaderSize, size_t{sectionCount} * kSectionHeaderSize, table))
    return std::nullopt;
  image.sections.reserve(sectionCount);
  for (size_t at = 0; at < table.size(); at += kSectionHeaderSize)
    image.sections.push_back({Le32(table, at + 12), Le32(table, at + 8), Le32(table, at + 16), Le32(table, at + 20)});
  return image;
}

std::optional<uint64_t> PeImage::FileOffsetOf(uint32_t rva, uint32_t length) const {
  const uint64_t begin = rva;
  const uint64_t end = begin + length;
  for (const Section& section : sections) {
    // Only the part of a section that the file holds and that is mapped counts.
    const uint64_t held = section.virtualSize == 0 ? section.rawSize : std::min(section.virtualSize, section.rawSize);
    const uint64_t start = section.virtualAddress;
    if (begin < start || begin >= start + held) continue;
    const uint64_t offset = section.rawOffset + (begin - start);
    // The range must end inside the same section and inside the file. With VA 0x2000, raw offset
    // 0x400 and 0x1000 held, rva 0x2010 length 16 gives 0x410, but rva 0x2FF8 length 16 fails.
    if (end > start + held || offset + length > bytes->Size()) return std::nullopt;
    return offset;
  }
  return std::nullopt;
}

bool PeImage::ReadAtRva(uint32_t rva, uint32_t length, std::string& out) const {
  const auto offset = FileOffsetOf(rva, length);
  return offset && bytes->Read(*offset, length, out);
}

std::optional<std::vector<PeImage::DirectoryEntry>> PeImage::ReadDirectory(uint32_t offset) const {
  const uint64_t rva = uint64_t{resourceRva} + offset;
  std::string header;
  // The check comes before the cast so that an offset near UINT32_MAX cannot wrap to a small RVA.
  if (rva > UINT32_MAX - kResourceDirectorySize || !ReadAtRva(static_cast<uint32_t>(rva), kResourceDirectorySize, header))
    return std::nullopt;
  // The named and id entry counts are 16 bits each, so count is at most 131070 and the table at
  // most about 1 MiB.
  const size_t count = size_t{Le16(header, 12)} + Le16(header, 14);
  const uint64_t entriesRva = rva + kResourceDirectorySize;
  std::string table;
  if (entriesRva + count * kResourceEntrySize > UINT32_MAX ||
      !ReadAtRva(static_cast<uint32_t>(entriesRva), static_cast<uint32_t>(count * kResourceEntrySize), table))
    return std::nullopt;
  std::vector<DirectoryEntry> entries(count);
  for (size_t i = 0; i < count; ++i) entries[i] = {Le32(table, i * kResourceEntrySize), Le32(table, i * kResourceEntrySize + 4)};
  return entries;
}

std::optional<PeResourceData> PeImage::FindFirstResource(uint32_t type) const {
  if (resourceRva == 0) return std::nullopt;
  std::set<uint32_t> visited;
  uint32_t directory = 0;
  for (int level = 0; level < kResourceTreeLevels; ++level) {
    // Since every level needs a new directory, an entry pointing back to a directory already
    // visited ends the walk instead of looping.
    if (!visited.insert(directory).second) return std::nullopt;
    const auto entries = ReadDirectory(directory);
    if (!entries || entries->empty()) return std::nullopt;
    auto entry = entries->begin();
    // Only the type level is searched for an id; the name and language levels take their first
    // entry.
    if (level == 0) {
      entry = std::find_if(entries->begin(), entries->end(), [type](const DirectoryEntry& e) { return e.name == type; });
      if (entry == entries->end()) return std::nullopt;
    }
    const bool isDirectory = (entry->target & kHighBit) != 0;
    // Levels 0 and 1 must lead to subdirectories and level 2 to a data entry; any other mix is
    // rejected.
    if (isDirectory != (level + 1 < kResourceTreeLevels)) return std::nullopt;
    // With the top bit cleared, target is an offset from the start of the resource tree, not an
    // RVA.
    directory = entry->target & ~kHighBit;
  }
  const uint64_t rva = uint64_t{resourceRva} + directory;
  std::string dataEntry;
  if (rva > UINT32_MAX || !ReadAtRva(static_cast<uint32_t>(rva), kResourceDataEntrySize, dataEntry)) return std::nullopt;
  // The data entry holds the data's RVA at +0 and its size at +4; its own offset is resolved like
  // a directory's.
  return PeResourceData{Le32(dataEntry, 0), Le32(dataEntry, 4)};
}

}  // namespace Tarnwell
