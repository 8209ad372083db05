#pragma once
#include <memory>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace Tarnwell {

// Closes a demuxer context that avformat_open_input opened.
struct FormatContextCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextCloser>;

// Turns FFmpeg's own log output off for the whole process (once).
void SilenceFfmpegLog();

// Opens the local file at path for demuxing, as a file only: never as a URL or another
// protocol, and no other file or address that the media names is followed. options (may be
// null) are the demuxer's options; interrupt, when given, lets the caller give up a slow read.
// Null when the file cannot be opened.
FormatContextPtr OpenLocalMedia(const std::string& path, AVDictionary* options = nullptr,
                                const AVIOInterruptCB* interrupt = nullptr);

}  // namespace Tarnwell
