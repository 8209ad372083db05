/*
 * Loads the viewer's two images: both are decoded first, then both EXIF lists are read and each
 * image is turned upright, all inside one try block.
 */
#include "image_diff_viewer/model/image_pair_loading.h"

#include <exception>

#include "core/logger.h"
#include "engine/similarity/image_file_decoder.h"
#include "image_diff_viewer/model/exif_reader.h"
#include "image_diff_viewer/model/image_orientation.h"

namespace Tarnwell {
namespace {

bool LoadOne(const std::string& path, wxImage& image) {
  // A decode that reports success but yields an invalid image counts as a failure and logs the
  // same line.
  if (DecodeImageFile(path, image) == ImageDecodeOutcome::Decoded && image.IsOk()) return true;
  Logger::Instance().Error("Failed to load image: " + path);
  return false;
}

}  // namespace

std::optional<LoadedImagePair> LoadImagePair(const std::string& path1, const std::string& path2) {
  try {
    LoadedImagePair pair;
    // Short-circuit: when image 1 fails, image 2 is not decoded and only one error line is logged.
    if (!LoadOne(path1, pair.image1) || !LoadOne(path2, pair.image2)) return std::nullopt;
    pair.exif1 = ReadExifTags(path1);
    pair.exif2 = ReadExifTags(path2);
    pair.image1 = ApplyExifOrientation(pair.image1, path1);
    pair.image2 = ApplyExifOrientation(pair.image2, path2);
    return pair;
  } catch (const std::exception& error) {
    Logger::Instance().Error(std::string("Exception loading images: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace Tarnwell
