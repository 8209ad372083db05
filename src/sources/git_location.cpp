#include "sources/git_location.h"

namespace Tarnwell {

SourceLocation MakeGitLocation(const std::string& repositoryPath, const std::string& ref, int32_t refKind) {
  SourceLocation source;
  source.type = GIT_REPO;
  source.gitRepoPath = repositoryPath;
  source.gitRef = ref;
  source.gitRefKind = refKind;
  source.location = "git://" + repositoryPath + "#" + ref;
  source.displayName = repositoryPath + " @ " + ref;
  return source;
}

}  // namespace Tarnwell
