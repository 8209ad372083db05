/*
 * Computes the folder that holds a local path, and from it the sources one level up from the last
 * run. A source that is not local, or that has no parent, refuses the whole plan.
 */
#include "mainwindow/model/parent_folders.h"

namespace Tarnwell {
namespace {

// path without the "/" at its end, except for the root itself.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::optional<std::string> ParentFolderPath(const std::string& path) {
  const std::string own = WithoutTrailingSlashes(path);
  const size_t cut = own.find_last_of('/');
  if (cut == std::string::npos || own == "/") return std::nullopt;
  // Traces: "/a//b/" becomes "/a//b", cut at 3 gives "/a/" and then "/a"; "/a" cuts at 0 to "",
  // which becomes "/".
  const std::string parent = WithoutTrailingSlashes(own.substr(0, cut));
  return parent.empty() ? std::string("/") : parent;
}

ParentFoldersPlan PlanParentFolders(const std::vector<SourceLocation>& lastSources) {
  ParentFoldersPlan plan;
  if (lastSources.empty()) {
    plan.refusal = kNoActiveSourcesText;
    return plan;
  }
  for (const SourceLocation& source : lastSources) {
    if (source.type != LOCAL_PATH) {
      plan.refusal = kOnlyLocalSourcesText;
    } else if (std::optional<std::string> parent = ParentFolderPath(source.location)) {
      SourceLocation up;
      up.location = *parent;
      up.displayName = *parent == "/" ? *parent : parent->substr(parent->find_last_of('/') + 1);
      plan.sources.push_back(up);
      continue;
    } else {
      plan.refusal = kAlreadyAtRootText;
    }
    // Sources already added are cleared, so a refusal never comes with a partial list; the first
    // failing source's message is the one kept.
    plan.sources.clear();
    return plan;
  }
  return plan;
}

}  // namespace Tarnwell
