#pragma once
#include <string>

#include "platform/media/audio_peaks.h"

namespace Tarnwell {

// The waveform of the first audio stream of the local file at path, decoded with FFmpeg in one
// streaming pass (every channel as float samples, at most the settings "Audio/MaxFileBytes",
// default 2 GiB, and "Audio/MaxDurationSeconds", default 6 hours). A file that cannot be
// read, holds no audio or passes a limit gives no channels and the message
// "Cannot decode audio: <reason>". A cut file gives the waveform of what could be decoded.
// Never throws.
AudioPeaks DecodePeaks(const std::string& path);

}  // namespace Tarnwell
