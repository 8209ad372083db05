/*
 * Builds EXIF test data byte by byte. The chainable adders collect entries for IFD0 or the Exif
 * IFD. Tiff() then lays out the header, IFD0, the optional Exif IFD and the values too long to sit
 * inline, in the chosen byte order. JpegWithExif wraps that data in a minimal JPEG marker chain.
 * Offsets are computed from entry counts when Tiff() runs, so every entry must be added before
 * that call.
 */
#include "image_diff_viewer/model/exif_bytes.h"

#include "image_diff_viewer/model/exif_tag_names.h"

namespace Tarnwell::TestKit {

// An empty mark picks "II" or "MM" to match littleEndian. A non-empty one is written as given,
// even when it disagrees with the byte order actually used.
ExifBuilder::ExifBuilder(bool littleEndian, std::string byteOrderMark)
    : littleEndian_(littleEndian),
      byteOrderMark_(byteOrderMark.empty() ? (littleEndian ? "II" : "MM") : std::move(byteOrderMark)) {}

ExifBuilder& ExifBuilder::Add(Ifd ifd, uint16_t tag, uint16_t type, uint32_t count, const std::string& payload) {
  (ifd == kIfd0 ? ifd0_ : exifIfd_).push_back(Entry{tag, type, count, payload, false, 0});
  return *this;
}

// A rawField entry writes field verbatim and ignores any payload, so the offset need not point at
// real data.
ExifBuilder& ExifBuilder::AddField(Ifd ifd, uint16_t tag, uint16_t type, uint32_t count, uint32_t field) {
  (ifd == kIfd0 ? ifd0_ : exifIfd_).push_back(Entry{tag, type, count, "", true, field});
  return *this;
}

// Type 2 is ASCII, and the count is the whole string length, including any zeros the caller put
// in.
ExifBuilder& ExifBuilder::Ascii(Ifd ifd, uint16_t tag, const std::string& textWithZeros) {
  return Add(ifd, tag, 2, static_cast<uint32_t>(textWithZeros.size()), textWithZeros);
}
// Types 3, 4 and 5 are SHORT, LONG and RATIONAL. A rational's eight bytes always go out of line.
ExifBuilder& ExifBuilder::Short(Ifd ifd, uint16_t tag, uint16_t value) { return Add(ifd, tag, 3, 1, U16(value)); }
ExifBuilder& ExifBuilder::Long(Ifd ifd, uint16_t tag, uint32_t value) { return Add(ifd, tag, 4, 1, U32(value)); }
ExifBuilder& ExifBuilder::Rational(Ifd ifd, uint16_t tag, uint32_t numerator, uint32_t denominator) {
  return Add(ifd, tag, 5, 1, U32(numerator) + U32(denominator));
}

// Builds the big-endian bytes and reverses them for little-endian, so 0x0102 becomes 01 02 or 02
// 01.
std::string ExifBuilder::U16(uint16_t value) const {
  std::string bytes{static_cast<char>(value >> 8), static_cast<char>(value)};
  return littleEndian_ ? std::string(bytes.rbegin(), bytes.rend()) : bytes;
}

std::string ExifBuilder::U32(uint32_t value) const {
  std::string bytes{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                    static_cast<char>(value)};
  return littleEndian_ ? std::string(bytes.rbegin(), bytes.rend()) : bytes;
}

std::string ExifBuilder::WriteIfd(const std::vector<Entry>& entries, uint32_t dataOffset, std::string& data) const {
  std::string ifd = U16(static_cast<uint16_t>(entries.size()));
  for (const Entry& entry : entries) {
    ifd += U16(entry.tag) + U16(entry.type) + U32(entry.count);
    if (entry.rawField) {
      ifd += U32(entry.field);
    } else if (entry.payload.size() <= 4) {
      ifd += entry.payload + std::string(4 - entry.payload.size(), '\0');
    } else {
      // Longer payloads are appended to data, and the field holds their final offset: dataOffset
      // plus the bytes data already holds. The values therefore follow in the order they were
      // added.
      ifd += U32(dataOffset + static_cast<uint32_t>(data.size()));
      data += entry.payload;
    }
  }
  return ifd + U32(0);  // no next IFD
}

std::string ExifBuilder::Tiff() const {
  // An IFD is a 2-byte count, 12 bytes per entry and a 4-byte next-IFD offset.
  auto ifdSize = [](size_t entries) { return static_cast<uint32_t>(2 + 12 * entries + 4); };
  std::vector<Entry> ifd0 = ifd0_;
  // IFD0 starts at 8, and its size counts the Exif pointer entry appended next. For example, two
  // entries plus the pointer put the Exif IFD at 8 + 2 + 36 + 4 = 50.
  const uint32_t exifOffset = 8 + ifdSize(ifd0.size() + (exifIfd_.empty() ? 0 : 1));
  if (!exifIfd_.empty()) ifd0.push_back(Entry{kExifIfdPointerTag, 4, 1, "", true, exifOffset});
  const uint32_t dataOffset = exifOffset + (exifIfd_.empty() ? 0 : ifdSize(exifIfd_.size()));
  std::string data;
  // The header is the byte-order mark, the magic number 42 and IFD0's offset, 8.
  std::string tiff = byteOrderMark_ + U16(42) + U32(8);
  tiff += WriteIfd(ifd0, dataOffset, data);
  // Both IFDs append to the same data, so the Exif IFD's out-of-line values follow IFD0's.
  if (!exifIfd_.empty()) tiff += WriteIfd(exifIfd_, dataOffset, data);
  return tiff + data;
}

std::string Segment(uint8_t marker, const std::string& contents) {
  const size_t length = contents.size() + 2;
  // The length counts its own two bytes and is big-endian whatever the TIFF byte order is.
  return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length)} +
         contents;
}

std::string JpegWithExif(const std::string& tiff, const std::vector<std::pair<uint8_t, std::string>>& before) {
  std::string jpeg = "\xFF\xD8";
  for (const auto& [marker, contents] : before) jpeg += Segment(marker, contents);
  // APP1 (0xE1) carries the TIFF data after the six-byte "Exif\0\0" identifier, and the JPEG holds
  // no image data before its end marker.
  return jpeg + Segment(0xE1, std::string("Exif\0\0", 6) + tiff) + "\xFF\xD9";
}

}  // namespace Tarnwell::TestKit
