#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_source.h"

namespace Tarnwell {

// Where a PE file keeps the data of one resource, as its resource data entry gives it.
struct PeResourceData {
  uint32_t rva = 0;   // relative virtual address of the first byte
  uint32_t size = 0;  // in bytes
};

// The headers of a PE/COFF image (PE32 or PE32+) read from outside bytes: the DOS header and
// its e_lfanew, the "PE\0\0" signature, the COFF header, the optional header's resource data
// directory and the section table. Every offset, size and count is checked against the bytes
// before use; nothing is read outside them.
class PeImage {
 public:
  // The image in bytes, which must outlive it; nullopt when the bytes are no PE image (an
  // ELF or NE file, a script, a cut-off header, an unknown optional-header magic).
  static std::optional<PeImage> Open(const ByteSource& bytes);

  // The data entry of the first resource of type: the resource tree's entry with that id,
  // then the first name or id below it, then the first language below that. nullopt when the
  // image has no resource directory or no such resource, or when the tree is malformed: an
  // entry of the wrong kind for its level, a directory outside the image's sections, or a
  // directory met twice (a loop).
  std::optional<PeResourceData> FindFirstResource(uint32_t type) const;

  // The file offset of the length bytes at rva, when they lie wholly inside the file data of
  // one section and the file holds them; nullopt otherwise.
  std::optional<uint64_t> FileOffsetOf(uint32_t rva, uint32_t length) const;

 private:
  struct Section {
    uint32_t virtualAddress = 0;
    uint32_t virtualSize = 0;
    uint32_t rawSize = 0;
    uint32_t rawOffset = 0;
  };
  struct DirectoryEntry {
    uint32_t name = 0;    // an id, or with the top bit set the offset of a name string
    uint32_t target = 0;  // with the top bit set a subdirectory's offset, else a data entry's
  };

  explicit PeImage(const ByteSource& bytes) : bytes(&bytes) {}
  // Replaces out with the length bytes at rva; false when FileOffsetOf finds no place for them.
  bool ReadAtRva(uint32_t rva, uint32_t length, std::string& out) const;
  // The entries of the resource directory at offset from the start of the resource tree.
  std::optional<std::vector<DirectoryEntry>> ReadDirectory(uint32_t offset) const;

  const ByteSource* bytes;
  uint32_t resourceRva = 0;  // 0: the image has no resources
  std::vector<Section> sections;
};

}  // namespace Tarnwell
