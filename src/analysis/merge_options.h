#pragma once
#include <cstdint>

namespace Tarnwell {

// Which text the sources of a merge are diffed against. Any other code acts as FirstSource.
enum class BaseMode : int32_t { ExplicitBase = 0, FirstSource = 1, NoBase = 2 };

struct MergeOptions {
  BaseMode baseMode = BaseMode::FirstSource;
  uint64_t baseIndex = 0;           // 0-based source index of the base for ExplicitBase
  double majorityThreshold = 0.5;   // share of all sources the largest group of equal changes needs
  bool autoResolveConsensus = true;  // resolve a majority over dissenting sources at once
};

}  // namespace Tarnwell
