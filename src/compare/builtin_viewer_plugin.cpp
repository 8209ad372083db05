/*
 * A plugin set up entirely by its constructor arguments: its texts, a list of extensions and a
 * callback that creates the dialog. CanHandle and GetExtensions both read that list. CreateViewer
 * passes paths and names to the callback and returns whatever it creates.
 */
#include "compare/builtin_viewer_plugin.h"

#include <algorithm>
#include <utility>

namespace Tarnwell {

BuiltInViewerPlugin::BuiltInViewerPlugin(std::string name, std::string description,
                                         std::vector<std::string> extensions, OpenViewer open)
    : name_(std::move(name)),
      description_(std::move(description)),
      extensions_(std::move(extensions)),
      open_(std::move(open)) {}

bool BuiltInViewerPlugin::CanHandle(const std::string& extension) const {
  return std::find(extensions_.begin(), extensions_.end(), extension) != extensions_.end();
}

wxDialog* BuiltInViewerPlugin::CreateViewer(wxWindow* parent, const std::vector<std::string>& paths,
                                            const std::vector<std::string>& names, const std::string&) {
  return open_(parent, paths, names);
}

std::string BuiltInViewerPlugin::GetName() const { return name_; }

std::string BuiltInViewerPlugin::GetDescription() const { return description_; }

std::string BuiltInViewerPlugin::GetExtensions() const {
  std::string text;
  // Each extension after the first gets a ", " before it. For {".stl", ".obj"} this gives ".stl,
  // .obj", and an empty list gives an empty string.
  for (const std::string& extension : extensions_) text += (text.empty() ? "" : ", ") + extension;
  return text;
}

}  // namespace Tarnwell
