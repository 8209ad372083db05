#pragma once
#include <string>
#include <vector>

class wxDialog;
class wxWindow;

namespace Tarnwell {

// A file viewer plugin offers a comparison window of its own for files with particular
// extensions. Plugins are built into the program: each is made once at start-up and handed to
// FileViewerPluginRegistry (compare/model/file_viewer_plugin_registry.h), which owns it for the
// rest of the run; RegisterBuiltInViewerPlugins (compare/builtin_viewer_plugins.h) is where a
// new plugin is added. Everything is called on the user-interface thread.
//
// The header needs no window library: a plugin's .cpp that builds a wxDialog lives in a window
// target; logic that only looks plugins up stays in a model.
class FileViewerPlugin {
 public:
  virtual ~FileViewerPlugin() = default;

  // True when this plugin views files of extension: lower case, leading dot included (".acf"),
  // as ViewerExtensionOf (compare/model/viewer_extension.h) builds it; "" for no extension.
  virtual bool CanHandle(const std::string& extension) const = 0;

  // A new viewer dialog for the files, which the caller owns: it shows it with ShowModal and
  // deletes it. paths are full paths in the user's order, names the file-name part of each
  // (same order), title the caller's window title ("File Comparison"); the dialog may set its
  // own title. Null when the plugin cannot view these files: the caller then opens the N-way
  // viewer instead.
  virtual wxDialog* CreateViewer(wxWindow* parent, const std::vector<std::string>& paths,
                                 const std::vector<std::string>& names, const std::string& title) = 0;

  // The display name, e.g. in the plugin manager's Name column.
  virtual std::string GetName() const = 0;
  // A sentence on what the plugin shows; may be empty.
  virtual std::string GetDescription() const = 0;
  // The handled extensions as one display text, shown unchanged (".acf", ".obj, .stl").
  virtual std::string GetExtensions() const = 0;

  // Only enabled plugins take part in lookups. The plugin manager flips it; it is never stored,
  // so every run starts with each plugin as it was built (enabled unless it says otherwise).
  bool enabled = true;
};

}  // namespace Tarnwell
