#pragma once
#include <memory>
#include <string>
#include <vector>

#include "compare/model/file_viewer_plugin.h"

namespace Tarnwell {

// The source text of the plugins that come with the program.
inline constexpr char kBuiltInPluginSource[] = "Built-in";
// The source text of a plugin that has no sourceNames entry.
inline constexpr char kUnknownPluginSource[] = "Unknown";

// A plugin module loaded into the process: two texts (its path and its name) and its handle.
// The program loads no plugin modules (only built-in plugins exist, so no code is run from a
// writable place); the record and its release at exit stay for the registry's contract.
struct LoadedPluginModule {
  std::string path;
  std::string name;
  void* handle = nullptr;  // as dlopen gives it; null for none
};

// An object the registry keeps alive until exit for its plugins (destroyed after the modules
// are released, so it must not depend on module code).
class PluginAuxiliaryObject {
 public:
  virtual ~PluginAuxiliaryObject() = default;
};

// Releases a module handle: dlclose, or a test's recorder.
using PluginModuleRelease = int (*)(void* handle);

// The process's file viewer plugins, in registration order. Used on the user-interface thread
// only (no lock); only the first construction of Instance() is guarded.
//
// Users: the compare-specific-files command asks FindPluginFor for the first chosen file's
// extension (OpenInViewerPlugin in compare/viewer_plugin_request.h does the whole request) and
// opens the N-way viewer when none answers; the plugin manager (compare/plugin_manager_dialog.h)
// reads plugins and sourceNames and flips each plugin's enabled flag.
class FileViewerPluginRegistry {
 public:
  // The process-wide registry: made on first use, destroyed at exit.
  static FileViewerPluginRegistry& Instance();

  // An empty registry whose module handles are released with dlclose.
  FileViewerPluginRegistry();
  // An empty registry whose module handles are released with release (tests).
  explicit FileViewerPluginRegistry(PluginModuleRelease release);

  // Deletes every plugin in list order, then releases every module whose handle is not null in
  // list order, then destroys the members in reverse order (modules, auxiliaryObjects,
  // sourceNames, plugins): no module is released while a plugin exists.
  ~FileViewerPluginRegistry();

  FileViewerPluginRegistry(const FileViewerPluginRegistry&) = delete;
  FileViewerPluginRegistry& operator=(const FileViewerPluginRegistry&) = delete;

  // Appends plugin (a null one is ignored) with its source text at the same index: sourceNames
  // is first cut or padded with "Unknown" to the number of plugins already registered.
  void Register(std::unique_ptr<FileViewerPlugin> plugin, std::string sourceName);

  // The first enabled plugin, in registration order, whose CanHandle accepts extension (lower
  // case with its dot); null when none does. The registry keeps ownership.
  FileViewerPlugin* FindPluginFor(const std::string& extension) const;

  // sourceNames[index], or "Unknown" when index is at or past its end.
  const std::string& GetSourceName(size_t index) const;

  // Owned plugins in registration order; the plugin manager's row i is plugins[i].
  std::vector<std::unique_ptr<FileViewerPlugin>> plugins;
  // Where each plugin came from, by index (kBuiltInPluginSource); may be shorter than plugins.
  std::vector<std::string> sourceNames;
  // Destroyed at exit after the modules are released.
  std::vector<std::unique_ptr<PluginAuxiliaryObject>> auxiliaryObjects;
  // One record per loaded plugin module (none: see LoadedPluginModule).
  std::vector<LoadedPluginModule> modules;

 private:
  PluginModuleRelease releaseModule_;
};

}  // namespace Tarnwell
