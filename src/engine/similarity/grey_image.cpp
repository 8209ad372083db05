/*
 * Turns decoded image files into grey levels and resamples them for the hash matchers.
 * LoadGreyImage ensures the wx handlers are registered and tallies the call. It then lets
 * DecodeImageFile apply the header and size checks, and weights each RGB triple into one level.
 * ResizeGrey produces the small images the matchers hash, reading the source only through At,
 * which bounds-checks.
 */
#include "engine/similarity/grey_image.h"

#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "core/logger.h"
#include "engine/similarity/image_file_decoder.h"

namespace Tarnwell {
namespace {

// A tally of calls, incremented before decoding, so refused and failed files count too. Relaxed
// order suffices because no other data is ordered by it.
std::atomic<uint64_t> decodeCount{0};

}  // namespace

uint8_t GreyImage::At(int32_t x, int32_t y) const {
  // Because of this check, an empty source resamples to all zeros without indexing pixels.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

void RegisterImageHandlers() {
  static std::once_flag once;
  // Concurrent first callers block until the lambda has finished, so none decodes before the
  // handlers exist.
  std::call_once(once, [] {
    // Without a running application wxInitialize sets up wx's base (and the standard BMP
    // handler) with a console application object; with one it only counts a reference.
    if (!wxInitialize()) Logger::Instance().Error("GreyImage: wxWidgets failed to initialise; BMP images will not load");
    wxInitAllImageHandlers();
  });
}

bool LoadGreyImage(const std::string& path, GreyImage& image) {
  RegisterImageHandlers();
  decodeCount.fetch_add(1, std::memory_order_relaxed);
  wxImage decoded;
  switch (DecodeImageFile(path, decoded)) {
    case ImageDecodeOutcome::Decoded: break;
    // DecodeImageFile has already logged a warning for Refused; only Failed is logged here.
    case ImageDecodeOutcome::Refused: return false;
    case ImageDecodeOutcome::Failed:
      Logger::Instance().Error("wxImage failed to load image: " + path);
      return false;
  }
  image.width = decoded.GetWidth();
  image.height = decoded.GetHeight();
  size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  const unsigned char* rgb = decoded.GetData();
  if (!rgb) {
    Logger::Instance().Error("Failed to get image data from: " + path);
    return false;
  }
  image.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // Example: pure red (255, 0, 0) gives 76.245, stored as 76.
    double grey = 0.299 * rgb[3 * i] + 0.587 * rgb[3 * i + 1] + 0.114 * rgb[3 * i + 2];
    image.pixels[i] = static_cast<uint8_t>(grey);
  }
  return true;
}

GreyImage ResizeGrey(const GreyImage& source, int32_t width, int32_t height) {
  GreyImage target;
  target.width = width;
  target.height = height;
  target.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Example: 100 columns down to 8 gives a step of 12.375. Column 7 samples 86.625, blending
  // source columns 86 and 87, so source column 99 is never read.
  float xScale = static_cast<float>(source.width - 1) / static_cast<float>(width);
  float yScale = static_cast<float>(source.height - 1) / static_cast<float>(height);
  for (int32_t row = 0; row < height; ++row) {
    float sy = static_cast<float>(row) * yScale;
    int32_t y0 = static_cast<int32_t>(sy);
    float fy = sy - static_cast<float>(y0);
    // Keeps the neighbour inside the source. For a one-row source the step is 0 and y0 and y1 are
    // both 0.
    int32_t y1 = std::min(source.height - 1, y0 + 1);
    for (int32_t column = 0; column < width; ++column) {
      float sx = static_cast<float>(column) * xScale;
      int32_t x0 = static_cast<int32_t>(sx);
      float fx = sx - static_cast<float>(x0);
      int32_t x1 = std::min(source.width - 1, x0 + 1);
      float value = source.At(x0, y0) * (1 - fx) * (1 - fy) + source.At(x1, y0) * fx * (1 - fy) +
                    source.At(x0, y1) * (1 - fx) * fy + source.At(x1, y1) * fx * fy;
      target.pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] =
          static_cast<uint8_t>(value);
    }
  }
  return target;
}

uint64_t ImageDecodeCount() { return decodeCount.load(std::memory_order_relaxed); }

}  // namespace Tarnwell
