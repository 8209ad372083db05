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

// Images whose header declares more pixels than the setting "Similarity/MaxImagePixels"
// (a missing or non-positive value: this default) are not decoded.
constexpr uint64_t kDefaultMaxImagePixels = 100'000'000;

// Decodes the image file at path (alpha ignored; of an animated GIF the first frame) into
// grey levels 0.299 R + 0.587 G + 0.114 B, truncated. Only formats whose size
// ReadImageHeaderSize reads are decoded, and only up to the pixel cap above, since a small
// file can declare an image of gigabytes: false, after a WARNING line in the log, for any
// other file. False, after an ERROR line, when the file does not open or decode. Safe on
// several threads at once; registers the image handlers first if nothing has.
bool LoadGreyImage(const std::string& path, GreyImage& image);

// source resampled to width × height by bilinear sampling in single precision. The sample
// step is (source size − 1) / target size, so the last source row and column are not reached.
GreyImage ResizeGrey(const GreyImage& source, int32_t width, int32_t height);

// How many times LoadGreyImage has been called in this process.
uint64_t ImageDecodeCount();

}  // namespace Tarnwell
