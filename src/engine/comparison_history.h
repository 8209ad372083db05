#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/result_database.h"

namespace Tarnwell {

// The comparison-history database file: owns the connection and its ResultDatabase and
// serialises every use with one mutex. Safe to use from any thread; several processes may
// record into one file at once (WAL journal, busy timeout).
class ComparisonHistory {
 public:
  ComparisonHistory();
  ~ComparisonHistory();
  ComparisonHistory(const ComparisonHistory&) = delete;
  ComparisonHistory& operator=(const ComparisonHistory&) = delete;

  // "history.db" in the local app-data folder; empty when that folder is unknown.
  static std::string DefaultPath();

  // Opens or creates the database at path (and its folder) and creates the missing tables.
  // False, with the reason logged and in *error, when the file cannot be opened or is not a
  // history database; the file is left as it was. Closes a connection opened before.
  bool Open(const std::string& path, std::string* error = nullptr);
  void Close();
  bool IsOpen();

  // Records one finished comparison: the session and its sources, then every row inside one
  // transaction. A row that fails is logged and the others still go in. Returns the session
  // id, or -1 when no session could be stored or the transaction failed (nothing of it kept).
  int64_t RecordComparison(const std::vector<SourceLocation>& sources, const std::vector<ComparisonResult>& rows);

  // Keeps the newest maxRuns runs: removes the older ones with their sources and rows, then
  // gives their space back to the file system when it is a tenth of the file or more (less is
  // reused by the next runs). Logs what it removed; returns how many runs
  // went, 0 when nothing had to or the file is closed (-1 when the removal failed).
  int64_t PruneOldestRuns(int64_t maxRuns);

  // The number of runs the history keeps: "History/MaxRuns" of the settings when it is a
  // positive number, else 50.
  static int64_t MaxRunsSetting();

  // Runs fn(ResultDatabase&) under the lock (listing, loading, deleting, the heatmap).
  // Without an open file every operation of the database fails.
  template <class Fn>
  auto WithDatabase(Fn&& fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    return fn(*database_);
  }

 private:
  void CloseLocked();

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<ResultDatabase> database_;  // destroyed before db_ is closed
};

}  // namespace Tarnwell
