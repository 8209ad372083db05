/*
 * Reduces per-channel sample streams to min/max bins. Add folds each sample into an open block per
 * channel and CloseBlock appends finished blocks. HalveBlocks merges neighbours and doubles the
 * block size when the list reaches kMaxBlocks. Bins spreads the blocks over kPeakBinCount bins.
 */
#include "platform/media/peak_reducer.h"

#include <algorithm>

namespace Tarnwell {
namespace {

// Blocks kept per channel before neighbours are merged: twice the bin count and more, so
// that every bin spans at least one whole block.
constexpr size_t kMaxBlocks = 8192;

PeakBin Merged(const PeakBin& a, const PeakBin& b) { return {std::min(a.low, b.low), std::max(a.high, b.high)}; }

}  // namespace

PeakReducer::PeakReducer(size_t channelCount)
    : channelCount_(channelCount), blocks_(channelCount), open_(channelCount) {}

void PeakReducer::Add(const float* const* planes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    for (size_t c = 0; c < channelCount_; ++c) {
      const float v = planes[c][i];
      // The first sample of a block starts it afresh, so extremes from the previous block never
      // carry over.
      open_[c] = inBlock_ == 0 ? PeakBin{v, v} : Merged(open_[c], {v, v});
    }
    ++sampleCount_;
    if (++inBlock_ == blockSize_) CloseBlock();
  }
}

void PeakReducer::CloseBlock() {
  for (size_t c = 0; c < channelCount_; ++c) blocks_[c].push_back(open_[c]);
  inBlock_ = 0;
  // Every channel holds the same block count, so channel 0 stands for all of them; 8192 blocks
  // become 4096, each spanning twice as many samples.
  if (!blocks_.empty() && blocks_[0].size() == kMaxBlocks) HalveBlocks();
}

void PeakReducer::HalveBlocks() {
  for (std::vector<PeakBin>& blocks : blocks_) {
    for (size_t i = 0; i < blocks.size() / 2; ++i) blocks[i] = Merged(blocks[2 * i], blocks[2 * i + 1]);
    blocks.resize(blocks.size() / 2);
  }
  blockSize_ *= 2;
}

std::vector<std::vector<PeakBin>> PeakReducer::Bins() const {
  if (sampleCount_ == 0) return {};
  std::vector<std::vector<PeakBin>> bins(channelCount_);
  for (size_t c = 0; c < channelCount_; ++c) {
    std::vector<PeakBin> blocks = blocks_[c];
    // A partly filled block counts as one whole block.
    if (inBlock_ > 0) blocks.push_back(open_[c]);
    const size_t n = blocks.size();
    bins[c].reserve(kPeakBinCount);
    for (size_t b = 0; b < kPeakBinCount; ++b) {
      // With 3 blocks and 6 bins, the bins take blocks 0, 0, 1, 1, 2, 2; end is at least first+1,
      // so no bin is empty.
      const size_t first = b * n / kPeakBinCount;
      const size_t end = std::max(first + 1, (b + 1) * n / kPeakBinCount);
      PeakBin bin = blocks[first];
      for (size_t i = first + 1; i < end; ++i) bin = Merged(bin, blocks[i]);
      bins[c].push_back(bin);
    }
  }
  return bins;
}

}  // namespace Tarnwell
