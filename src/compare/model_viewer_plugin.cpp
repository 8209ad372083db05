/*
 * Offers the model viewer for .stl and .obj files and picks the dialog by how many files are
 * opened.
 */
#include "compare/model_viewer_plugin.h"

#include "compare/model_compare_dialog.h"

namespace Tarnwell {

bool ModelViewerPlugin::CanHandle(const std::string& extension) const {
  // The comparison is exact, so ".STL" or an extension without its dot does not match.
  return extension == ".stl" || extension == ".obj";
}

wxDialog* ModelViewerPlugin::CreateViewer(wxWindow* parent, const std::vector<std::string>& paths,
                                          const std::vector<std::string>& names, const std::string&) {
  if (paths.empty()) return nullptr;
  if (paths.size() == 2) return new PairModelDialog(parent, paths, names);
  // One file, or three and more, open the multi view.
  return new MultiModelDialog(parent, paths, names);
}

std::string ModelViewerPlugin::GetName() const { return "3D Model Viewer"; }

std::string ModelViewerPlugin::GetDescription() const {
  return "Shows STL and OBJ models side by side in views that turn with the mouse and zoom with the wheel, and "
         "can follow each other.";
}

std::string ModelViewerPlugin::GetExtensions() const { return ".stl, .obj"; }

}  // namespace Tarnwell
