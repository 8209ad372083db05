/*
 * Builds one MediaRecord per file. The file-system size and the extension are read first and
 * survive a failed probe; then ProbeMedia's duration and its audio and video streams add formatted
 * properties. Each property is stored under its MediaFieldNames name. A stream value of 0 leaves
 * its property out.
 */
#include "compare/media_record.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "compare/model/media_format.h"
#include "platform/ascii_text.h"
#include "platform/media/media_probe.h"

namespace Tarnwell {
namespace {

void AddAudio(const MediaAudioStream& audio, PropertyFields& fields) {
  fields.emplace("Audio Codec", CodecNameFromSubtype(audio.subtype));
  if (audio.sampleRate != 0) fields.emplace("Sample Rate", std::to_string(audio.sampleRate) + " Hz");
  if (audio.channels != 0) fields.emplace("Channels", std::to_string(audio.channels));
  if (audio.bitsPerSample != 0) fields.emplace("Bits Per Sample", std::to_string(audio.bitsPerSample) + " bit");
  if (audio.averageBytesPerSecond != 0) {
    // Eight times the bytes, held to the 32-bit range rather than wrapped.
    const uint64_t bits = uint64_t{audio.averageBytesPerSecond} * 8;
    fields.emplace("Audio Bitrate", FormatBitrate(static_cast<uint32_t>(std::min<uint64_t>(bits, UINT32_MAX))));
  }
}

void AddVideo(const MediaVideoStream& video, PropertyFields& fields) {
  fields.emplace("Video Codec", CodecNameFromSubtype(video.subtype));
  if (video.width != 0 && video.height != 0) fields.emplace("Resolution", FormatResolution(video.width, video.height));
  // Only the denominator must be nonzero, so a zero numerator still gives a Frame Rate row.
  if (video.frameRateDenominator != 0)
    fields.emplace("Frame Rate", FormatFrameRate(video.frameRateNumerator, video.frameRateDenominator));
  if (video.averageBitRate != 0) fields.emplace("Video Bitrate", FormatBitrate(video.averageBitRate));
}

}  // namespace

MediaRecord ReadMediaRecord(const std::string& path) {
  MediaRecord record;
  record.path = path;
  const std::filesystem::path name(path);
  record.fileName = name.filename().string();

  std::error_code error;
  // The error_code overload reports a missing or unreadable file through error instead of
  // throwing, and the size row is then left out.
  const uintmax_t size = std::filesystem::file_size(name, error);
  if (!error) record.fields.emplace("File Size", FormatMediaSize(size));
  const std::string extension = name.extension().string();
  // substr(1) drops the extension's dot: "clip.mp4" gives ".mp4", stored as "MP4".
  if (!extension.empty()) record.fields.emplace("Format", AsciiUpper(extension.substr(1)));

  const MediaProbe probe = ProbeMedia(path);
  if (!probe.opened) {
    record.error = kMediaCannotOpen;
    return record;
  }
  if (probe.duration) record.fields.emplace("Duration", FormatDuration(*probe.duration));
  if (probe.audio) AddAudio(*probe.audio, record.fields);
  if (probe.video) AddVideo(*probe.video, record.fields);
  record.loaded = true;
  return record;
}

// Copies the names from string_view into owned strings.
std::vector<std::string> MediaGridBaseKeys() { return {MediaFieldNames.begin(), MediaFieldNames.end()}; }

}  // namespace Tarnwell
