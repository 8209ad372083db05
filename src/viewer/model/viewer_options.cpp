/*
 * Maps the viewer options to settings keys through one table of key and member pointer that both
 * the loader and the saver walk, so an entry added there is read and written under the same key.
 */
#include "viewer/model/viewer_options.h"

#include <utility>
#include <vector>

#include "core/logger.h"
#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

struct OptionEntry {
  const char* key;
  bool DiffViewerOptions::*member;
};

constexpr OptionEntry kOptionEntries[] = {
    {"DiffViewer/IgnoreEmptyLines", &DiffViewerOptions::ignoreEmptyLines},
    {"DiffViewer/IgnoreWhitespace", &DiffViewerOptions::ignoreWhitespace},
    {"DiffViewer/SmartAlignment", &DiffViewerOptions::smartAlignment},
    {"DiffViewer/ShowInvisible", &DiffViewerOptions::showInvisible},
    {"DiffViewer/NormalizeLineEnds", &DiffViewerOptions::normalizeLineEnds},
    {"DiffViewer/CollapseIdentical", &DiffViewerOptions::collapseIdentical},
    {"DiffViewer/WordWrap", &DiffViewerOptions::wordWrap},
    {"DiffViewer/PrettyPrint", &DiffViewerOptions::prettyPrint},
    {"DiffViewer/SyncScroll", &DiffViewerOptions::syncScroll},
};

}  // namespace

DiffViewerOptions LoadDiffViewerOptions(const SettingsStore& store) {
  DiffViewerOptions options;
  for (const OptionEntry& entry : kOptionEntries)
    if (const std::optional<bool> value = store.GetBool(entry.key)) options.*entry.member = *value;
  return options;
}

bool SaveDiffViewerOptions(SettingsStore& store, const DiffViewerOptions& options) {
  std::vector<std::pair<std::string, std::string>> values;
  for (const OptionEntry& entry : kOptionEntries) values.emplace_back(entry.key, options.*entry.member ? "1" : "0");
  std::string error;
  // All nine values go to SetMany together, and its error text is logged when it fails.
  if (store.SetMany(values, &error)) return true;
  Logger::Instance().Warning("Could not save the viewer options: " + error);
  return false;
}

}  // namespace Tarnwell
