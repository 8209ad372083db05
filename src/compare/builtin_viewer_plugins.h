#pragma once

namespace Tarnwell {

class FileViewerPluginRegistry;

// Registers the file viewer plugins that come with the program, each enabled and with the
// source kBuiltInPluginSource ("Built-in"), in the order the registry should try them. The
// windowed application calls it once at start-up with FileViewerPluginRegistry::Instance();
// a new built-in plugin is added here.
void RegisterBuiltInViewerPlugins(FileViewerPluginRegistry& registry);

}  // namespace Tarnwell
