/*
 * Holds the process's file viewer plugins in registration order, each with a source text at the
 * same index, and finds the first enabled plugin that accepts an extension. Register keeps the two
 * lists aligned. The destructor deletes every plugin before any module handle is released.
 */
#include "compare/model/file_viewer_plugin_registry.h"

#include <dlfcn.h>

namespace Tarnwell {

FileViewerPluginRegistry& FileViewerPluginRegistry::Instance() {
  static FileViewerPluginRegistry registry;
  return registry;
}

// The default constructor delegates to the other one, so handles are released by dlclose.
FileViewerPluginRegistry::FileViewerPluginRegistry() : FileViewerPluginRegistry(&dlclose) {}

FileViewerPluginRegistry::FileViewerPluginRegistry(PluginModuleRelease release) : releaseModule_(release) {}

FileViewerPluginRegistry::~FileViewerPluginRegistry() {
  // Each plugin is reset first, so no plugin object is left when the module handles below are
  // released.
  for (std::unique_ptr<FileViewerPlugin>& plugin : plugins) plugin.reset();
  plugins.clear();
  for (const LoadedPluginModule& module : modules)
    if (module.handle != nullptr) releaseModule_(module.handle);
}

void FileViewerPluginRegistry::Register(std::unique_ptr<FileViewerPlugin> plugin, std::string sourceName) {
  if (!plugin) return;
  // Pads or cuts sourceNames to the current plugin count. With 2 plugins and no source texts it
  // becomes two "Unknown" entries; with 3 texts and 1 plugin it is cut to 1. The new text then
  // lands at the new plugin's index.
  sourceNames.resize(plugins.size(), kUnknownPluginSource);  // keeps sourceNames[i] with plugins[i]
  plugins.push_back(std::move(plugin));
  sourceNames.push_back(std::move(sourceName));
}

FileViewerPlugin* FileViewerPluginRegistry::FindPluginFor(const std::string& extension) const {
  // plugins is a public vector, so a null entry is skipped rather than called.
  for (const std::unique_ptr<FileViewerPlugin>& plugin : plugins)
    if (plugin && plugin->enabled && plugin->CanHandle(extension)) return plugin.get();
  return nullptr;
}

const std::string& FileViewerPluginRegistry::GetSourceName(size_t index) const {
  // A static copy, so the returned reference stays valid after the call.
  static const std::string unknown(kUnknownPluginSource);
  return index < sourceNames.size() ? sourceNames[index] : unknown;
}

}  // namespace Tarnwell
