#pragma once
#include <cstddef>
#include <string>

#include "viewer/model/rgb_colour.h"
#include "viewer/model/viewer_inputs.h"

namespace Tarnwell {

// What a source pane shows when its file is loaded.

// The background of a pane whose file is missing or could not be read or decoded.
inline constexpr RgbColour kMissingPaneBackground{255, 245, 245};

// "File not found in Source <index + 1>": the info line of a pane whose source lacks the file.
std::string FileNotFoundText(size_t index);

// "Cannot read the file in Source <index + 1>": what the statistics label says of such a source.
std::string CannotReadSourceText(size_t index);

// "Cannot read <path>: <reason>".
std::string CannotReadText(const std::string& path, const std::string& reason);

// One source's file as a text pane loads it.
struct PaneFileLoad {
  PaneFileState state = PaneFileState::Missing;
  std::string content;    // the bytes as read (Loaded)
  std::string readError;  // CannotReadText (Unreadable)
};

// Reads the file at path: Missing for an empty path or a file that is not there (any more),
// Unreadable with the system's reason for one that cannot be read (a folder among them).
PaneFileLoad LoadPaneFile(const std::string& path);

// Whether anything (a file, a folder, a link, dangling or not) stands at path; false also
// when that cannot be told.
bool PathExists(const std::string& path);

// "Failed to load image\nPath: <path>\nFile exists: Yes" (or "No").
std::string ImageLoadFailedText(const std::string& path, bool exists);

// "Size: <width>x<height> pixels".
std::string ImageSizeText(int width, int height);

}  // namespace Tarnwell
