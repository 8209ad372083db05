#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "records/hunk_annotation.h"

namespace Tarnwell {

// A saved comparison session.
struct SessionData {
  std::string name;       // also names the file (SessionManager::SanitizeFileName)
  std::string timestamp;  // time text of the save
  bool isNWayMode = false;
  std::vector<std::string> sourcePaths;
  std::vector<std::string> sourceTypes;  // index-aligned with sourcePaths; a missing entry is "local"
  bool deepComparison = false;
  bool ignoreCase = false;
  std::string includeFilter;
  std::string excludeFilter;  // patterns joined by ';' (also ',', '|' or blanks)
  bool useRegex = false;
  bool showIdentical = true;
  bool showDifferent = true;
  bool showOnlyLeft = true;
  bool showOnlyRight = true;
  int32_t activeTab = -1;  // selected results tab; -1 none
  int32_t totalFiles = -1;  // statistics; -1 not recorded
  int32_t identical = -1;
  int32_t different = -1;
  int32_t orphans = -1;
  std::string lastAccessed;  // local time of the last load
  bool pinned = false;
  std::map<std::string, std::string> reviewStatus;                 // relative path -> mark ("reviewed")
  std::map<std::string, std::vector<HunkAnnotation>> annotations;  // relative path -> notes
};

// One entry of the session list.
struct SessionInfo {
  std::string name;      // the file name without ".session"
  std::string modified;  // local last-write time "%Y-%m-%d %H:%M:%S"
};

}  // namespace Tarnwell
