#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/nway_bookmark.h"
#include "mainwindow/model/filled_sources.h"
#include "records/source_location.h"

namespace Tarnwell {

// What the main window's bookmark commands decide, without a window.

inline constexpr const char* kNoSourcesCaption = "No Sources";
inline constexpr const char* kNoSourcesText = "Please add at least 2 sources before saving as bookmark";
inline constexpr size_t kBookmarkMinimumSources = 2;
inline constexpr const char* kProposedBookmarkName = "My Comparison";
inline constexpr const char* kBookmarkSavedCaption = "Success";
inline constexpr const char* kBookmarkSavedText = "Bookmark saved successfully!";

// Save Bookmark when the bookmarks file cannot be read: writing would replace what it holds.
std::string BookmarkNotAddedText(const std::string& path);

// The store index that position of the bookmark choice stands for ("(None)" is position 0);
// nothing for "(None)", no selection or a position past the count bookmarks.
std::optional<size_t> BookmarkIndexOfChoice(int position, size_t count);

// A bookmark's sources as the input panel is to show them: the bookmarks file keeps only a Git
// source's location, so a Git source whose repository path is missing gets it and its ref back
// from a "git://" location (its reference kind stays a branch, which resolves tags and commits
// too).
std::vector<SourceLocation> BookmarkSourcesForPanel(const NWayBookmark& bookmark);

// The collaboration notice after Save Bookmark:
// {"type":"BOOKMARK_CHANGED","action":"add","filename":"<name>"}.
std::string BookmarkChangedMessage(const std::string& name);

}  // namespace Tarnwell
