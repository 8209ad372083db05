#pragma once
#include <string>

#include "engine/nway_bookmark.h"
#include "records/source_location.h"

namespace Tarnwell {

// The texts of the N-way bookmark manager and editor, without a window. Names are UTF-8.

inline constexpr const char* kBookmarkManagerTitle = "Manage N-Way Bookmarks";
inline constexpr const char* kBookmarkEditorTitle = "Add/Edit N-Way Bookmark";

// The manager's line of a bookmark: "<name> (<count> sources)", "sources" for one source too.
std::string BookmarkLine(const NWayBookmark& bookmark);

// The editor's line of a source: its kind in brackets ("[Local]", "[Git Tag]", … "[?]" for a
// kind the editor does not offer), a blank and its display name.
std::string BookmarkSourceLine(const SourceLocation& source);

// The question before a bookmark is deleted, captioned kConfirmDeleteCaption.
std::string DeleteBookmarkQuestion(const std::string& name);
inline constexpr const char* kConfirmDeleteCaption = "Confirm Delete";
inline constexpr const char* kRemoveSourceQuestion = "Remove this source?";
inline constexpr const char* kRemoveSourceCaption = "Confirm";

// The error boxes when the bookmarks file at path could not be written or read.
inline constexpr const char* kBookmarkSaveFailedCaption = "Save Failed";
std::string BookmarkSaveFailedText(const std::string& path);
inline constexpr const char* kBookmarkLoadFailedCaption = "Load Failed";
std::string BookmarkLoadFailedText(const std::string& path);

}  // namespace Tarnwell
