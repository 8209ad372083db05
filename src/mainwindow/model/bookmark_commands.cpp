/*
 * Small helpers for the bookmark commands: mapping a choice position to a store index, restoring a
 * Git source's repository path and ref, and the failure text and JSON notice around Save Bookmark.
 */
#include "mainwindow/model/bookmark_commands.h"

#include "core/json_escape.h"
#include "sources/git_location.h"

namespace Tarnwell {

std::optional<size_t> BookmarkIndexOfChoice(int position, size_t count) {
  // Position 0 is "(None)" and a negative position means no selection. E.g. with count 3, position
  // 3 gives index 2 and position 4 gives nothing.
  if (position <= 0 || static_cast<size_t>(position) > count) return std::nullopt;
  return static_cast<size_t>(position) - 1;
}

std::vector<SourceLocation> BookmarkSourcesForPanel(const NWayBookmark& bookmark) {
  std::vector<SourceLocation> sources = bookmark.sources;
  for (SourceLocation& source : sources) {
    // Only Git sources with an empty repository path are filled; a location ParseGitLocation
    // rejects is left as it is.
    if (source.type != GIT_REPO || !source.gitRepoPath.empty()) continue;
    if (std::optional<GitLocationParts> parts = ParseGitLocation(source.location)) {
      source.gitRepoPath = parts->repositoryPath;
      source.gitRef = parts->ref;
    }
  }
  return sources;
}

std::string BookmarkNotAddedText(const std::string& path) {
  return "The bookmarks file " + path +
         " could not be read; the log says why. The bookmark was not saved, so the file stays as it is.";
}

std::string BookmarkChangedMessage(const std::string& name) {
  return "{" + JsonQuote("type") + ":" + JsonQuote("BOOKMARK_CHANGED") + "," + JsonQuote("action") + ":" +
         JsonQuote("add") + "," + JsonQuote("filename") + ":" + JsonQuote(name, JsonShortEscapes::TabAndLineEnds) +
         "}";
}

}  // namespace Tarnwell
