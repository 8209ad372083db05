#pragma once
#include <string>
#include <vector>

#include "records/source_location.h"

namespace Tarnwell {

// Which folders the three-way folder merge takes: the first three local folders of the last
// run, or else the user's answers to three folder questions.

inline constexpr char kBaseLabel[] = "BASE";
inline constexpr char kOursLabel[] = "OURS";
inline constexpr char kTheirsLabel[] = "THEIRS";

// The locations of the local-folder sources (LOCAL_PATH), in source order.
std::vector<std::string> LocalFolderLocations(const std::vector<SourceLocation>& sources);

// One folder question: its message and the folder it starts in (empty: none).
struct FolderQuestion {
  std::string message;
  std::string defaultPath;
};

// Nothing when localFolders holds three or more (the first three are taken without asking);
// otherwise "Select BASE directory" and "Select OURS directory", starting in the first and the
// second local folder where there are such, and "Select THEIRS directory", starting nowhere.
std::vector<FolderQuestion> ThreeWayFolderQuestions(const std::vector<std::string>& localFolders);

}  // namespace Tarnwell
