/*
 * Rearranges an interleaved RGB picture into per-residue channel planes, and sums squared colour
 * differences over runs of samples. The constructor first sizes every residue's block and records
 * where it starts, then copies each channel of each row into it. After that, Samples can hand out
 * contiguous pointers.
 */
#include "image_diff_viewer/model/sampled_planes.h"

namespace Tarnwell {

SampledPlanes::SampledPlanes(const RgbPixels& pixels, int32_t step)
    : width_(pixels.width), height_(pixels.height), step_(step), columns_(step), planeStart_(step) {
  size_t total = 0;
  for (int32_t residue = 0; residue < step; ++residue) {
    // Each residue holds ceil((width − s) / step) columns. For example, width 10 and step 4 give
    // 3, 2, 2, 2 for s = 0…3. A residue at or beyond the width holds none.
    columns_[residue] = residue < width_ ? (width_ - residue + step - 1) / step : 0;
    // The blocks lie back to back: residue s's red, green and blue planes, each height rows of
    // columns_[s] bytes.
    planeStart_[residue] = total;
    total += static_cast<size_t>(columns_[residue]) * 3 * static_cast<size_t>(height_);
  }
  data_ = std::make_unique_for_overwrite<uint8_t[]>(total);
  const size_t stride = static_cast<size_t>(width_) * 3;
  for (int32_t residue = 0; residue < step; ++residue)
    for (int32_t channel = 0; channel < 3; ++channel)
      for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* from = pixels.data + static_cast<size_t>(y) * stride + static_cast<size_t>(residue) * 3 + channel;
        uint8_t* to = data_.get() + planeStart_[residue] +
                      (static_cast<size_t>(channel) * height_ + static_cast<size_t>(y)) * columns_[residue];
        // Consecutive samples of one residue are step pixels apart, so 3·step bytes apart in the
        // interleaved source.
        for (int32_t column = 0; column < columns_[residue]; ++column) to[column] = from[static_cast<size_t>(column) * step * 3];
      }
}

uint32_t SumSquaredDifferences(const uint8_t* const a[3], const uint8_t* const b[3], int32_t count) {
  uint32_t sum = 0;
  for (int32_t channel = 0; channel < 3; ++channel) {
    const uint8_t* p = a[channel];
    const uint8_t* q = b[channel];
    for (int32_t i = 0; i < count; ++i) {
      const int32_t d = p[i] - q[i];
      // Each term is at most 255² = 65025, so one sample adds at most 195075 over the three
      // channels.
      sum += static_cast<uint32_t>(d * d);
    }
  }
  return sum;
}

}  // namespace Tarnwell
