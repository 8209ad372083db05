#pragma once
#include <cstddef>
#include <vector>

#include "platform/media/audio_peaks.h"

namespace Tarnwell {

// Keeps the extremes of a stream of samples of unknown length in bounded memory: the samples
// are taken in blocks whose size doubles whenever the block list grows past a fixed count, so
// a file of hours needs no more than a short one. Bins() then reduces the blocks to exactly
// kPeakBinCount bins per channel.
class PeakReducer {
 public:
  explicit PeakReducer(size_t channelCount);

  // Adds count samples of every channel: planes[c][i] is sample i of channel c.
  void Add(const float* const* planes, size_t count);

  // Samples added per channel so far.
  size_t SampleCount() const { return sampleCount_; }

  // kPeakBinCount bins per channel, each spanning an equal share of the samples (a short
  // stream repeats a sample over several bins); no channels when nothing was added.
  std::vector<std::vector<PeakBin>> Bins() const;

 private:
  void CloseBlock();
  void HalveBlocks();

  size_t channelCount_;
  size_t blockSize_ = 1;   // samples per block
  size_t inBlock_ = 0;     // samples in the open block
  size_t sampleCount_ = 0;
  std::vector<std::vector<PeakBin>> blocks_;  // per channel, closed blocks
  std::vector<PeakBin> open_;                 // per channel, the open block
};

}  // namespace Tarnwell
