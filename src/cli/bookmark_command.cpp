/*
 * Handles the console's "bookmark" command. list, add and remove work on the bookmark list loaded
 * afresh for each call, and add and remove save the whole list back before announcing the change
 * to the collaboration session. A missing subcommand means list, and subcommand names match in any
 * ASCII case.
 */
#include <algorithm>

#include "cli/automation_state.h"
#include "cli/cli_bookmarks.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/terminal_text.h"
#include "core/json_escape.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// An exact match on the row's relative path, case included.
bool InResults(const std::vector<ComparisonResult>& rows, const std::string& file) {
  return std::any_of(rows.begin(), rows.end(), [&](const ComparisonResult& row) { return row.relativePath == file; });
}

std::vector<CliBookmark>::iterator FindBookmark(std::vector<CliBookmark>& bookmarks, const std::string& file) {
  return std::find_if(bookmarks.begin(), bookmarks.end(),
                      [&](const CliBookmark& bookmark) { return bookmark.filename == file; });
}

std::string BookmarkChangedMessage(const std::string& action, const std::string& file) {
  return NotificationMessage("BOOKMARK_CHANGED", "\"action\":\"" + action + "\",\"filename\":" + JsonQuote(file));
}

std::string ListText(const std::vector<CliBookmark>& bookmarks) {
  if (bookmarks.empty()) return "No bookmarks.\n";
  std::string text = "Bookmarks (" + std::to_string(bookmarks.size()) + "):\n";
  for (size_t i = 0; i < bookmarks.size(); ++i) {
    // Indices shown start at 0.
    text += "  [" + std::to_string(i) + "] " + TerminalName(bookmarks[i].filename);
    if (!bookmarks[i].note.empty()) text += "  -- " + TerminalName(bookmarks[i].note);
    text += "\n";
  }
  return text;
}

}  // namespace

CommandResult CommandProcessor::HandleBookmark(const std::vector<std::string>& words) {
  const std::string subcommand = words.size() > 1 ? AsciiLower(words[1]) : "list";
  std::vector<CliBookmark> bookmarks;
  std::string error;
  // A file that exists but cannot be read is never replaced by a shorter list.
  if (!LoadCliBookmarks(bookmarks, error)) return OutputFailure("Error: Cannot read bookmarks: " + error + "\n");

  if (subcommand == "list") return SuccessResult(ListText(bookmarks));

  if (subcommand == "add") {
    if (words.size() < 3) return OutputFailure("Usage: bookmark add <file> [note]\n");
    const std::string& file = words[2];
    const std::vector<ComparisonResult> rows = state_->GetResults();
    // With no results loaded, any name is accepted; with results loaded, only a path present in
    // them is accepted.
    if (!rows.empty() && !InResults(rows, file)) return OutputFailure("Error: \"" + file + "\" not in current results.\n");
    // An existing bookmark answers success without saving, so add never creates a second entry for
    // the same file.
    if (FindBookmark(bookmarks, file) != bookmarks.end()) return SuccessResult("Already bookmarked: " + file + "\n");
    // Only the fourth word becomes the note; any words after it are ignored.
    bookmarks.push_back({file, words.size() > 3 ? words[3] : ""});
    if (!SaveCliBookmarks(bookmarks, error)) return OutputFailure("Error: Bookmark not saved: " + error + "\n");
    // The session hears of the change only after the save has succeeded.
    NotifySession(BookmarkChangedMessage("add", file));
    return SuccessResult("Bookmark added: " + file + "\n");
  }

  if (subcommand == "remove") {
    if (words.size() < 3) return OutputFailure("Usage: bookmark remove <file>\n");
    const std::string& file = words[2];
    auto found = FindBookmark(bookmarks, file);
    if (found == bookmarks.end()) return OutputFailure("Bookmark not found: " + file + "\n");
    // Only the first entry with that name is erased.
    bookmarks.erase(found);
    if (!SaveCliBookmarks(bookmarks, error)) return OutputFailure("Error: Bookmark not removed: " + error + "\n");
    NotifySession(BookmarkChangedMessage("remove", file));
    return SuccessResult("Bookmark removed: " + file + "\n");
  }

  return OutputFailure("Unknown bookmark subcommand. Use: list|add|remove\n");
}

}  // namespace Tarnwell
