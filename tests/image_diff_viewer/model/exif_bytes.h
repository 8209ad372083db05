#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell::TestKit {

// Builds the TIFF data of an EXIF segment: IFD0 at offset 8, the Exif IFD after it (with
// IFD0's pointer to it added last when it has entries), then every value longer than four
// bytes, in the order the entries were added.
class ExifBuilder {
 public:
  enum Ifd { kIfd0, kExifIfd };

  explicit ExifBuilder(bool littleEndian, std::string byteOrderMark = "");

  // An entry whose value bytes are payload (placed inline up to four bytes, else after the IFDs).
  ExifBuilder& Add(Ifd ifd, uint16_t tag, uint16_t type, uint32_t count, const std::string& payload);
  // An entry whose value-or-offset field is field itself (for offsets that point anywhere).
  ExifBuilder& AddField(Ifd ifd, uint16_t tag, uint16_t type, uint32_t count, uint32_t field);

  ExifBuilder& Ascii(Ifd ifd, uint16_t tag, const std::string& textWithZeros);
  ExifBuilder& Short(Ifd ifd, uint16_t tag, uint16_t value);
  ExifBuilder& Long(Ifd ifd, uint16_t tag, uint32_t value);
  ExifBuilder& Rational(Ifd ifd, uint16_t tag, uint32_t numerator, uint32_t denominator);

  std::string U16(uint16_t value) const;
  std::string U32(uint32_t value) const;

  // The TIFF bytes: header, IFDs, values.
  std::string Tiff() const;

 private:
  struct Entry {
    uint16_t tag, type;
    uint32_t count;
    std::string payload;
    bool rawField;
    uint32_t field;
  };

  std::string WriteIfd(const std::vector<Entry>& entries, uint32_t dataOffset, std::string& data) const;

  bool littleEndian_;
  std::string byteOrderMark_;
  std::vector<Entry> ifd0_, exifIfd_;
};

// A JPEG start, the given segments (each marker byte + contents, lengths added), an APP1
// "Exif" segment holding tiff, and an end marker.
std::string JpegWithExif(const std::string& tiff, const std::vector<std::pair<uint8_t, std::string>>& before = {});

// One marker segment: FF, marker, the 16-bit big-endian length (contents + 2), contents.
std::string Segment(uint8_t marker, const std::string& contents);

}  // namespace Tarnwell::TestKit
