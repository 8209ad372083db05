#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "compare/model/file_viewer_plugin_registry.h"

namespace Tarnwell {

// What the plugin manager (PluginManagerDialog) shows of the registry and how it switches a
// plugin. Row i is registry.plugins[i]; changes go straight into the registry and last until
// the process ends.

inline constexpr char kPluginManagerTitle[] = "Plugin Manager";
inline constexpr char kPluginManagerIntro[] =
    "Registered file viewer plugins. Double-click or press Space to enable/disable.";
inline constexpr char kPluginDetailsBoxLabel[] = "Details";
inline constexpr char kTogglePluginLabel[] = "Toggle Enable/Disable";
inline constexpr char kPluginManagerCloseLabel[] = "Close";

// The columns a toggle rewrites (the others: name, extensions, source).
inline constexpr int kPluginMarkColumn = 0;
inline constexpr int kPluginStatusColumn = 4;

// "+" / "-" and "Enabled" / "Disabled".
std::string PluginEnabledMark(bool enabled);
std::string PluginStatusText(bool enabled);

// The cells of row index: mark, name, extensions, source (registry.GetSourceName), status.
std::array<std::string, 5> PluginRowCells(const FileViewerPluginRegistry& registry, size_t index);

// The two details lines of a selected plugin.
struct PluginDetails {
  std::string description;  // its description, or its name when that is empty
  std::string handles;      // "Handles: " and its extensions
};
// Nothing when index is not below the number of plugins.
std::optional<PluginDetails> PluginDetailsOf(const FileViewerPluginRegistry& registry, size_t index);

// Flips the enabled flag of plugin index; false (and nothing changes) when index is not below
// the number of plugins.
bool TogglePlugin(FileViewerPluginRegistry& registry, size_t index);

}  // namespace Tarnwell
