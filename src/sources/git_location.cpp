#include "sources/git_location.h"

namespace Tarnwell {
namespace {

constexpr std::string_view kGitLocationPrefix = "git://";

}  // namespace

SourceLocation MakeGitLocation(const std::string& repositoryPath, const std::string& ref, int32_t refKind) {
  SourceLocation source;
  source.type = GIT_REPO;
  source.gitRepoPath = repositoryPath;
  source.gitRef = ref;
  source.gitRefKind = refKind;
  source.location = std::string(kGitLocationPrefix) + repositoryPath + "#" + ref;
  source.displayName = repositoryPath + " @ " + ref;
  return source;
}

std::optional<GitLocationParts> ParseGitLocation(std::string_view location) {
  if (!location.starts_with(kGitLocationPrefix)) return std::nullopt;
  std::string_view rest = location.substr(kGitLocationPrefix.size());
  const size_t hash = rest.rfind('#');
  if (hash == std::string_view::npos) return GitLocationParts{std::string(rest), {}};
  return GitLocationParts{std::string(rest.substr(0, hash)), std::string(rest.substr(hash + 1))};
}

}  // namespace Tarnwell
