#pragma once
#include <cstdint>

namespace Tarnwell {

// The main window's synchronisation settings, replaced whole by the sync rules dialog.
struct SyncRules {
  int32_t direction = 0;  // 0 copy source to target, 1 newer wins, 2 larger wins, 3 bidirectional
  int32_t scope = 0;      // 0 all differing files, 1 missing files only, 2 only if the source is newer
  bool deleteOrphans = false;
  bool dryRun = false;
};

}  // namespace Tarnwell
