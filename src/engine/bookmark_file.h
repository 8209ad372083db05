#pragma once
#include <string>
#include <vector>

#include "engine/nway_bookmark.h"

namespace Tarnwell {

// The text of a bookmark file (version 2): {"version": 2, "bookmarks": [...]}, each
// bookmark with "name", "sources" ("type", "location", "displayName", and for GitHub
// sources "owner", "repo", "branch") and "filters" ("pattern", "isRegex", "isExclude").
// Source kinds without a type name of their own are written as "LOCAL_PATH".
std::string BookmarksToJson(const std::vector<NWayBookmark>& bookmarks);

// The bookmarks of a file text in that format. Throws std::runtime_error naming what is
// wrong when the text is not a version 2 bookmark file.
std::vector<NWayBookmark> ParseBookmarkFile(const std::string& text);

}  // namespace Tarnwell
