#pragma once
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// The status label beside a connection dialog's Test Connection button: the text while a test
// runs, and the label's colours while it runs, after it passed and after it failed.
inline constexpr const char* kConnectionTestingText = "Testing connection...";
inline constexpr RgbColour kTestRunningColour{0, 0, 255};
inline constexpr RgbColour kTestPassedColour{0, 128, 0};
inline constexpr RgbColour kTestFailedColour{255, 0, 0};

}  // namespace Tarnwell
