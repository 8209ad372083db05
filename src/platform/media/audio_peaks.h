#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Tarnwell {

// How many bins a channel of a waveform holds, whatever the length of the file.
inline constexpr size_t kPeakBinCount = 4000;

// The two extremes of one stretch of a channel, in full-scale units (1 is the largest
// possible sample); low <= high.
struct PeakBin {
  float low = 0;
  float high = 0;
  bool operator==(const PeakBin&) const = default;
};

// The waveform of one audio file: one list of exactly kPeakBinCount bins per channel, in
// channel order; or, when the file could not be read, no channels and a message saying why.
struct AudioPeaks {
  std::vector<std::vector<PeakBin>> channels;
  std::string message;
};

}  // namespace Tarnwell
