/*
 * Keeps the bookmark list in memory and moves it to and from one file. Save writes the
 * BookmarksToJson text through WriteFileAtomically after making sure the folder exists. Load reads
 * the bytes and replaces the list with ParseBookmarkFile's result.
 */
#include "engine/bookmark_store.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <utility>

#include "core/logger.h"
#include "engine/bookmark_file.h"
#include "platform/atomic_file.h"
#include "platform/state_file.h"
#include "platform/user_folders.h"

namespace Tarnwell {

BookmarkStore::BookmarkStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::string BookmarkStore::DefaultPath() {
  std::string folder = RoamingAppDataFolder();
  return folder.empty() ? std::string() : folder + "/nway_bookmarks.json";
}

void BookmarkStore::Add(const NWayBookmark& bookmark) { bookmarks_.push_back(bookmark); }

NWayBookmark BookmarkStore::Get(size_t index) const {
  return index < bookmarks_.size() ? bookmarks_[index] : NWayBookmark{};
}

void BookmarkStore::Remove(size_t index) {
  if (index < bookmarks_.size()) bookmarks_.erase(bookmarks_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string BookmarkStore::ToJson() const { return BookmarksToJson(bookmarks_); }

bool BookmarkStore::Save() const {
  // This stays the reason when no path is set; otherwise the folder check or WriteFileAtomically
  // replaces it.
  std::string error = "no file path";
  if (!filePath_.empty()) {
    std::string folder = std::filesystem::path(filePath_).parent_path().string();
    if (!folder.empty() && !EnsureFolder(folder))
      error = "cannot create the folder " + folder;
    else if (WriteFileAtomically(filePath_, ToJson(), &error))
      return true;
  }
  Logger::Instance().Error("BookmarkStore: failed to write " + filePath_ + ": " + error);
  return false;
}

bool BookmarkStore::Load(std::string* error) {
  auto fail = [&](const std::string& reason) {
    std::string text = "BookmarkStore: cannot read " + filePath_ + ": " + reason;
    Logger::Instance().Error(text);
    if (error) *error = text;
    return false;
  };
  std::string content;
  if (!ReadStateFileBytes(filePath_, content)) {
    // errno is read right after the failed read, and any cause other than a missing file or parent
    // folder is an error.
    if (errno != ENOENT && errno != ENOTDIR) return fail(StateFileReadError(errno));  // ENOTDIR: no file can be there
    bookmarks_.clear();
    return true;
  }
  try {
    // The list is assigned only after the whole text parses, so a throwing parse leaves the old
    // bookmarks in place.
    bookmarks_ = ParseBookmarkFile(content);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return true;
}

}  // namespace Tarnwell
