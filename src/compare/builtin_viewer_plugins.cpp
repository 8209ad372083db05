/*
 * Registers three built-in viewers, ACF, audio and 3D model, in that order. Each is a
 * BuiltInViewerPlugin tagged with kBuiltInPluginSource, whose lambda creates its dialog from the
 * paths and names the registry passes in. The title that CreateViewer receives never reaches these
 * lambdas.
 */
#include "compare/builtin_viewer_plugins.h"

#include <memory>

#include "compare/acf_compare_dialog.h"
#include "compare/audio_compare_dialog.h"
#include "compare/builtin_viewer_plugin.h"
#include "compare/model/file_viewer_plugin_registry.h"
#include "compare/model_compare_dialog.h"

namespace Tarnwell {

void RegisterBuiltInViewerPlugins(FileViewerPluginRegistry& registry) {
  using Paths = std::vector<std::string>;
  registry.Register(
      std::make_unique<BuiltInViewerPlugin>(
          "ACF Compare",
          "Compares ACF files (such as Steam app manifests) key by key: each file's value side by side, with the "
          "keys that differ or are missing marked.",
          Paths{".acf"},
          [](wxWindow* parent, const Paths& paths, const Paths& names) -> wxDialog* {
            return new AcfCompareDialog(parent, paths, names);
          }),
      kBuiltInPluginSource);
  registry.Register(
      std::make_unique<BuiltInViewerPlugin>(
          "Audio Compare",
          "Shows the waveforms of audio files one above the other, to zoom, pan and play with a moving cursor.",
          Paths{".wav", ".flac", ".mp3", ".ogg"},
          [](wxWindow* parent, const Paths& paths, const Paths& names) -> wxDialog* {
            // Opens the same dialog that AudioViewerPlugin creates, with the default player
            // because no player is passed.
            return new AudioCompareDialog(parent, paths, names);
          }),
      kBuiltInPluginSource);
  // Two models open side by side; one, or three and more, in one window of views.
  registry.Register(
      std::make_unique<BuiltInViewerPlugin>(
          "3D Model Viewer",
          "Shows STL and OBJ models side by side in views that turn with the mouse and zoom with the wheel, and "
          "can follow each other.",
          Paths{".stl", ".obj"},
          [](wxWindow* parent, const Paths& paths, const Paths& names) -> wxDialog* {
            // With no files there is nothing to show, so null tells the caller that no viewer was
            // made.
            if (paths.empty()) return nullptr;
            // Exactly two paths open the side-by-side pair dialog. One path, or three and more,
            // open a single MultiModelDialog; for example, three files share one window of views.
            if (paths.size() == 2) return new PairModelDialog(parent, paths, names);
            return new MultiModelDialog(parent, paths, names);
          }),
      kBuiltInPluginSource);
}

}  // namespace Tarnwell
