#include "image_diff_viewer/model/exif_reader.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>

#include "image_diff_viewer/model/exif_tag_names.h"
#include "platform/byte_order.h"

namespace Tarnwell {
namespace {

constexpr uint16_t kTypeAscii = 2;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;
constexpr uint16_t kTypeRational = 5;
constexpr uint64_t kIfdEntrySize = 12;

// The bytes from the TIFF header to the end of the read window. Offsets are 64-bit, so an
// offset plus a count read from the file never wraps; a read that would leave the view
// gives 0 or nothing, though the reader checks every range before it reads.
class TiffView {
 public:
  TiffView(std::string_view bytes, bool littleEndian) : bytes_(bytes), littleEndian_(littleEndian) {}

  uint64_t Length() const { return bytes_.size(); }

  // True when count bytes from offset lie inside the view.
  bool Holds(uint64_t offset, uint64_t count) const { return offset <= Length() && count <= Length() - offset; }

  uint16_t U16(uint64_t offset) const { return static_cast<uint16_t>(Unsigned(offset, 2)); }
  uint32_t U32(uint64_t offset) const { return static_cast<uint32_t>(Unsigned(offset, 4)); }

  std::string_view Bytes(uint64_t offset, uint64_t count) const {
    return Holds(offset, count) ? bytes_.substr(offset, count) : std::string_view();
  }

 private:
  uint64_t Unsigned(uint64_t offset, uint64_t size) const {
    if (!Holds(offset, size)) return 0;
    return ReadUnsigned(reinterpret_cast<const uint8_t*>(bytes_.data()) + offset, size, !littleEndian_);
  }

  std::string_view bytes_;
  bool littleEndian_;
};

std::string FormatRational(uint32_t numerator, uint32_t denominator) {
  if (denominator == 0) return "0";
  if (numerator % denominator == 0) return std::to_string(numerator / denominator);
  char text[32];
  // to_chars is printf's "%.4g" without the locale's decimal point
  const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(numerator) / denominator,
                                 std::chars_format::general, 4);
  return std::string(text, end.ptr);
}

// The value text of the entry at e, before trimming; nothing when the entry is skipped.
std::optional<std::string> FormatEntryValue(const TiffView& view, uint64_t e) {
  const uint16_t type = view.U16(e + 2);
  const uint32_t count = view.U32(e + 4);
  const uint32_t field = view.U32(e + 8);
  switch (type) {
    case kTypeAscii: {
      if (count > 4 && !view.Holds(field, count)) return std::nullopt;
      const std::string_view text = count > 4 ? view.Bytes(field, count) : view.Bytes(e + 8, count);
      return std::string(text.substr(0, text.find('\0')));
    }
    case kTypeShort:
      if (count != 1) return std::nullopt;
      return std::to_string(view.U16(e + 8));
    case kTypeLong:
      if (count != 1 || field > view.Length()) return std::nullopt;
      return std::to_string(field);
    case kTypeRational:
      if (count < 1 || !view.Holds(field, 8)) return std::nullopt;
      return FormatRational(view.U32(field), view.U32(uint64_t{field} + 4));
    default: return std::nullopt;
  }
}

void TrimTrailingBlanksAndZeros(std::string& value) {
  const size_t keep = value.find_last_not_of(std::string_view(" \0", 2));
  value.erase(keep == std::string::npos ? 0 : keep + 1);
}

// Appends the entries of the IFD at offset; notes the Exif IFD pointer in exifIfdOffset.
void ReadIfdEntries(const TiffView& view, uint64_t offset, std::vector<ExifEntry>& results,
                    uint32_t& exifIfdOffset) {
  if (offset + 2 >= view.Length()) return;
  const uint16_t count = view.U16(offset);
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t e = offset + 2 + kIfdEntrySize * i;
    if (!view.Holds(e, kIfdEntrySize)) return;  // the rest of a cut-off IFD is dropped
    const uint16_t tag = view.U16(e);
    if (tag == kExifIfdPointerTag) {
      exifIfdOffset = view.U32(e + 8);
      continue;
    }
    std::optional<std::string> value = FormatEntryValue(view, e);
    if (!value) continue;
    TrimTrailingBlanksAndZeros(*value);
    if (value->empty()) continue;
    results.push_back(ExifEntry{ExifTagName(tag), std::move(*value)});
  }
}

// Where the TIFF header of the first "Exif" APP1 segment starts; nothing when the marker
// chain breaks or ends first. Fill bytes and markers without a length are not handled.
std::optional<size_t> FindTiffHeader(std::string_view bytes) {
  const size_t n = bytes.size();
  auto byteAt = [&](size_t at) { return static_cast<uint8_t>(bytes[at]); };
  if (n < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8) return std::nullopt;
  size_t p = 2;
  while (p + 4 < n) {
    if (byteAt(p) != 0xFF) return std::nullopt;
    const uint64_t length = ReadUnsigned(reinterpret_cast<const uint8_t*>(bytes.data()) + p + 2, 2, true);
    if (byteAt(p + 1) == 0xE1 && p + 10 < n && bytes.substr(p + 4, 6) == std::string_view("Exif\0\0", 6))
      return p + 10;
    if (length < 2) return std::nullopt;
    p += length + 2;
  }
  return std::nullopt;
}

}  // namespace

std::vector<ExifEntry> ParseExifTags(std::string_view bytes) {
  bytes = bytes.substr(0, kExifReadWindow);
  std::vector<ExifEntry> results;
  const std::optional<size_t> header = FindTiffHeader(bytes);
  if (!header || *header + 8 >= bytes.size()) return results;
  const std::string_view tiff = bytes.substr(*header);
  const TiffView view(tiff, tiff[0] == 'I' && tiff[1] == 'I');
  uint32_t exifIfdOffset = 0;
  ReadIfdEntries(view, view.U32(4), results, exifIfdOffset);
  // Only IFD0 and the Exif IFD are read, each once: a pointer back to either cannot loop.
  uint32_t nestedPointer = 0;
  if (exifIfdOffset != 0) ReadIfdEntries(view, exifIfdOffset, results, nestedPointer);
  return results;
}

std::vector<ExifEntry> ReadExifTags(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::string window(kExifReadWindow, '\0');
  file.read(window.data(), static_cast<std::streamsize>(window.size()));
  window.resize(static_cast<size_t>(file.gcount()));
  return ParseExifTags(window);
}

}  // namespace Tarnwell
