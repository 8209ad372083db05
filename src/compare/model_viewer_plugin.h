#pragma once
#include "compare/model/file_viewer_plugin.h"

namespace Tarnwell {

// The built-in "3D Model Viewer" for ".stl" and ".obj" files: two files open a PairModelDialog,
// one or three and more a MultiModelDialog.
class ModelViewerPlugin : public FileViewerPlugin {
 public:
  bool CanHandle(const std::string& extension) const override;
  // The dialog has its own title; title is not used.
  wxDialog* CreateViewer(wxWindow* parent, const std::vector<std::string>& paths, const std::vector<std::string>& names,
                         const std::string& title) override;
  std::string GetName() const override;
  std::string GetDescription() const override;
  std::string GetExtensions() const override;
};

}  // namespace Tarnwell
