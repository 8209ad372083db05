/*
 * Turns a decoded image upright: the orientation number is taken from the file's EXIF entries and
 * mapped to one of wx's mirror and quarter-turn operations.
 */
#include "image_diff_viewer/model/image_orientation.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "image_diff_viewer/model/exif_reader.h"

namespace Tarnwell {

int ExifOrientationOf(const std::vector<ExifEntry>& entries) {
  for (const ExifEntry& entry : entries) {
    if (entry.name != "Orientation") continue;
    const char* text = entry.value.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // errno is cleared first so that ERANGE comes from this call; the int range check matters
    // where long is wider than int. The first Orientation entry decides, even when it does not
    // parse.
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 1;
    return static_cast<int>(value);
  }
  return 1;
}

wxImage OrientImage(const wxImage& image, int orientation) {
  wxImage result = image.Copy();
  switch (orientation) {
    case 2: return result.Mirror(true);
    case 3: return result.Rotate180();
    case 4: return result.Mirror(false);
    case 5: return result.Rotate90(true).Mirror(true);
    case 6: return result.Rotate90(true);
    case 7: return result.Rotate90(false).Mirror(true);
    case 8: return result.Rotate90(false);
    default: return result;
  }
}

wxImage ApplyExifOrientation(const wxImage& image, const std::string& path) {
  // The EXIF list is read from path here, independently of any list the caller already holds.
  return OrientImage(image, ExifOrientationOf(ReadExifTags(path)));
}

}  // namespace Tarnwell
