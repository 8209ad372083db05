#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/alignment_result.h"
#include "records/source_location.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// What the smart folder alignment dialog shows of a proposal: plain texts and colours the
// window puts into its controls.

inline constexpr RgbColour kHighConfidenceColour{0, 128, 0};
inline constexpr RgbColour kMediumConfidenceColour{255, 140, 0};
inline constexpr RgbColour kLowConfidenceColour{255, 0, 0};
inline constexpr RgbColour kStripPrefixColour{255, 0, 0};
inline constexpr RgbColour kNoChangeColour{0, 128, 0};

// The confidence as a whole percentage from 0 to 100, truncated (0.999 gives 99); a value
// outside 0..1, or not a number, is held to that range.
int32_t ConfidencePercent(double confidence);

// "High" from 0.75, "Medium" from 0.5, "Low" below.
std::string ConfidenceLevelName(double confidence);

// The colour of the level: green, orange, red.
RgbColour ConfidenceColour(double confidence);

// The text beside the confidence bar, e.g. "82% (High)".
std::string ConfidenceLabel(double confidence);

// The evidence behind the proposal, one line per kind of evidence present: the common path
// suffix, the matching folders, the sample files matched by name and the names whose sizes
// agree in every one of sourceCount sources. Empty when there is none.
std::vector<std::string> BuildEvidenceLines(const AlignmentResult& proposal, size_t sourceCount);

// One source's block of the proposal panel.
struct AlignmentSourceBlock {
  std::string headline;     // "Source 1: <location>"
  std::string baseLine;     // "Base: <location>"
  std::string newBaseLine;  // "New base: <aligned root>"
  std::string status;       // "Strip prefix: \"<prefix>\"" or "No change needed"
  RgbColour statusColour;
  size_t highlightDepth = 0;  // levels of the BEFORE tree that are stripped; 0 for none
};

// One block per source that the proposal has a prefix for, in source order.
std::vector<AlignmentSourceBlock> BuildSourceBlocks(const AlignmentResult& proposal,
                                                    const std::vector<SourceLocation>& sources);

inline constexpr const char* kAlignmentHelpCaption = "Smart Folder Alignment Help";

// The text of the help box: what the alignment does, with an example, and how to read it.
std::string AlignmentHelpText();

}  // namespace Tarnwell
