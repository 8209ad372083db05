#include "engine/similarity/image_header_size.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/byte_order.h"

namespace Tarnwell {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint64_t kMaxTiffDirectoryEntries = 65535;

// Reads exactly size bytes at offset; false when the file ends first or a read fails.
bool ReadAt(int fd, uint64_t offset, uint8_t* out, size_t size) {
  while (size > 0) {
    ssize_t got = ::pread(fd, out, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    size -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

uint32_t Clamp32(uint64_t value) {
  return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

// Reads a file forward from an offset through a buffer.
class ForwardReader {
 public:
  ForwardReader(int fd, uint64_t offset) : fd_(fd), offset_(offset) {}

  // The next byte; nothing at the end of the file.
  std::optional<uint8_t> Next() {
    if (next_ == end_ && !Fill()) return std::nullopt;
    return buffer_[next_++];
  }

  bool Read(uint8_t* out, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      std::optional<uint8_t> byte = Next();
      if (!byte) return false;
      out[i] = *byte;
    }
    return true;
  }

  // Passes over size bytes; a skip beyond the end shows in the next read.
  void Skip(uint64_t size) {
    const uint64_t buffered = end_ - next_;
    if (size <= buffered) {
      next_ += static_cast<size_t>(size);
      return;
    }
    offset_ += size - buffered;
    next_ = end_ = 0;
  }

 private:
  bool Fill() {
    ssize_t got;
    do got = ::pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(offset_));
    while (got < 0 && errno == EINTR);
    if (got <= 0) return false;
    offset_ += static_cast<uint64_t>(got);
    next_ = 0;
    end_ = static_cast<size_t>(got);
    return true;
  }

  int fd_;
  uint64_t offset_;  // of the byte after the buffered ones
  std::array<uint8_t, 16384> buffer_{};
  size_t next_ = 0;
  size_t end_ = 0;
};

// The IHDR chunk of a PNG stream at offset.
std::optional<ImageHeaderSize> PngSizeAt(int fd, uint64_t offset) {
  uint8_t header[24];
  if (!ReadAt(fd, offset, header, sizeof header) || std::memcmp(header, kPngSignature, 8) != 0 ||
      std::memcmp(header + 12, "IHDR", 4) != 0)
    return std::nullopt;
  return ImageHeaderSize{ImageHeaderFormat::Png, static_cast<uint32_t>(ReadUnsigned(header + 16, 4, true)),
                         static_cast<uint32_t>(ReadUnsigned(header + 20, 4, true))};
}

// A device-independent bitmap header at offset, read as wx reads it whatever its version:
// signed 32-bit width and height, an icon's height counting its mask too.
std::optional<ImageHeaderSize> DibSizeAt(int fd, uint64_t offset, ImageHeaderFormat format) {
  uint8_t header[12];
  if (!ReadAt(fd, offset, header, sizeof header)) return std::nullopt;
  int64_t width = static_cast<int32_t>(ReadUnsigned(header + 4, 4, false));
  int64_t height = static_cast<int32_t>(ReadUnsigned(header + 8, 4, false));
  if (format == ImageHeaderFormat::Ico) height /= 2;
  return ImageHeaderSize{format, static_cast<uint32_t>(std::abs(width)), static_cast<uint32_t>(std::abs(height))};
}

bool IsStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The first frame header, found by walking the segments as libjpeg does: bytes before a
// marker and repeated 0xFF bytes are passed over, and a scan or the end before any frame
// header means there is no image.
std::optional<ImageHeaderSize> JpegSize(int fd) {
  ForwardReader in(fd, 2);  // after the start-of-image marker
  for (;;) {
    std::optional<uint8_t> byte = in.Next();
    while (byte && *byte != 0xFF) byte = in.Next();
    while (byte && *byte == 0xFF) byte = in.Next();
    if (!byte) return std::nullopt;
    const uint8_t marker = *byte;
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no segment
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
    uint8_t length[2];
    if (!in.Read(length, sizeof length)) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      uint8_t frame[5];  // precision, height, width
      if (!in.Read(frame, sizeof frame)) return std::nullopt;
      return ImageHeaderSize{ImageHeaderFormat::Jpeg, static_cast<uint32_t>(ReadUnsigned(frame + 3, 2, true)),
                             static_cast<uint32_t>(ReadUnsigned(frame + 1, 2, true))};
    }
    const uint64_t size = ReadUnsigned(length, 2, true);
    if (size < 2) return std::nullopt;
    in.Skip(size - 2);
  }
}

// The width and length tags of the first directory (the largest value where a tag repeats).
std::optional<ImageHeaderSize> TiffSize(int fd, bool bigEndian) {
  uint8_t header[16];
  if (!ReadAt(fd, 0, header, 8)) return std::nullopt;
  const uint64_t version = ReadUnsigned(header + 2, 2, bigEndian);
  uint64_t directory = 0;
  size_t fieldSize = 0;  // of an entry's count and value fields, and of the entry count
  if (version == 42) {
    directory = ReadUnsigned(header + 4, 4, bigEndian);
    fieldSize = 4;
  } else if (version == 43) {  // BigTIFF: 8-byte offsets
    if (!ReadAt(fd, 0, header, 16) || ReadUnsigned(header + 4, 2, bigEndian) != 8) return std::nullopt;
    directory = ReadUnsigned(header + 8, 8, bigEndian);
    fieldSize = 8;
  } else {
    return std::nullopt;
  }
  const size_t countSize = fieldSize == 4 ? 2 : 8;
  uint8_t countBytes[8];
  if (!ReadAt(fd, directory, countBytes, countSize)) return std::nullopt;
  const uint64_t count = std::min(ReadUnsigned(countBytes, countSize, bigEndian), kMaxTiffDirectoryEntries);
  ForwardReader in(fd, directory + countSize);
  std::optional<uint64_t> width, height;
  for (uint64_t i = 0; i < count; ++i) {
    uint8_t entry[20];  // tag, type, count, value
    if (!in.Read(entry, 4 + 2 * fieldSize)) return std::nullopt;
    const uint64_t tag = ReadUnsigned(entry, 2, bigEndian);
    if (tag != 256 && tag != 257) continue;
    const uint8_t* value = entry + 4 + fieldSize;
    uint64_t number = 0;
    switch (ReadUnsigned(entry + 2, 2, bigEndian)) {
      case 1: number = value[0]; break;                                 // BYTE
      case 3: number = ReadUnsigned(value, 2, bigEndian); break;           // SHORT
      case 4: number = ReadUnsigned(value, 4, bigEndian); break;           // LONG
      case 16:                                                          // LONG8
        if (fieldSize != 8) return std::nullopt;
        number = ReadUnsigned(value, 8, bigEndian);
        break;
      default: return std::nullopt;
    }
    std::optional<uint64_t>& field = tag == 256 ? width : height;
    field = std::max(field.value_or(0), number);
  }
  if (!width || !height) return std::nullopt;
  return ImageHeaderSize{ImageHeaderFormat::Tiff, Clamp32(*width), Clamp32(*height)};
}

bool SkipSubBlocks(ForwardReader& in) {
  for (std::optional<uint8_t> size = in.Next(); size; size = in.Next()) {
    if (*size == 0) return true;
    in.Skip(*size);
  }
  return false;
}

// The first frame's descriptor, found by walking the blocks before it as wx's decoder does:
// a graphic control extension is a fixed 6 bytes, other extensions run to an empty
// sub-block, and any other byte is passed over.
std::optional<ImageHeaderSize> GifFirstFrameSize(int fd) {
  ForwardReader in(fd, 0);
  uint8_t screen[13];
  if (!in.Read(screen, sizeof screen)) return std::nullopt;
  if (screen[10] & 0x80) in.Skip(3u << ((screen[10] & 0x07) + 1));  // global colour table
  for (;;) {
    std::optional<uint8_t> type = in.Next();
    if (!type || *type == 0x3B) return std::nullopt;  // the end before any frame
    if (*type == 0x2C) {
      uint8_t frame[9];  // left, top, width, height, flags
      if (!in.Read(frame, sizeof frame)) return std::nullopt;
      return ImageHeaderSize{ImageHeaderFormat::Gif, static_cast<uint32_t>(ReadUnsigned(frame + 4, 2, false)),
                             static_cast<uint32_t>(ReadUnsigned(frame + 6, 2, false))};
    }
    if (*type != 0x21) continue;
    std::optional<uint8_t> label = in.Next();
    if (!label) return std::nullopt;
    if (*label == 0xF9) {
      in.Skip(6);
    } else if (!SkipSubBlocks(in)) {
      return std::nullopt;
    }
  }
}

// The largest image of an icon or cursor directory, each a PNG stream or a bitmap.
std::optional<ImageHeaderSize> IcoSize(int fd) {
  ForwardReader in(fd, 4);
  uint8_t count[2];
  if (!in.Read(count, sizeof count)) return std::nullopt;
  std::optional<ImageHeaderSize> largest;
  for (uint64_t i = ReadUnsigned(count, 2, false); i > 0; --i) {
    uint8_t entry[16];
    if (!in.Read(entry, sizeof entry)) return std::nullopt;
    const uint64_t offset = ReadUnsigned(entry + 12, 4, false);
    uint8_t signature[8];
    if (!ReadAt(fd, offset, signature, sizeof signature)) return std::nullopt;
    std::optional<ImageHeaderSize> image = std::memcmp(signature, kPngSignature, 8) == 0
                                               ? PngSizeAt(fd, offset)
                                               : DibSizeAt(fd, offset, ImageHeaderFormat::Ico);
    if (!image) return std::nullopt;
    if (!largest || image->Pixels() > largest->Pixels()) largest = image;
  }
  if (largest) largest->format = ImageHeaderFormat::Ico;
  return largest;
}

}  // namespace

std::optional<ImageHeaderSize> ReadImageHeaderSize(int fd) {
  uint8_t magic[4];
  if (!ReadAt(fd, 0, magic, sizeof magic)) return std::nullopt;
  if (magic[0] == 'B' && magic[1] == 'M') return DibSizeAt(fd, 14, ImageHeaderFormat::Bmp);
  if (std::memcmp(magic, kPngSignature, 4) == 0) return PngSizeAt(fd, 0);
  if (magic[0] == 0xFF && magic[1] == 0xD8) return JpegSize(fd);
  if ((magic[0] == 'I' && magic[1] == 'I') || (magic[0] == 'M' && magic[1] == 'M')) return TiffSize(fd, magic[0] == 'M');
  if (std::memcmp(magic, "GIF", 3) == 0) return GifFirstFrameSize(fd);
  if (magic[0] == 0 && magic[1] == 0 && (magic[2] == 1 || magic[2] == 2) && magic[3] == 0) return IcoSize(fd);
  return std::nullopt;
}

}  // namespace Tarnwell
