#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "image_diff_viewer/model/image_rotation.h"

namespace Tarnwell {

// An RGB picture rearranged for sampling every step-th pixel of a row: for each column
// residue s (0 ≤ s < step) and each of red, green and blue, row y holds the bytes of
// pixels s, s + step, s + 2·step, … one after another. A run of samples is then a run of
// neighbouring bytes, which the compiler turns into vector code.
class SampledPlanes {
 public:
  SampledPlanes(const RgbPixels& pixels, int32_t step);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Channel channel (0 red, 1 green, 2 blue) of pixel x, x + step, … of row y.
  const uint8_t* Samples(int32_t channel, int32_t x, int32_t y) const {
    const int32_t residue = x % step_;
    return data_.get() + planeStart_[residue] +
           (static_cast<size_t>(channel) * height_ + static_cast<size_t>(y)) * static_cast<size_t>(columns_[residue]) +
           static_cast<size_t>(x / step_);
  }

 private:
  int32_t width_;
  int32_t height_;
  int32_t step_;
  std::vector<int32_t> columns_;   // per residue: how many columns it holds
  std::vector<size_t> planeStart_; // per residue: where its three channels start
  std::unique_ptr<uint8_t[]> data_;  // every byte written by the constructor
};

// The sum of (a − b)² over red, green and blue of count samples.
uint32_t SumSquaredDifferences(const uint8_t* const a[3], const uint8_t* const b[3], int32_t count);

}  // namespace Tarnwell
