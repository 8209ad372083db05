#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Tarnwell {

// The local folder paths most recently used as comparison sources, newest first, shared by
// every source input panel of the process and kept in "mru_paths.txt": one entry per line,
// newest first. Used from the user-interface thread only. Two running instances each keep
// their own list and replace the file in turn (atomically); the last writer wins.
class RecentPaths {
 public:
  static constexpr size_t kMaxEntries = 12;

  // The process-wide list over RoamingAppDataFolder() + "/mru_paths.txt", made on first use;
  // in memory only when that folder is unknown.
  static RecentPaths& Instance();

  // A list over the file at filePath; empty filePath: memory only.
  explicit RecentPaths(std::string filePath);
  RecentPaths(const RecentPaths&) = delete;
  RecentPaths& operator=(const RecentPaths&) = delete;

  // The file's path, empty for a list kept in memory only.
  const std::string& MruFilePath() const { return filePath_; }

  // Reads the file into the list on the first call only (a failed read is not tried again):
  // every non-empty line, in file order, after a trailing "\r" is dropped; no limit and no
  // de-duplication. A missing or unreadable file leaves the list as it is.
  void LoadMru();

  // Loads the file if that has not happened yet, moves path to the front (entries are compared
  // byte for byte, so letter case matters), keeps the first kMaxEntries and rewrites the file.
  // An empty path changes nothing.
  void AddToMru(const std::string& path);

  // Replaces the file with the list, making its folder first. A path holding a line break
  // cannot be one line, so it is kept in memory but not written. False when the file could
  // not be written (the old one then stays as it was) or the list is kept in memory only.
  bool SaveMru() const;

  // The entries, newest first.
  const std::vector<std::string>& MruPaths() const { return mruPaths_; }

 private:
  std::string filePath_;
  bool mruLoaded_ = false;
  std::vector<std::string> mruPaths_;
};

}  // namespace Tarnwell
