#pragma once
#include <cstdint>
#include <optional>

namespace Tarnwell {

// The image formats whose size ReadImageHeaderSize reads.
enum class ImageHeaderFormat { Bmp, Png, Jpeg, Tiff, Gif, Ico };

// The size an image file declares before any pixel data.
struct ImageHeaderSize {
  ImageHeaderFormat format = ImageHeaderFormat::Png;
  uint32_t width = 0;
  uint32_t height = 0;

  uint64_t Pixels() const { return static_cast<uint64_t>(width) * height; }
};

// Reads the size of the image file open at fd from its header, without decoding it, and
// with pread only (the file position stays where it is). The format is told by the first
// bytes, as wxWidgets' handlers tell it: BMP, PNG, JPEG (the first frame header), TIFF and
// BigTIFF (the first directory), GIF (the first frame: LoadGreyImage decodes no other) and
// ICO/CUR (the largest of the images it holds). Nothing for any other format, or when the
// header is cut short or malformed.
std::optional<ImageHeaderSize> ReadImageHeaderSize(int fd);

}  // namespace Tarnwell
