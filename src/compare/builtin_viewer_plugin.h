#pragma once
#include <functional>
#include <string>
#include <vector>

#include "compare/model/file_viewer_plugin.h"

namespace Tarnwell {

// A plugin that comes with the program: its texts, the extensions it views (lower case, with
// the dot, in display order) and the dialog it opens on the chosen files.
class BuiltInViewerPlugin : public FileViewerPlugin {
 public:
  // Makes the viewer for the files, or null when it cannot view them.
  using OpenViewer = std::function<wxDialog*(wxWindow* parent, const std::vector<std::string>& paths,
                                             const std::vector<std::string>& names)>;

  BuiltInViewerPlugin(std::string name, std::string description, std::vector<std::string> extensions,
                      OpenViewer open);

  bool CanHandle(const std::string& extension) const override;
  // The dialogs title themselves; title is not used.
  wxDialog* CreateViewer(wxWindow* parent, const std::vector<std::string>& paths, const std::vector<std::string>& names,
                         const std::string& title) override;
  std::string GetName() const override;
  std::string GetDescription() const override;
  // The extensions joined with ", ".
  std::string GetExtensions() const override;

 private:
  std::string name_;
  std::string description_;
  std::vector<std::string> extensions_;
  OpenViewer open_;
};

}  // namespace Tarnwell
