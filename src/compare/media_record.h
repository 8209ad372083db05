#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "compare/model/property_table.h"

namespace Tarnwell {

// The media properties compared, in the order of their rows; the reader stores each under
// exactly this name.
inline constexpr std::array<std::string_view, 12> MediaFieldNames{
    "Format",      "Duration",    "File Size",  "Audio Codec", "Sample Rate", "Channels",
    "Bits Per Sample", "Audio Bitrate", "Video Codec", "Resolution", "Frame Rate", "Video Bitrate"};

// The error of a file that the media reader cannot open or read.
inline constexpr std::string_view kMediaCannotOpen = "Cannot open file with the media reader";

// What was read of one media file.
struct MediaRecord {
  std::string path;      // as passed in
  std::string fileName;  // the path's last component
  std::string error;     // empty or kMediaCannotOpen
  bool loaded = false;   // the media reader read the file
  PropertyFields fields;  // under the names of MediaFieldNames
};

// The properties of the file at path: "File Size" when the file's size can be read (links
// followed), "Format" from the name's extension upper-cased (empty for a name ending in a
// dot, absent without an extension), then what the media reader (platform/media/media_probe.h)
// finds: the duration and the first audio and video stream's properties, each left out when
// the stream does not carry it or it is 0. A file that the reader cannot open gets
// kMediaCannotOpen and keeps its size and format. Never throws.
MediaRecord ReadMediaRecord(const std::string& path);

// The base rows of the media compare grid: MediaFieldNames.
std::vector<std::string> MediaGridBaseKeys();

}  // namespace Tarnwell
