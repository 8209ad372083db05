#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tarnwell {

// One recorded comparison of the shared state file.
struct SharedStateEntry {
  std::string sources;  // the JSON array of source texts as written in the file; "[]" when absent
  int64_t timestamp = 0;  // Unix seconds
  std::string runBy;      // "CLI" or "GUI"
  int32_t totalItems = 0;
  int32_t identical = 0;
  int32_t different = 0;
  int32_t missing = 0;
  double duration = 0;  // seconds
};

// "shared_state.json" in the per-user data folder: the last recorded comparison and a
// history of up to 50, newest first, shared by every process of the user. Nothing is kept in
// memory; each call works out the path and reads or rewrites the file. Writers take an
// advisory lock on "shared_state.json.lock" around their read-modify-write and replace the
// file atomically, so concurrent writers lose no entry and readers never see half a file.
class SharedStateFile {
 public:
  static constexpr int kMaxHistory = 50;

  // The process's instance; creating it ensures the folder once.
  static SharedStateFile& Instance();

  // The file's path; empty when the per-user data folder is unknown.
  std::string FilePath() const;
  // Creates the file's folder when missing; true when it exists afterwards.
  bool EnsureDirectory() const;
  // True when anything exists at the path.
  bool Exists() const;

  // Rewrites the file with a new entry ahead of the carried-over history. False, after
  // logging, when the file cannot be written; the old file is then left as it was.
  bool WriteComparison(const std::vector<std::string>& sources, int totalItems, int identical, int different,
                       int missing, const std::string& runBy, double duration) const;

  // Rewrites the file without history entries, keeping the last comparison. True also when
  // there is no file; false, after logging, when it cannot be written (the old file then stays).
  bool ClearHistory() const;

  // The history entries, newest first, at most maxEntries; entries without a positive
  // timestamp are skipped. Empty when the file is absent or has no history.
  std::vector<SharedStateEntry> ReadHistory(int maxEntries) const;

  // The "lastComparison" entry; empty texts and zeros when the file is absent or unreadable.
  SharedStateEntry ReadLastComparison() const;

 private:
  SharedStateFile();
  std::string LockPath() const;
  // Under the writers' lock, replaces the file atomically with what document() builds (it may
  // read the file). False, after logging, when that fails; the old file then stays.
  bool Rewrite(const std::function<std::string()>& document) const;
};

}  // namespace Tarnwell
