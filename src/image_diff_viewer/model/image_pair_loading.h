#pragma once
#include <wx/image.h>

#include <optional>
#include <string>
#include <vector>

#include "image_diff_viewer/model/exif_entry.h"

namespace Tarnwell {

// The two images of the viewer, turned upright, with the EXIF entries of both files.
struct LoadedImagePair {
  wxImage image1;
  wxImage image2;
  std::vector<ExifEntry> exif1;
  std::vector<ExifEntry> exif2;
};

// Decodes both files with DecodeImageFile (so a file whose header size cannot be read, or
// that declares more pixels than "Similarity/MaxImagePixels", is refused like a broken one),
// applies each file's EXIF orientation and reads both EXIF lists (a file that is not a JPEG
// has none). Nothing when either image fails, after the ERROR line "Failed to load image: "
// and its path; nothing after "Exception loading images: " and the text when a standard
// exception ends the load. The image handlers must be registered.
std::optional<LoadedImagePair> LoadImagePair(const std::string& path1, const std::string& path2);

}  // namespace Tarnwell
