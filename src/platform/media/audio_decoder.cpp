/*
 * Decodes a local audio file into per-channel peak bins. DecodePeaks checks the size and duration
 * limits from SettingsStore, opens the file with OpenLocalMedia, picks the best audio stream and
 * feeds its packets to a decoder. Each decoded frame goes through FloatPeaks, which converts it
 * with libswresample to planar float and hands it to a PeakReducer, whose bins become the result.
 * Every failure goes through Failure, which gives an AudioPeaks with only a message.
 */
#include "platform/media/audio_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/media/ffmpeg_input.h"
#include "platform/media/peak_reducer.h"
#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

// Fallbacks passed to GetPositiveInt: 2147483648 bytes and 21600 seconds.
constexpr long long kDefaultMaxFileBytes = 2LL * 1024 * 1024 * 1024;
constexpr long long kDefaultMaxDurationSeconds = 6LL * 60 * 60;

// Deleters that free each FFmpeg object on every return path; each free function takes the
// pointer's address, so the deleter passes its own copy.
struct CodecContextFree {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFree {
  void operator()(SwrContext* context) const { swr_free(&context); }
};

AudioPeaks Failure(const std::string& reason) {
  AudioPeaks peaks;
  peaks.message = "Cannot decode audio: " + reason;
  return peaks;
}

std::string FfmpegError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

std::string TooLong(long long maxSeconds) {
  return "the audio is longer than " + std::to_string(maxSeconds) + " seconds (setting Audio/MaxDurationSeconds)";
}

// Turns decoded frames of any sample format into planar floats with the channel layout and
// rate of the first frame, and keeps their extremes.
class FloatPeaks {
 public:
  FloatPeaks() = default;
  FloatPeaks(const FloatPeaks&) = delete;
  FloatPeaks& operator=(const FloatPeaks&) = delete;
  ~FloatPeaks() { av_channel_layout_uninit(&layout_); }

  // False (with *error) when the conversion fails.
  bool Add(const AVFrame* input, std::string* error) {
    // The first frame fixes the channel layout and rate for all later frames, and the reducer is
    // created only once that layout has channels; swr_ and output_ are checked here because their
    // allocations in the member initializers may have returned null.
    if (!reducer_) {
      if (!swr_ || !output_ || av_channel_layout_copy(&layout_, &input->ch_layout) < 0) return Fail(AVERROR(ENOMEM), error);
      if (layout_.nb_channels <= 0) {
        *error = "the audio has no channels";
        return false;
      }
      rate_ = input->sample_rate;
      reducer_ = std::make_unique<PeakReducer>(static_cast<size_t>(layout_.nb_channels));
    }
    AVFrame* out = output_.get();
    // The output frame is reset and given its format, rate and layout before each conversion, so
    // swr_convert_frame allocates its sample buffers afresh.
    av_frame_unref(out);
    out->format = AV_SAMPLE_FMT_FLTP;
    out->sample_rate = rate_;
    if (av_channel_layout_copy(&out->ch_layout, &layout_) < 0) return Fail(AVERROR(ENOMEM), error);
    int result = swr_convert_frame(swr_.get(), out, input);
    // When the input format differs from the one the resampler was set up for, the resampler is
    // closed, configured again for this frame and the conversion is retried once; the output keeps
    // the first frame's layout and rate.
    if (result == AVERROR_INPUT_CHANGED) {  // a stream whose format changes part way
      swr_close(swr_.get());
      result = swr_config_frame(swr_.get(), out, input);
      if (result >= 0) result = swr_convert_frame(swr_.get(), out, input);
    }
    if (result < 0) return Fail(result, error);
    // AV_SAMPLE_FMT_FLTP leaves one float array per channel in extended_data, the form
    // PeakReducer::Add takes.
    reducer_->Add(reinterpret_cast<const float* const*>(out->extended_data), static_cast<size_t>(out->nb_samples));
    return true;
  }

  // Seconds of audio taken so far.
  double Seconds() const { return reducer_ && rate_ > 0 ? static_cast<double>(reducer_->SampleCount()) / rate_ : 0; }
  const PeakReducer* Reducer() const { return reducer_.get(); }

 private:
  static bool Fail(int code, std::string* error) {
    *error = "cannot convert the samples (" + FfmpegError(code) + ")";
    return false;
  }

