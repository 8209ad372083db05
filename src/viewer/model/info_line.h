#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "viewer/model/rgb_colour.h"
#include "viewer/model/text_format.h"

namespace Tarnwell {

// What the info line shows of a file on disk.
struct FileStamp {
  uint64_t size = 0;
  int64_t lastWriteTime = 0;  // 100-ns ticks since 1601-01-01 UTC
};

// The size and last-write time of the file at path (links followed); empty when it cannot be read.
std::optional<FileStamp> ReadFileStamp(const std::string& path);

// "%llu bytes" below 1024, "%.1f KB" below 1048576, else "%.1f MB" (1 KB = 1024 bytes).
std::string FormatFileSize(uint64_t bytes);

// "<date>  |  <size>  |  <encoding> | <line ending>", the date the local "%d/%m/%Y %H:%M" of
// the last-write time (empty when it has no local time). "---  |  ---  |  " stands for date and
// size when the source has no path, or its file could no longer be read (no stamp).
std::string FormatInfoLine(const std::string& filePath, const std::optional<FileStamp>& stamp,
                           const TextFormat& format);

// The info line of a pane without a text control.
inline constexpr const char* kNoTextControlInfoLine = "---  |  ---  |  -  |  -";

// Info-line text colours: all info lines take the warning colour when the formats differ.
inline constexpr RgbColour kInfoLineColour{90, 90, 130};
inline constexpr RgbColour kFormatsDifferInfoLineColour{200, 100, 0};

}  // namespace Tarnwell
