#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// The working image of the image matchers: one grey level per pixel.
struct GreyImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // width × height levels, row by row from the top

  // The level at (x, y); 0 outside the image.
  uint8_t At(int32_t x, int32_t y) const;
};

// Registers wxWidgets' image format handlers once per process (later calls do nothing).
// Needs no display and no running application. Without a running application the first
// call sets wxWidgets up on the calling thread, so the image matchers' constructors call
// it on the thread that builds them, before any search.
void RegisterImageHandlers();

// Decodes the image file at path (any format a registered handler detects; alpha ignored)
// into grey levels 0.299 R + 0.587 G + 0.114 B, truncated. False, after an ERROR line in the
// log, when the file does not open or decode. Safe on several threads at once; registers
// the image handlers first if nothing has.
bool LoadGreyImage(const std::string& path, GreyImage& image);

// source resampled to width × height by bilinear sampling in single precision. The sample
// step is (source size − 1) / target size, so the last source row and column are not reached.
GreyImage ResizeGrey(const GreyImage& source, int32_t width, int32_t height);

// How many times LoadGreyImage has been called in this process.
uint64_t ImageDecodeCount();

}  // namespace Tarnwell
