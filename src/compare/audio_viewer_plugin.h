#pragma once
#include "compare/model/file_viewer_plugin.h"

namespace Tarnwell {

// The built-in plugin for ".wav", ".flac", ".mp3" and ".ogg" files: opens an
// AudioCompareDialog on the chosen files.
class AudioViewerPlugin : public FileViewerPlugin {
 public:
  bool CanHandle(const std::string& extension) const override;
  // The dialog titles itself; title is not used.
  wxDialog* CreateViewer(wxWindow* parent, const std::vector<std::string>& paths, const std::vector<std::string>& names,
                         const std::string& title) override;
  std::string GetName() const override;
  std::string GetDescription() const override;
  std::string GetExtensions() const override;
};

}  // namespace Tarnwell
