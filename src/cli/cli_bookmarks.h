#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// One command-line bookmark: a file name of the results, with an optional note.
struct CliBookmark {
  std::string filename;
  std::string note;

  bool operator==(const CliBookmark&) const = default;
};

// The per-user file of the command-line bookmarks, LocalAppDataFolder()/cli_bookmarks.json;
// empty when that folder is unknown (there is no working-directory fallback).
std::string CliBookmarksPath();

// The file text: one line [{"filename":"...","note":"..."},...] and a line feed, both keys
// always written, every string through JsonEscape.
std::string FormatCliBookmarks(const std::vector<CliBookmark>& bookmarks);

// The entries of a file text, in file order: every object of the array that has a non-empty
// string "filename" (its "note", when a string, comes along). Empty and "[]" texts give no
// entries. False, with the reason in error, when the text is not a JSON array.
bool ParseCliBookmarks(const std::string& text, std::vector<CliBookmark>& bookmarks, std::string& error);

// Reads the file into bookmarks. A missing file is an empty list. False, with the reason in
// error (naming the file) and bookmarks empty, when the file exists but cannot be read or
// is not a bookmark list.
bool LoadCliBookmarks(std::vector<CliBookmark>& bookmarks, std::string& error);

// The list of the file; empty when it is missing, unreadable or malformed.
std::vector<CliBookmark> LoadCliBookmarks();

// Replaces the file atomically with the list, creating its folder. False, logged and with
// the reason in error, when it cannot be written; the old file then stays as it was.
bool SaveCliBookmarks(const std::vector<CliBookmark>& bookmarks, std::string& error);

}  // namespace Tarnwell
