/*
 * Picks a viewer plugin by the first path's extension and shows the viewer dialog it creates as a
 * modal dialog.
 */
#include "compare/viewer_plugin_request.h"

#include <wx/dialog.h>

#include <memory>

#include "compare/model/file_viewer_plugin_registry.h"
#include "compare/model/viewer_extension.h"

namespace Tarnwell {

bool OpenInViewerPlugin(wxWindow* parent, const std::vector<std::string>& paths, const FileViewerPluginRegistry& registry) {
  if (paths.empty()) return false;
  FileViewerPlugin* plugin = registry.FindPluginFor(ViewerExtensionOf(paths.front()));
  if (plugin == nullptr) return false;
  // The unique_ptr owns the dialog, so it is deleted after ShowModal returns.
  std::unique_ptr<wxDialog> viewer(plugin->CreateViewer(parent, paths, ViewerFileNames(paths), kViewerPluginTitle));
  if (!viewer) return false;
  viewer->ShowModal();
  return true;
}

}  // namespace Tarnwell
