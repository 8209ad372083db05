#pragma once

namespace Tarnwell {

// The main window's own command and control ids (the toolkit's Open, Exit and About ids are
// used too).
enum MainFrameId : int {
  kIdCompare = 6000,
  kIdStop = 6001,
  kIdHomeScreen = 6002,
  kIdExportCsv = 6003,
  kIdClearResults = 6004,
  kIdEditFilters = 6005,
  kIdSync = 6006,
  kIdManageBookmarks = 6007,
  kIdBookmarkChoice = 6008,
  kIdSaveBookmark = 6009,
  kIdSearchText = 6010,
  kIdQuickFilterAll = 6021,  // 6021 to 6024: the quick-filter toggles
  kIdSelectFoldersToExclude = 6054,
  kIdToggleFiltersSuppressed = 6059,
  kIdWatchTimer = 6119,
};

}  // namespace Tarnwell
