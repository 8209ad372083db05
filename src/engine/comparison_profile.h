#pragma once
#include <string>

namespace Tarnwell {

// A named set of the main window's fifteen option switches.
struct ComparisonProfile {
  std::string name;  // also names the file
  bool checkMissingFiles = true;
  bool checkFileSizes = true;
  bool checkModDates = true;
  bool deepComparison = false;
  bool ignoreCase = false;
  bool enableAlignment = true;
  bool matchByIdentity = false;
  bool autoNormalizeEOL = false;
  bool filterIdentical = false;
  bool filterOnlyInOne = false;
  bool showOnlyDiffs = false;
  bool flatView = false;
  bool showLeftNewer = false;
  bool showRightNewer = false;
  bool alwaysFolders = false;
};

}  // namespace Tarnwell
