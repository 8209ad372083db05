#pragma once
#include <cstdint>
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// The source of a Git repository at a ref: type GIT_REPO with gitRepoPath, gitRef and
// gitRefKind (a GitRefKind) set, location "git://" + path + "#" + ref and display name
// path + " @ " + ref; every other member at its default.
SourceLocation MakeGitLocation(const std::string& repositoryPath, const std::string& ref, int32_t refKind);

}  // namespace Tarnwell
