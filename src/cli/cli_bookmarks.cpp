/*
 * Keeps the command-line bookmarks as a JSON array in a file of the per-user local data folder.
 * Loading reads the file, treats a missing file as an empty list and skips malformed entries.
 * Saving formats the whole list and replaces the file atomically, after creating the folder.
 */
#include "cli/cli_bookmarks.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "core/json_escape.h"
#include "core/json_reader.h"
#include "core/json_value.h"
#include "core/logger.h"
#include "platform/ascii_text.h"
#include "platform/atomic_file.h"
#include "platform/state_file.h"
#include "platform/user_folders.h"

namespace Tarnwell {

std::string CliBookmarksPath() {
  std::string folder = LocalAppDataFolder();
  // Empty when the folder is unknown; loading treats that as no file and saving as an error.
  return folder.empty() ? std::string() : folder + "/cli_bookmarks.json";
}

std::string FormatCliBookmarks(const std::vector<CliBookmark>& bookmarks) {
  std::string text = "[";
  for (size_t i = 0; i < bookmarks.size(); ++i) {
    if (i > 0) text += ",";
    // Both keys are written every time, even for an empty note.
    text += "{\"filename\":" + JsonQuote(bookmarks[i].filename) + ",\"note\":" + JsonQuote(bookmarks[i].note) + "}";
  }
  return text + "]\n";
}

bool ParseCliBookmarks(const std::string& text, std::vector<CliBookmark>& bookmarks, std::string& error) {
  bookmarks.clear();
  // A blank text is an empty list, not an error.
  if (IsAllBlanks(text)) return true;
  JsonValue root;
  try {
    root = ParseJson(text);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  if (root.kind == JsonKind::Null) return true;  // "[]"
  if (root.kind != JsonKind::Array) {
    error = "not a JSON array";
    return false;
  }
  for (const JsonValue& item : root.items) {
    const JsonValue& filename = item.Get("filename");
    // Entries without a non-empty string filename are skipped one by one rather than failing the
    // whole file.
    if (filename.kind != JsonKind::String || filename.stringValue.empty()) continue;
    bookmarks.push_back({filename.stringValue, item.Get("note").AsString()});
  }
  return true;
}

bool LoadCliBookmarks(std::vector<CliBookmark>& bookmarks, std::string& error) {
  bookmarks.clear();
  const std::string path = CliBookmarksPath();
  if (path.empty()) return true;  // no per-user folder, so no file
  std::string text;
  if (!ReadStateFileBytes(path, text)) {
    // Only a missing file counts as an empty list; any other read failure is reported with the
    // text for errno.
    if (errno == ENOENT) return true;
    error = path + ": " + StateFileReadError(errno);
    return false;
  }
  std::string reason;
  if (!ParseCliBookmarks(text, bookmarks, reason)) {
    error = path + ": " + reason;
    return false;
  }
  return true;
}

std::vector<CliBookmark> LoadCliBookmarks() {
  std::vector<CliBookmark> bookmarks;
  std::string error;
  // The error is discarded; the out-parameter form leaves the list empty on failure, so the result
  // is empty then.
  LoadCliBookmarks(bookmarks, error);
  return bookmarks;
}

bool SaveCliBookmarks(const std::vector<CliBookmark>& bookmarks, std::string& error) {
  const std::string path = CliBookmarksPath();
  // Each failing branch below sets error and falls through to the shared log line; only a
  // successful write returns early.
  const std::string folder = LocalAppDataFolder();
  if (path.empty()) {
    error = "the per-user data folder is unknown";
  } else if (!EnsureFolder(folder)) {
    error = "cannot create the folder " + folder;
  } else if (WriteFileAtomically(path, FormatCliBookmarks(bookmarks), &error)) {
    return true;
  }
  Logger::Instance().Error("CliBookmarks: failed to write bookmarks: " + error);
  return false;
}

}  // namespace Tarnwell
