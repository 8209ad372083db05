#include "platform/media/ffmpeg_input.h"

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include <mutex>

namespace Tarnwell {

void SilenceFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

FormatContextPtr OpenLocalMedia(const std::string& path, AVDictionary* options, const AVIOInterruptCB* interrupt) {
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) return nullptr;
  if (interrupt) raw->interrupt_callback = *interrupt;
  AVDictionary* openOptions = nullptr;
  av_dict_copy(&openOptions, options, 0);
  av_dict_set(&openOptions, "protocol_whitelist", "file", 0);
  // The "file:" prefix keeps a name such as "http://..." or "concat:a|b" a local path.
  const int result = avformat_open_input(&raw, ("file:" + path).c_str(), nullptr, &openOptions);
  av_dict_free(&openOptions);
  if (result < 0) return nullptr;  // avformat_open_input frees the context on failure
  return FormatContextPtr(raw);
}

}  // namespace Tarnwell
