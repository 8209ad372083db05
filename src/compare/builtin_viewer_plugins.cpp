#include "compare/builtin_viewer_plugins.h"

#include <memory>

#include "compare/acf_viewer_plugin.h"
#include "compare/audio_viewer_plugin.h"
#include "compare/model/file_viewer_plugin_registry.h"
#include "compare/model_viewer_plugin.h"

namespace Tarnwell {

void RegisterBuiltInViewerPlugins(FileViewerPluginRegistry& registry) {
  registry.Register(std::make_unique<AcfViewerPlugin>(), kBuiltInPluginSource);
  registry.Register(std::make_unique<AudioViewerPlugin>(), kBuiltInPluginSource);
  registry.Register(std::make_unique<ModelViewerPlugin>(), kBuiltInPluginSource);
}

}  // namespace Tarnwell
