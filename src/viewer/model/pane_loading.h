#pragma once
#include <string>
#include <vector>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// What a source pane shows when its file is loaded, and which panes the window shows.

// The text and image panes of a source that lacks the file (an empty path).
inline constexpr const char* kMissingSourceText = "(File does not exist in this source)";

// The background of a pane whose file is missing or could not be read or decoded.
inline constexpr RgbColour kMissingPaneBackground{255, 245, 245};

// Whether anything (a file, a folder, a link, dangling or not) stands at path; false also
// when that cannot be told.
bool PathExists(const std::string& path);

// Whether path names a regular file (links followed).
bool IsExistingRegularFile(const std::string& path);

// "(File not found or cannot be opened)\n\nPath: <path>\nFile exists: Yes" (or "No").
std::string UnreadableFileText(const std::string& path, bool exists);

// "Failed to load image\nPath: <path>\nFile exists: Yes" (or "No").
std::string ImageLoadFailedText(const std::string& path, bool exists);

// "Size: <width>x<height> pixels".
std::string ImageSizeText(int width, int height);

// Per source, whether its pane is shown: only a path that names a regular file; when that
// leaves none, the first pane is shown all the same.
std::vector<bool> ShownPanes(const std::vector<std::string>& filePaths);

}  // namespace Tarnwell
