#pragma once
#include <wx/image.h>

#include <string>

namespace Tarnwell {

enum class ImageDecodeOutcome { Decoded, Refused, Failed };

// Decodes the image file at path into image, letting wx's handlers tell the format (the
// handlers must be registered). A small file can declare an image of gigabytes, so only
// formats whose size ReadImageHeaderSize reads are decoded, and only up to the setting
// "Similarity/MaxImagePixels" (kDefaultMaxImagePixels when missing or not positive); of a
// GIF only the first frame. Refused, after a WARNING line in the log, for any other file;
// Failed, with nothing logged, when the file does not open or decode. wx's own error
// messages are suppressed. The file is read through a descriptor of our own, so any bytes
// in the name work, and the header checked is the one of the file decoded.
ImageDecodeOutcome DecodeImageFile(const std::string& path, wxImage& image);

}  // namespace Tarnwell
