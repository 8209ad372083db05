#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// How a viewer request names its files (the compare-specific-files command).

// The title a plugin's viewer is created with.
inline constexpr char kViewerPluginTitle[] = "File Comparison";

// The extension that picks a viewer plugin: the file name's part from its last dot on, dot
// included, in ASCII lower case; "" when the name has no dot, its only dot is its first
// character (".bashrc"), or it is "." or "..". "x.ACF" and "x.acf" both give ".acf".
std::string ViewerExtensionOf(const std::string& path);

// The file-name part of each path (after its last '/'), in order.
std::vector<std::string> ViewerFileNames(const std::vector<std::string>& paths);

}  // namespace Tarnwell
