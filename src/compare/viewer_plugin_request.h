#pragma once
#include <string>
#include <vector>

class wxWindow;

namespace Tarnwell {

class FileViewerPluginRegistry;

// A viewer request of the compare-specific-files command: asks registry for the first enabled
// plugin that handles the extension of paths[0] (ViewerExtensionOf); when one answers, creates
// its viewer with parent, all paths, their file names and the title "File Comparison", shows it
// modally, deletes it and returns true. False when no plugin answers, the plugin makes no
// viewer or paths is empty: the caller then opens the N-way file viewer for the same files.
bool OpenInViewerPlugin(wxWindow* parent, const std::vector<std::string>& paths, const FileViewerPluginRegistry& registry);

}  // namespace Tarnwell
