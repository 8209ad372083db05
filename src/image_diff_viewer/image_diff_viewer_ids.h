#pragma once

namespace Tarnwell {

// The control ids of ImageDiffViewer; its "Close" button is wxID_CLOSE (5001).
enum ImageDiffViewerId : int {
  kImageModeChoiceId = 7000,
  kImageOpacitySliderId = 7001,
  kImageRotationSliderId = 7002,
  kImageAutoAlignId = 7003,
  kImageZoomInId = 7004,
  kImageZoomOutId = 7005,
  kImageFitId = 7006,
  kImageActualSizeId = 7007,
  kImageSwapId = 7008,
  kImageSaveId = 7009,
  kImageFlickerTimerId = 7010,
};

// The flicker timer's period.
constexpr int kFlickerIntervalMs = 500;

}  // namespace Tarnwell