  std::unique_ptr<SwrContext, ResamplerFree> swr_{swr_alloc()};
  std::unique_ptr<AVFrame, FrameFree> output_{av_frame_alloc()};
  // A copy of the first frame's layout, released in the destructor.
  AVChannelLayout layout_{};
  int rate_ = 0;
  std::unique_ptr<PeakReducer> reducer_;
};

}  // namespace

AudioPeaks DecodePeaks(const std::string& path) {
  SilenceFfmpegLog();
  const SettingsStore& settings = SettingsStore::Instance();
  // The limits are read on every call, so a changed setting applies to the next decode.
  const long long maxBytes = settings.GetPositiveInt("Audio/MaxFileBytes", kDefaultMaxFileBytes);
  const long long maxSeconds = settings.GetPositiveInt("Audio/MaxDurationSeconds", kDefaultMaxDurationSeconds);

  struct stat info {};
  // The size is checked with stat before FFmpeg opens anything, so an oversized file is refused
  // without being read; folders, devices and pipes are refused too.
  if (stat(path.c_str(), &info) != 0) return Failure(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Failure("not a regular file");
  if (info.st_size > maxBytes)
    return Failure("the file is larger than " + std::to_string(maxBytes) + " bytes (setting Audio/MaxFileBytes)");

  FormatContextPtr format = OpenLocalMedia(path);
  if (!format || avformat_find_stream_info(format.get(), nullptr) < 0) return Failure("not a media file FFmpeg can read");
  const AVCodec* codec = nullptr;
  // av_find_best_stream also returns the decoder in codec; AVERROR_DECODER_NOT_FOUND means an
  // audio stream exists but no decoder for it.
  const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (streamIndex < 0) return Failure(streamIndex == AVERROR_DECODER_NOT_FOUND ? "no decoder for its audio" : "no audio stream");
  const AVStream* stream = format->streams[streamIndex];
  // The container's duration is checked early when it is known, so a 7-hour stream fails under the
  // 6-hour default before any decoding; drain repeats the check on decoded samples for files that
  // declare no duration.
  if (stream->duration != AV_NOPTS_VALUE && stream->time_base.den > 0 &&
      static_cast<double>(stream->duration) * av_q2d(stream->time_base) > static_cast<double>(maxSeconds))
    return Failure(TooLong(maxSeconds));

  std::unique_ptr<AVCodecContext, CodecContextFree> decoder(avcodec_alloc_context3(codec));
  // The stream's codec parameters are copied into the decoder before it is opened.
  if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0) return Failure("out of memory");
  if (const int result = avcodec_open2(decoder.get(), codec, nullptr); result < 0)
    return Failure("cannot open its decoder (" + FfmpegError(result) + ")");

  FloatPeaks samples;
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  if (!packet || !frame) return Failure("out of memory");
  std::string error;

  // Takes every frame the decoder has ready; false when decoding must stop with error set.
  const auto drain = [&]() {
    // The loop ends when the decoder needs more input or has been drained; each frame is
    // unreferenced after use so the same AVFrame can be reused.
    while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
      const bool added = samples.Add(frame.get(), &error);
      av_frame_unref(frame.get());
      if (!added) return false;
      // Checked after every frame, so decoding stops soon after the limit is passed even when the
      // container declared no duration.
      if (samples.Seconds() > static_cast<double>(maxSeconds)) {
        error = TooLong(maxSeconds);
        return false;
      }
    }
    return true;
  };

  // A read error ends the stream: a cut file shows what came before the cut.
  bool going = true;
  // Any negative result from av_read_frame ends the loop. Packets of other streams, and packets
  // the decoder rejects, are skipped but still unreferenced.
  while (going && av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->stream_index == streamIndex && avcodec_send_packet(decoder.get(), packet.get()) >= 0) going = drain();
    av_packet_unref(packet.get());
  }
  // Sending a null packet puts the decoder into drain mode so its last buffered frames come out.
  if (going && avcodec_send_packet(decoder.get(), nullptr) >= 0) going = drain();
  if (!going) return Failure(error);
  // Reducer() is null when no frame arrived at all.
  if (!samples.Reducer() || samples.Reducer()->SampleCount() == 0) return Failure("the file holds no audio samples");

  AudioPeaks peaks;
  // The reducer's bins become the channels of the result, in channel order.
  peaks.channels = samples.Reducer()->Bins();
  return peaks;
}

}  // namespace Tarnwell
