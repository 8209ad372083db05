#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/comparison_result.h"
#include "records/source_location.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Tarnwell {

// One stored comparison of the history database.
struct StoredSession {
  int64_t id = 0;
  std::string createdAt;  // local "YYYY-mm-dd HH:MM:SS" of the write
  int32_t sourceCount = 0;
  int64_t resultCount = 0;
  std::vector<std::string> sourceNames;  // display names in source order
};

// How many stored results of one path were differences.
struct FileChangeCount {
  std::string filename;
  int64_t diffCount = 0;
};

// Reads and writes comparisons in the history database (tables sessions, session_sources,
// results and file_instances). The connection belongs to the caller, who opens it, creates
// the schema, serialises every use and destroys this object before closing it. Every
// statement binds its values. Failures are logged at ERROR and kept in LastError().
class ResultDatabase {
 public:
  explicit ResultDatabase(sqlite3* db);
  ~ResultDatabase();  // finalizes the kept insert statements
  ResultDatabase(const ResultDatabase&) = delete;
  ResultDatabase& operator=(const ResultDatabase&) = delete;

  // Writes a sessions row (now, number of sources) and one session_sources row per source.
  // The new session id, or -1 when the sessions row could not be written; a failed source
  // row is logged and the others are still written.
  int64_t BeginSession(const std::vector<SourceLocation>& sources);

  // Writes one results row and one file_instances row per instance. False when the results
  // row or any instance row could not be written; the remaining instances are still tried.
  bool AppendResult(int64_t sessionId, const ComparisonResult& row);

  // Opens a write transaction (waiting for other writers within the busy timeout).
  bool BeginTransaction();
  bool Commit();
  // Abandons the open transaction.
  bool Rollback();

  // Deletes the sessions row; true when the statement completed, also when nothing matched.
  // The schema's cascades take the session's sources, results and instances with it.
  bool DeleteSession(int64_t sessionId);

  // Deletes the given sessions with their sources, results and instances; returns how many
  // could not be deleted. When they are every stored session, the four tables are emptied in
  // one transaction, which SQLite does page by page rather than row by row; otherwise (or
  // when that fails) each session goes with DeleteSession.
  size_t DeleteSessions(const std::vector<int64_t>& sessionIds);

  // Every stored session, newest first, with its result count and source names.
  std::vector<StoredSession> ListSessions();

  // Replaces sources and rows with the stored session's sources (type, location, display
  // name) and rows ordered by path. Loaded instances are not local. False only without a
  // connection or when the results query cannot be prepared.
  bool LoadSessionResults(int64_t sessionId, std::vector<SourceLocation>& sources,
                          std::vector<ComparisonResult>& rows);

  // Paths by the number of stored results that differed (content different, or a status
  // that does not begin with "Identical" in any letter case), most first, at most limit.
  std::vector<FileChangeCount> GetChangeFrequency(int limit);

  const std::string& LastError() const { return lastError_; }

 private:
  bool PrepareStmt(const char* sql, sqlite3_stmt** stmt);
  bool ExecSQL(const char* sql);
  // Records context + ": " + the connection's message and logs it.
  void SetError(const std::string& context);
  bool InsertInstance(int64_t resultId, const FileInstance& instance);
  void LoadInstances(int64_t resultId, ComparisonResult& row);
  bool EmptyIfTheyAreAll(std::vector<int64_t> sessionIds);
  bool EmptyTablesIfTheyAreAll(const std::vector<int64_t>& sortedIds);
  int64_t CountResults(int64_t sessionId);
  std::vector<std::string> SourceNames(int64_t sessionId);

  sqlite3* db_;
  std::string lastError_;
  sqlite3_stmt* insertResult_ = nullptr;    // prepared on first AppendResult, kept
  sqlite3_stmt* insertInstance_ = nullptr;  // likewise
};

}  // namespace Tarnwell
