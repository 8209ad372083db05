/*
 * Formats the viewer's value-bearing texts into fixed stack buffers with snprintf, which truncates
 * rather than overruns if a value makes the text too long.
 */
#include "image_diff_viewer/model/image_diff_viewer_texts.h"

#include <cstdio>

namespace Tarnwell {

std::string RotationText(double degrees) {
  char text[48];
  std::snprintf(text, sizeof text, "Rotate: %.2f\u00b0", degrees);
  return text;
}

std::string DimensionsText(const std::string& label1, int32_t width1, int32_t height1, const std::string& label2,
                           int32_t width2, int32_t height2) {
  // Example: labels "A" and "B" with 640 × 480 and 800 × 600 give "A: 640x480 | B: 800x600".
  return label1 + ": " + std::to_string(width1) + "x" + std::to_string(height1) + " | " + label2 + ": " +
         std::to_string(width2) + "x" + std::to_string(height2);
}

std::string AutoAlignLogLine(const AlignmentEstimate& estimate) {
  char text[160];
  // The offsets are cast to int so they match %d; an angle of 1.234 prints as 1.23.
  std::snprintf(text, sizeof text, "Auto-align detected: angle=%.2f\u00b0, offset=(%d,%d), score=%.2f", estimate.angle,
                static_cast<int>(estimate.offsetX), static_cast<int>(estimate.offsetY), estimate.score);
  return text;
}

std::string AlignmentCompleteMessage(const AlignmentEstimate& estimate) {
  char text[400];
  // The literal is split across lines only for width; the adjacent strings join into one format
  // string.
  std::snprintf(text, sizeof text,
                "Auto-alignment applied:\nRotation: %.2f\u00b0\nOffset: (%d, %d) pixels\nAlignment score: %.2f (lower "
                "is better)\n\nYou can fine-tune with:\n- Rotation slider (0.25 degree increments)\n- Drag image2 in "
                "Overlay mode",
                estimate.angle, static_cast<int>(estimate.offsetX), static_cast<int>(estimate.offsetY), estimate.score);
  return text;
}

}  // namespace Tarnwell
