#pragma once
#include <string>

namespace Tarnwell {

class SettingsStore;

// The nine options of the N-way viewer, with their defaults. They live in group "DiffViewer"
// of the settings store as "1" / "0".
struct DiffViewerOptions {
  bool ignoreEmptyLines = true;
  bool ignoreWhitespace = true;
  bool smartAlignment = true;
  bool showInvisible = false;
  bool normalizeLineEnds = false;
  bool collapseIdentical = true;
  bool wordWrap = false;
  bool prettyPrint = false;
  bool syncScroll = true;
  bool operator==(const DiffViewerOptions&) const = default;
};

// The stored options; a missing or unreadable value keeps its default.
DiffViewerOptions LoadDiffViewerOptions(const SettingsStore& store);

// Stores all nine options in one rewrite. A failure is logged and answered false; the file
// keeps what it held.
bool SaveDiffViewerOptions(SettingsStore& store, const DiffViewerOptions& options);

}  // namespace Tarnwell
