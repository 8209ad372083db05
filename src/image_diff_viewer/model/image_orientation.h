#pragma once
#include <wx/image.h>

#include <string>
#include <vector>

#include "image_diff_viewer/model/exif_entry.h"

namespace Tarnwell {

// The EXIF orientation of entries: the first entry named exactly "Orientation", its value
// read as a decimal integer the way strtol reads it (leading blanks and a sign allowed, the
// digits up to the first other character); 1 when there is no such entry, no digits, or a
// value outside the int range.
int ExifOrientationOf(const std::vector<ExifEntry>& entries);

// A copy of image turned upright for the EXIF orientation value: 2 mirrored left to right,
// 3 turned by 180°, 4 mirrored top to bottom, 5 turned 90° clockwise and then mirrored left
// to right, 6 turned 90° clockwise, 7 turned 90° counter-clockwise and then mirrored left
// to right, 8 turned 90° counter-clockwise; any other value leaves it as it is.
wxImage OrientImage(const wxImage& image, int orientation);

// image turned upright by the orientation that the EXIF entries of the file at path give.
wxImage ApplyExifOrientation(const wxImage& image, const std::string& path);

}  // namespace Tarnwell
