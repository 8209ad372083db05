#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/nway_bookmark.h"

namespace Tarnwell {

// The N-way bookmarks of the windowed application, kept in memory in insertion order and
// saved whole as a JSON file (version 2). A bookmark is addressed by its index. Sources
// are saved with their type, location and display name, GitHub sources also with owner,
// repository and branch; credentials and every other per-kind field are never written.
// Used on one thread; takes no lock.
class BookmarkStore {
 public:
  explicit BookmarkStore(std::string filePath);

  // $XDG_CONFIG_HOME/Tarnwell/nway_bookmarks.json; empty when the folder is unknown.
  static std::string DefaultPath();

  const std::string& FilePath() const { return filePath_; }

  // Appends a copy.
  void Add(const NWayBookmark& bookmark);
  // A copy of the bookmark at index; an empty bookmark for an index at or beyond the end.
  NWayBookmark Get(size_t index) const;
  // Erases the bookmark at index, the later ones moving up; an index beyond the end is ignored.
  void Remove(size_t index);
  size_t Count() const { return bookmarks_.size(); }

  // The whole file text.
  std::string ToJson() const;

  // Replaces the file atomically with ToJson(), creating its folder. False, with
  // "BookmarkStore: failed to write <path>" logged, when it cannot be written; the old
  // file then stays as it was.
  bool Save() const;

  // Replaces the bookmarks with those of the file. A missing file (also one below a path
  // that is no folder) gives an empty store and true. A file that cannot be read or is not a version 2 bookmark file gives false,
  // logs "BookmarkStore: cannot read <path>: <reason>" (also into *error when given) and
  // leaves the bookmarks and the file as they were.
  bool Load(std::string* error = nullptr);

 private:
  std::string filePath_;
  std::vector<NWayBookmark> bookmarks_;
};

}  // namespace Tarnwell
