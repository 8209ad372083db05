/*
 * Reads what one local media file holds through libavformat. ProbeMedia opens the file through
 * OpenLocalMedia with bounded probe sizes and an interrupt callback tied to a wall-clock deadline,
 * rejects the ANSI-text demuxer and gathers stream info. It then takes the first audio and first
 * video stream. AudioOf and VideoOf turn their codec parameters into the header's plain structs,
 * SubtypeOfCodec maps codec ids to GUID subtypes, and Clamped fits each library count into an
 * unsigned 32-bit field. A failure before the streams are read returns a probe with opened false
 * and nothing else set.
 */
#include "platform/media/media_probe.h"

#include "platform/media/ffmpeg_input.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string_view>

namespace Tarnwell {
namespace {

// How much of a file the container probe may read, how much of its streams it may analyse,
// and how long reading one file may take before it is given up.
constexpr const char* kProbeSizeBytes = "5000000";
// Both limits are passed as strings because av_dict_set takes strings; analyzeduration counts
// microseconds.
constexpr const char* kAnalyseDurationMicroseconds = "5000000";
constexpr std::chrono::seconds kReadTimeLimit{5};

struct Deadline {
  std::chrono::steady_clock::time_point at;
};

// libavformat calls this during blocking reads, and a nonzero answer once the deadline has passed
// makes the pending operation give up.
int PastDeadline(void* opaque) {
  return std::chrono::steady_clock::now() > static_cast<const Deadline*>(opaque)->at ? 1 : 0;
}

// Packs four characters into 32 bits with the first character in the lowest byte, the order the
// subtype's first field expects.
constexpr uint32_t FourCc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<unsigned char>(a)) | static_cast<uint32_t>(static_cast<unsigned char>(b)) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(c)) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(d)) << 24;
}

// The subtype a codec is reported under; a codec without one of its own passes the stream's
// four-character codec tag as the first field.
MediaSubtype SubtypeOfCodec(AVCodecID codec, uint32_t codecTag) {
  switch (codec) {
    case AV_CODEC_ID_PCM_S16LE: case AV_CODEC_ID_PCM_S16BE: case AV_CODEC_ID_PCM_U16LE: case AV_CODEC_ID_PCM_U16BE:
    case AV_CODEC_ID_PCM_S8: case AV_CODEC_ID_PCM_U8: case AV_CODEC_ID_PCM_S24LE: case AV_CODEC_ID_PCM_S24BE:
    case AV_CODEC_ID_PCM_U24LE: case AV_CODEC_ID_PCM_U24BE: case AV_CODEC_ID_PCM_S32LE: case AV_CODEC_ID_PCM_S32BE:
    case AV_CODEC_ID_PCM_U32LE: case AV_CODEC_ID_PCM_U32BE: case AV_CODEC_ID_PCM_S64LE: case AV_CODEC_ID_PCM_S64BE:
      return BaseMediaSubtype(0x00000001);
    case AV_CODEC_ID_PCM_F32LE: case AV_CODEC_ID_PCM_F32BE: case AV_CODEC_ID_PCM_F64LE: case AV_CODEC_ID_PCM_F64BE:
      return BaseMediaSubtype(0x00000003);
    case AV_CODEC_ID_MP3: return BaseMediaSubtype(0x00000055);
    case AV_CODEC_ID_AAC: return BaseMediaSubtype(0x00001610);
    case AV_CODEC_ID_WMAV2: return BaseMediaSubtype(0x00000161);
    case AV_CODEC_ID_WMAPRO: return BaseMediaSubtype(0x00000162);
    case AV_CODEC_ID_FLAC: return BaseMediaSubtype(0x0000F1AC);
    case AV_CODEC_ID_OPUS: return BaseMediaSubtype(0x0000704F);
    case AV_CODEC_ID_VORBIS: return kVorbisSubtype;
    case AV_CODEC_ID_H264: return BaseMediaSubtype(FourCc('H', '2', '6', '4'));
    case AV_CODEC_ID_HEVC: return BaseMediaSubtype(FourCc('H', '2', '6', '5'));
    case AV_CODEC_ID_AV1: return BaseMediaSubtype(FourCc('A', 'V', '0', '1'));
    case AV_CODEC_ID_VP8: return BaseMediaSubtype(FourCc('V', 'P', '8', '0'));
    case AV_CODEC_ID_VP9: return BaseMediaSubtype(FourCc('V', 'P', '9', '0'));
    case AV_CODEC_ID_WMV3: return BaseMediaSubtype(FourCc('W', 'M', 'V', '3'));
    case AV_CODEC_ID_VC1: return BaseMediaSubtype(FourCc('W', 'V', 'C', '1'));
    case AV_CODEC_ID_MJPEG: return BaseMediaSubtype(FourCc('M', 'J', 'P', 'G'));
    // A codec not listed keeps the container's tag as the first field on the shared base.
    default: return BaseMediaSubtype(codecTag);
  }
}

