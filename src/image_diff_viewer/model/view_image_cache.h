#pragma once
#include <wx/image.h>

#include <deque>

namespace Tarnwell {

// Keeps the last rotated image, difference map and a few resampled pieces, so repaints that
// change nothing but the position (flicker ticks, drags, opacity in Overlay) do not resample
// or rotate again. Each entry is keyed on the image it came from (the same pixel buffer, not
// equal pixels) and on every parameter it depends on, and holds a reference to that image.
class ViewImageCache {
 public:
  // RotateImage(source, angle).
  wxImage Rotated(const wxImage& source, double angle);

  // BuildDifferenceMap(image1, image2, opacity).
  wxImage DifferenceMap(const wxImage& image1, const wxImage& image2, double opacity);

  // The part (x, y, width, height) of source resampled with the high-quality filter to
  // targetWidth × targetHeight; the part itself when the sizes are equal.
  wxImage Resampled(const wxImage& source, const wxRect& part, int targetWidth, int targetHeight);

 private:
  struct RotatedEntry {
    wxImage source;
    double angle = 0;
    wxImage result;
  };
  struct MapEntry {
    wxImage image1;
    wxImage image2;
    double opacity = 0;
    wxImage result;
  };
  struct ResampledEntry {
    wxImage source;
    wxRect part;
    wxSize target;
    wxImage result;
  };

  RotatedEntry rotated_;
  MapEntry map_;
  std::deque<ResampledEntry> resampled_;  // most recent first
};

}  // namespace Tarnwell
