#pragma once
#include <cstdint>
#include <string>

#include "image_diff_viewer/model/alignment_estimate.h"

namespace Tarnwell {

// The texts of the image difference viewer that carry values; all UTF-8.

// "Rotate: %.2f°".
std::string RotationText(double degrees);

// "%s: %dx%d | %s: %dx%d" with each label and its image's size.
std::string DimensionsText(const std::string& label1, int32_t width1, int32_t height1, const std::string& label2,
                           int32_t width2, int32_t height2);

// "Auto-align detected: angle=%.2f°, offset=(%d,%d), score=%.2f".
std::string AutoAlignLogLine(const AlignmentEstimate& estimate);

// The "Alignment Complete" message: the result and how to fine-tune it.
std::string AlignmentCompleteMessage(const AlignmentEstimate& estimate);

}  // namespace Tarnwell
