/*
 * Maps an EXIF tag number to a display name by a linear scan of a fixed table, falling back to the
 * tag written in hexadecimal.
 */
#include "image_diff_viewer/model/exif_tag_names.h"

#include <cstdio>

namespace Tarnwell {
namespace {

struct ExifTagNameRow {
  uint16_t tag;
  const char* name;
};

// The array is constant, so lookup needs no setup; if a tag appeared twice, the earlier row would
// win because the scan returns on the first match.
constexpr ExifTagNameRow kExifTagNames[] = {
    {0x010F, "Make"},
    {0x0110, "Model"},
    {0x0112, "Orientation"},
    {0x011A, "XResolution"},
    {0x011B, "YResolution"},
    {0x0132, "DateTime"},
    {0x013B, "Artist"},
    {kExifIfdPointerTag, "ExifIFD"},
    {0x8825, "GPSIFD"},
    {0x829A, "ExposureTime"},
    {0x829D, "FNumber"},
    {0x8827, "ISOSpeedRatings"},
    {0x9003, "DateTimeOriginal"},
    {0x9004, "DateTimeDigitized"},
    {0x9201, "ShutterSpeedValue"},
    {0x9202, "ApertureValue"},
    {0x9205, "MaxApertureValue"},
    {0x9206, "SubjectDistance"},
    {0x9207, "MeteringMode"},
    {0x9208, "LightSource"},
    {0x9209, "Flash"},
    {0x920A, "FocalLength"},
    {0xA002, "PixelXDimension"},
    {0xA003, "PixelYDimension"},
    {0xA405, "FocalLengthIn35mmFilm"},
    {0xA406, "SceneCaptureType"},
    {0xA434, "LensModel"},
};

}  // namespace

std::string ExifTagName(uint16_t tag) {
  for (const ExifTagNameRow& row : kExifTagNames)
    if (row.tag == tag) return row.name;
  char text[8];
  // Six characters plus the terminating zero fit in 8 bytes; tag 0x00AB gives "0x00AB".
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(tag));
  return text;
}

}  // namespace Tarnwell
