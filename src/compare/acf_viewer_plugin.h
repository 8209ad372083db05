#pragma once
#include "compare/model/file_viewer_plugin.h"

namespace Tarnwell {

// The built-in plugin for ".acf" files: opens an AcfCompareDialog on the chosen files.
class AcfViewerPlugin : public FileViewerPlugin {
 public:
  bool CanHandle(const std::string& extension) const override;
  // The dialog titles itself with its difference count; title is not used.
  wxDialog* CreateViewer(wxWindow* parent, const std::vector<std::string>& paths, const std::vector<std::string>& names,
                         const std::string& title) override;
  std::string GetName() const override;
  std::string GetDescription() const override;
  std::string GetExtensions() const override;
};

}  // namespace Tarnwell
