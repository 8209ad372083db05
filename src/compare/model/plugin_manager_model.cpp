/*
 * Maps the file viewer plugin registry onto the plugin manager's table rows and details pane, and
 * flips a plugin's enabled flag in place. Each function reads registry.plugins[index] directly, so
 * a toggle shows on the next read of the same row.
 */
#include "compare/model/plugin_manager_model.h"

namespace Tarnwell {

std::string PluginEnabledMark(bool enabled) { return enabled ? "+" : "-"; }

std::string PluginStatusText(bool enabled) { return enabled ? "Enabled" : "Disabled"; }

std::array<std::string, 5> PluginRowCells(const FileViewerPluginRegistry& registry, size_t index) {
  // at() throws std::out_of_range for an index past the end, whereas the two functions below check
  // the index and return nothing or false.
  const FileViewerPlugin& plugin = *registry.plugins.at(index);
  return {PluginEnabledMark(plugin.enabled), plugin.GetName(), plugin.GetExtensions(), registry.GetSourceName(index),
          PluginStatusText(plugin.enabled)};
}

std::optional<PluginDetails> PluginDetailsOf(const FileViewerPluginRegistry& registry, size_t index) {
  if (index >= registry.plugins.size()) return std::nullopt;
  const FileViewerPlugin& plugin = *registry.plugins[index];
  std::string description = plugin.GetDescription();
  // The local copy of the description is moved into the result; the name stands in only when it is
  // empty.
  return PluginDetails{description.empty() ? plugin.GetName() : std::move(description),
                       "Handles: " + plugin.GetExtensions()};
}

bool TogglePlugin(FileViewerPluginRegistry& registry, size_t index) {
  if (index >= registry.plugins.size()) return false;
  // Only the flag changes; the caller must rebuild the row's mark and status cells to show it.
  registry.plugins[index]->enabled = !registry.plugins[index]->enabled;
  return true;
}

}  // namespace Tarnwell
