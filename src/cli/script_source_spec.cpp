#include "cli/script_engine.h"
#include "sources/git_location.h"

namespace Tarnwell {
namespace {

const std::string kGitHubPrefix = "github://";
const std::string kGitPrefix = "git://";

// text split at its first separator; without one, all of text and the fallback.
std::pair<std::string, std::string> SplitAtFirst(const std::string& text, char separator, const std::string& fallback) {
  size_t at = text.find(separator);
  if (at == std::string::npos) return {text, fallback};
  return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

SourceLocation ScriptEngine::ParseSourceSpec(const std::string& text) {
  if (text.starts_with(kGitHubPrefix)) {
    auto [repository, ref] = SplitAtFirst(text.substr(kGitHubPrefix.size()), '@', "main");
    auto [owner, name] = SplitAtFirst(repository, '/', "");
    SourceLocation source;
    source.type = GITHUB_REPO;
    source.owner = owner;
    source.repo = name;
    source.branch = ref;
    source.location = text;
    source.displayName = text;
    return source;
  }
  if (text.starts_with(kGitPrefix)) {
    // Without a ref the checked-out commit is meant.
    auto [path, ref] = SplitAtFirst(text.substr(kGitPrefix.size()), '@', "HEAD");
    SourceLocation source = MakeGitLocation(path, ref, GIT_REF_BRANCH);
    source.location = path;
    source.displayName = text;
    return source;
  }
  return SourceLocation(text);
}

}  // namespace Tarnwell
