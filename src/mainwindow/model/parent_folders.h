#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/source_location.h"

namespace Tarnwell {

// The folder that holds a local path: the last component and the "/" before it dropped
// (trailing and doubled "/" count as one); none for "/" and for a bare name.
std::optional<std::string> ParentFolderPath(const std::string& path);

// What going one level up from the last run's sources gives: the new sources (local folders
// named after their last component, "/" for the root), or the message that refuses it.
struct ParentFoldersPlan {
  std::vector<SourceLocation> sources;
  std::string refusal;  // empty when sources holds the new list
};

ParentFoldersPlan PlanParentFolders(const std::vector<SourceLocation>& lastSources);

inline constexpr const char* kParentFoldersTitle = "Compare Parent Folders";
inline constexpr const char* kNoActiveSourcesText = "No active sources - run a comparison first.";
inline constexpr const char* kOnlyLocalSourcesText = "Compare Parent Folders only works with local path sources.";
inline constexpr const char* kAlreadyAtRootText = "Already at the root - cannot go up further.";

}  // namespace Tarnwell
