/*
 * Builds and reads the pictures that the viewer model tests compare. SmoothPicture fills a buffer
 * with smooth sine and cosine colour fields, and Moved pastes a picture at an offset on a black
 * canvas of the same size. LoadPicture and SavePicture register the image handlers before each
 * call, so tests can use them in any order. MeanAbsoluteDifference averages per-channel byte
 * differences between two equal-sized rectangles, which the tests use to judge how well two
 * pictures line up.
 */
#include "image_diff_viewer/model/test_pictures.h"

#include <cmath>
#include <cstdlib>

#include "engine/similarity/grey_image.h"

namespace Tarnwell::TestKit {

wxImage SmoothPicture(int32_t width, int32_t height) {
  // false skips clearing the buffer, because the loop writes every byte.
  wxImage picture(width, height, false);
  // GetData is packed RGB, 3 bytes per pixel, rows in order; the pointer steps 3 per pixel, and
  // each row follows the previous one with no padding.
  unsigned char* rgb = picture.GetData();
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x, rgb += 3) {
      const double u = x, v = y;
      // Red stays within 128 ± (60 + 50) = 18..238, green within 58..198 and blue within 28..228,
      // so no cast to unsigned char wraps.
      rgb[0] = static_cast<unsigned char>(128 + 60 * std::sin(u / 23 + v / 37) + 50 * std::cos(v / 19 - u / 53));
      rgb[1] = static_cast<unsigned char>(128 + 70 * std::sin(v / 29 + 1) * std::cos(u / 31));
      rgb[2] = static_cast<unsigned char>(128 + 100 * std::sin((u + 2 * v) / 47 + 0.5));
    }
  return picture;
}

wxImage Moved(const wxImage& picture, int32_t dx, int32_t dy) {
  // true clears the new canvas to black; any part that Paste leaves uncovered stays black.
  wxImage moved(picture.GetWidth(), picture.GetHeight(), true);
  // Paste clips whatever falls outside the canvas, so a positive dx drops the rightmost dx columns
  // and a negative one shifts the picture left.
  moved.Paste(picture, dx, dy);
  return moved;
}

wxImage LoadPicture(const std::string& path) {
  RegisterImageHandlers();
  wxImage picture;
  // wxBITMAP_TYPE_ANY lets the registered handlers choose the format from the file; the bool
  // result is ignored, and a failed load leaves the image invalid.
  picture.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_ANY);
  return picture;
}

bool SavePicture(const wxImage& picture, const std::string& path) {
  RegisterImageHandlers();
  return picture.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

double MeanAbsoluteDifference(const wxImage& a, int32_t ax, int32_t ay, const wxImage& b, int32_t bx, int32_t by,
                              int32_t width, int32_t height) {
  double sum = 0;
  for (int32_t row = 0; row < height; ++row)
    for (int32_t column = 0; column < width; ++column) {
      const int32_t xa = ax + column, ya = ay + row, xb = bx + column, yb = by + row;
      // The channels are ints from 0 to 255, so each absolute difference is 0..255 and the sum is
      // exact in a double.
      sum += std::abs(a.GetRed(xa, ya) - b.GetRed(xb, yb));
      sum += std::abs(a.GetGreen(xa, ya) - b.GetGreen(xb, yb));
      sum += std::abs(a.GetBlue(xa, ya) - b.GetBlue(xb, yb));
    }
  // Divides by three channels times the pixel count; a 2×2 rectangle with every channel off by 6
  // gives 72 / 12 = 6.
  return sum / (3.0 * width * height);
}

}  // namespace Tarnwell::TestKit
