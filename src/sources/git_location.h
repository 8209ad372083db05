#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/source_location.h"

namespace Tarnwell {

// The source of a Git repository at a ref: type GIT_REPO with gitRepoPath, gitRef and
// gitRefKind (a GitRefKind) set, location "git://" + path + "#" + ref and display name
// path + " @ " + ref; every other member at its default.
SourceLocation MakeGitLocation(const std::string& repositoryPath, const std::string& ref, int32_t refKind);

// What a "git://" location names: the repository path and the ref after the last '#', so a
// folder name holding '#' survives. Without a '#' the whole rest is the path and ref is empty.
struct GitLocationParts {
  std::string repositoryPath;
  std::string ref;
};
// The parts of location, the reverse of MakeGitLocation; nothing when location does not start
// with "git://".
std::optional<GitLocationParts> ParseGitLocation(std::string_view location);

}  // namespace Tarnwell