// A non-negative count of the library's, 0 when it is negative and at most the 32-bit range.
uint32_t Clamped(int64_t value) {
  // For example -1 gives 0 and 5000000000 gives 4294967295; the clamp is done in 64 bits, so
  // nothing wraps first.
  return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<uint32_t>::max()));
}

const AVStream* FirstStreamOf(const AVFormatContext& context, AVMediaType type) {
  for (unsigned i = 0; i < context.nb_streams; ++i)
    if (context.streams[i]->codecpar->codec_type == type) return context.streams[i];
  return nullptr;
}

MediaAudioStream AudioOf(const AVCodecParameters& codec) {
  MediaAudioStream audio;
  audio.subtype = SubtypeOfCodec(codec.codec_id, codec.codec_tag);
  audio.sampleRate = Clamped(codec.sample_rate);
  audio.channels = Clamped(codec.ch_layout.nb_channels);
  // When the stream reports no raw sample size, the codec's nominal bits per sample is used
  // instead.
  audio.bitsPerSample = Clamped(codec.bits_per_raw_sample > 0 ? codec.bits_per_raw_sample : av_get_bits_per_sample(codec.codec_id));
  // A bit rate of 128000 gives 16000 bytes per second.
  audio.averageBytesPerSecond = Clamped(codec.bit_rate / 8);
  return audio;
}

MediaVideoStream VideoOf(const AVStream& stream) {
  const AVCodecParameters& codec = *stream.codecpar;
  MediaVideoStream video;
  video.subtype = SubtypeOfCodec(codec.codec_id, codec.codec_tag);
  video.width = Clamped(codec.width);
  video.height = Clamped(codec.height);
  // The average rate is preferred, with the base rate used when the average has a zero part; for
  // example avg 0/0 and r 30000/1001 give 30000 and 1001, and if both are unusable the fields stay
  // 0.
  const AVRational rate = stream.avg_frame_rate.num > 0 && stream.avg_frame_rate.den > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
  if (rate.num > 0 && rate.den > 0) {
    video.frameRateNumerator = Clamped(rate.num);
    video.frameRateDenominator = Clamped(rate.den);
  }
  video.averageBitRate = Clamped(codec.bit_rate);
  return video;
}

// FFmpeg's demuxer for ANSI art takes any text file with a name such as ".txt" or ".nfo" as
// a video; a text file is no media file here.
bool IsTextDemuxer(const AVInputFormat& format) { return std::string_view(format.name) == "tty"; }

}  // namespace

MediaProbe ProbeMedia(const std::string& path) {
  SilenceFfmpegLog();
  MediaProbe probe;
  // deadline and interrupt are declared before context, so they are destroyed after it and outlive
  // it.
  Deadline deadline{std::chrono::steady_clock::now() + kReadTimeLimit};

  const AVIOInterruptCB interrupt{&PastDeadline, &deadline};
  AVDictionary* options = nullptr;
  av_dict_set(&options, "probesize", kProbeSizeBytes, 0);
  av_dict_set(&options, "analyzeduration", kAnalyseDurationMicroseconds, 0);
  FormatContextPtr context = OpenLocalMedia(path, options, &interrupt);
  av_dict_free(&options);
  if (!context) return probe;
  // The text check comes first, so a text file is never analysed; a failed stream-info read leaves
  // opened false.
  if (IsTextDemuxer(*context->iformat) || avformat_find_stream_info(context.get(), nullptr) < 0) return probe;
  const AVStream* audio = FirstStreamOf(*context, AVMEDIA_TYPE_AUDIO);
  const AVStream* video = FirstStreamOf(*context, AVMEDIA_TYPE_VIDEO);
  if (!audio && !video) return probe;  // subtitles, data or nothing at all

  // The duration is in microseconds, and times 10 gives units of 100 ns: 2500000 becomes 25000000.
  // Unknown or non-positive values, and values above max/10 that would overflow, are left unset.
  if (context->duration != AV_NOPTS_VALUE && context->duration > 0 &&
      context->duration <= std::numeric_limits<int64_t>::max() / 10)
    probe.duration = static_cast<uint64_t>(context->duration) * 10;
  if (audio) probe.audio = AudioOf(*audio->codecpar);
  if (video) probe.video = VideoOf(*video);
  // opened is true only when stream info was read and at least one audio or video stream exists.
  probe.opened = true;
  return probe;
}

}  // namespace Tarnwell
