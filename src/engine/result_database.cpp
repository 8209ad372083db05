/*
 * Stores comparison runs in four SQLite tables and reads them back. A run is written by
 * BeginSession, which returns the session id, and then by one AppendResult per row. AppendResult
 * prepares its two insert statements on first use and keeps them on the object until it is
 * destroyed; every other query prepares its own statement, which OwnedStatement finalizes when the
 * operation returns. ListSessions gives the overview and LoadSessionResults one session's sources,
 * rows and instances. Deletion goes session by session, except that DeleteSessions empties all
 * four tables at once when it is given exactly every stored session. PrepareStmt, ExecSQL and
 * SetError record failures in lastError_.
 */
#include "engine/result_database.h"

#include <sqlite3.h>

#include <algorithm>

#include "core/logger.h"
#include "platform/local_time.h"

namespace Tarnwell {
namespace {

// Finalizes a statement prepared for one operation when the operation returns.
struct OwnedStatement {
  // Null until a prepare succeeds; finalizing a null statement does nothing, so an early return
  // after a failed prepare is harmless.
  sqlite3_stmt* stmt = nullptr;
  OwnedStatement() = default;
  OwnedStatement(const OwnedStatement&) = delete;
  OwnedStatement& operator=(const OwnedStatement&) = delete;
  ~OwnedStatement() { sqlite3_finalize(stmt); }
};

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be destroyed before the
  // statement is stepped; the explicit length keeps embedded NUL characters.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Empty texts of the optional columns are stored as NULL.
void BindOptionalText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // ColumnText turns the NULL back into an empty string, so an empty text comes back unchanged
  // after a store and load.
  if (text.empty())
    sqlite3_bind_null(stmt, index);
  else
    BindText(stmt, index, text);
}

// A text column; NULL reads as empty.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  if (!text) return {};
  // The length comes from sqlite3_column_bytes, read after the text call, so bytes after an
  // embedded NUL are kept.
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Steps a kept statement once and makes it ready for the next use.
bool StepAndReset(sqlite3_stmt* stmt) {
  // The reset and the cleared bindings run even when the step failed, so the kept statement is
  // usable on the next call and no value of this row carries over; the result is true only for
  // SQLITE_DONE.
  bool done = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return done;
}

}  // namespace

ResultDatabase::ResultDatabase(sqlite3* db) : db_(db) {}

ResultDatabase::~ResultDatabase() {
  // Either may still be null when AppendResult never ran; the connection must still be open here.
  sqlite3_finalize(insertResult_);
  sqlite3_finalize(insertInstance_);
}

bool ResultDatabase::PrepareStmt(const char* sql, sqlite3_stmt** stmt) {
  // On failure sqlite3_prepare_v2 leaves *stmt null, so the lazy null checks in AppendResult try
  // the prepare again on the next call.
  if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) == SQLITE_OK) return true;
  lastError_ = sqlite3_errmsg(db_);
  Logger::Instance().Error("ResultDatabase PrepareStmt: " + lastError_ + " | SQL: " + sql);
  return false;
}

bool ResultDatabase::ExecSQL(const char* sql) {
  char* message = nullptr;
  // Without a connection the call counts as SQLITE_MISUSE; no message is produced then, so
  // lastError_ becomes "unknown error".
  int rc = db_ ? sqlite3_exec(db_, sql, nullptr, nullptr, &message) : SQLITE_MISUSE;
  if (rc == SQLITE_OK) return true;
  lastError_ = message ? message : "unknown error";
  sqlite3_free(message);
  Logger::Instance().Error("ResultDatabase ExecSQL: " + lastError_);
  return false;
}

void ResultDatabase::SetError(const std::string& context) {
  // Callers reach this only with a connection, because sqlite3_errmsg reads db_.
  lastError_ = context + ": " + sqlite3_errmsg(db_);
  Logger::Instance().Error("ResultDatabase: " + lastError_);
}

int64_t ResultDatabase::BeginSession(const std::vector<SourceLocation>& sources) {
  if (!db_) return -1;
  int64_t sessionId = -1;
  {
    // The block finalizes this statement before the source rows are inserted.
    OwnedStatement session;
    if (!PrepareStmt("INSERT INTO sessions(created_at, source_count) VALUES(?,?)", &session.stmt)) return -1;
    BindText(session.stmt, 1, CurrentLocalTime());
    sqlite3_bind_int(session.stmt, 2, static_cast<int>(sources.size()));
    if (sqlite3_step(session.stmt) != SQLITE_DONE) {
      SetError("BeginSession/sessions insert");
      return -1;
    }
    // Read right after the step, before any other insert on this connection can change it.
    sessionId = sqlite3_last_insert_rowid(db_);
  }
  OwnedStatement source;
  // If this prepare fails, the sessions row already exists, so its id is still returned, with no
  // source rows.
  if (!PrepareStmt("INSERT INTO session_sources(session_id,source_index,display_name,location,source_type) "
                   "VALUES(?,?,?,?,?)",
                   &source.stmt))
    return sessionId;
  // source_index is the position in sources: three sources are stored as 0, 1 and 2, and
  // SourceNames and LoadSessionResults order by it to restore that order. A failed row is only
  // logged.
  for (size_t index = 0; index < sources.size(); ++index) {
    sqlite3_bind_int64(source.stmt, 1, sessionId);
    sqlite3_bind_int64(source.stmt, 2, static_cast<int64_t>(index));
    BindOptionalText(source.stmt, 3, sources[index].displayName);
    BindOptionalText(source.stmt, 4, sources[index].location);
    sqlite3_bind_int(source.stmt, 5, sources[index].type);
    if (!StepAndReset(source.stmt)) SetError("BeginSession/source insert");
  }
  return sessionId;
}

bool ResultDatabase::AppendResult(int64_t sessionId, const ComparisonResult& row) {
  if (!db_) return false;
  // Both statements are prepared once and reused by later calls; if the second prepare fails, the
  // call writes nothing and the next call retries only that one.
  if (!insertResult_ &&
      !PrepareStmt("INSERT INTO results(session_id,filename,status_summary,content_different,is_minor_diff) "
                   "VALUES(?,?,?,?,?)",
                   &insertResult_))
    return false;
  if (!insertInstance_ &&
      !PrepareStmt("INSERT INTO file_instances(result_id,source_index,exists_flag,file_size,absolute_path,"
                   "modified_time,content_hash) VALUES(?,?,?,?,?,?,?)",
                   &insertInstance_))
    return false;

  sqlite3_bind_int64(insertResult_, 1, sessionId);
  BindText(insertResult_, 2, row.relativePath);
  BindOptionalText(insertResult_, 3, row.status);
  sqlite3_bind_int(insertResult_, 4, row.contentDifferent ? 1 : 0);
  sqlite3_bind_int(insertResult_, 5, row.isMinorDiff ? 1 : 0);
  // The results row goes first because its rowid becomes the result_id of every instance row.
  if (!StepAndReset(insertResult_)) {
    SetError("AppendResult/results insert");
    return false;
  }
  int64_t resultId = sqlite3_last_insert_rowid(db_);

  bool allWritten = true;
  // InsertInstance is evaluated before allWritten, so one failure does not short-circuit the rest:
  // a failure at the first of three instances still tries the other two. A results row whose
  // instances failed stays written unless the caller's transaction is rolled back.
  for (const FileInstance& instance : row.instances) allWritten = InsertInstance(resultId, instance) && allWritten;
  return allWritten;
}

bool ResultDatabase::InsertInstance(int64_t resultId, const FileInstance& instance) {
  sqlite3_bind_int64(insertInstance_, 1, resultId);
  sqlite3_bind_int64(insertInstance_, 2, static_cast<int64_t>(instance.sourceIndex));
  sqlite3_bind_int(insertInstance_, 3, instance.exists ? 1 : 0);
  // An absent instance stores NULL for file_size, which LoadInstances reads back as 0.
  if (instance.exists)
    sqlite3_bind_int64(insertInstance_, 4, instance.size);
  else
    sqlite3_bind_null(insertInstance_, 4);
  BindOptionalText(insertInstance_, 5, instance.absolutePath);
  BindOptionalText(insertInstance_, 6, instance.modified);
  BindOptionalText(insertInstance_, 7, instance.hash);
  if (StepAndReset(insertInstance_)) return true;
  SetError("AppendResult/instance insert");
  return false;
}

// IMMEDIATE takes the write lock at BEGIN rather than at the first write, so a busy database is
// reported here and not partway through a run.
bool ResultDatabase::BeginTransaction() { return ExecSQL("BEGIN IMMEDIATE TRANSACTION"); }

bool ResultDatabase::Commit() { return ExecSQL("COMMIT"); }

bool ResultDatabase::Rollback() { return ExecSQL("ROLLBACK"); }

bool ResultDatabase::DeleteSession(int64_t sessionId) {
  if (!db_) return false;
  OwnedStatement del;
  if (!PrepareStmt("DELETE FROM sessions WHERE id=?", &del.stmt)) return false;
  sqlite3_bind_int64(del.stmt, 1, sessionId);
  // An id that matches no row still completes with SQLITE_DONE, so it counts as success.
  if (sqlite3_step(del.stmt) == SQLITE_DONE) return true;
  SetError("DeleteSession");
  return false;
}

size_t ResultDatabase::DeleteSessions(const std::vector<int64_t>& sessionIds) {
  if (sessionIds.empty()) return 0;
  // Without a connection the fast path is skipped and each DeleteSession fails, so the count
  // equals the number of ids.
  if (db_ && EmptyIfTheyAreAll(sessionIds)) return 0;
  size_t failed = 0;
  for (int64_t id : sessionIds)
    if (!DeleteSession(id)) ++failed;
  // For example, five ids of which two cannot be deleted return 2; the fast path returns 0 because
  // it removes either all of them or none.
  return failed;
}

// sessionIds is taken by value so the sort below does not reorder the caller's list.
bool ResultDatabase::EmptyIfTheyAreAll(std::vector<int64_t> sessionIds) {
  // The foreign keys make SQLite delete row by row (and cascade) even without a WHERE; they
  // can only be switched outside a transaction and are switched back before returning.
  if (!sqlite3_get_autocommit(db_)) return false;
  OwnedStatement pragma;
  if (!PrepareStmt("PRAGMA foreign_keys", &pragma.stmt) || sqlite3_step(pragma.stmt) != SQLITE_ROW) return false;
  const bool foreignKeys = sqlite3_column_int(pragma.stmt, 0) != 0;
  sqlite3_reset(pragma.stmt);
  if (foreignKeys && !ExecSQL("PRAGMA foreign_keys=OFF")) return false;
  // Sorted so it can be compared with the ids read back in id order.
  std::sort(sessionIds.begin(), sessionIds.end());
  const bool emptied = EmptyTablesIfTheyAreAll(sessionIds);
  // The setting is restored only when it was on, whether or not the emptying succeeded.
  if (foreignKeys) ExecSQL("PRAGMA foreign_keys=ON");
  return emptied;
}

bool ResultDatabase::EmptyTablesIfTheyAreAll(const std::vector<int64_t>& sortedIds) {
  if (!BeginTransaction()) return false;
  // Every failure path rolls back, so the tables are either all emptied or left as they were, and
  // false sends the caller to DeleteSession for each id.
  auto abandon = [this] {
    Rollback();
    return false;
  };
  std::vector<int64_t> stored;
  {
    // The list statement is finalized at the end of this block, before the deletes run.
    OwnedStatement list;
    if (!PrepareStmt("SELECT id FROM sessions ORDER BY id", &list.stmt)) return abandon();
    while (sqlite3_step(list.stmt) == SQLITE_ROW) stored.push_back(sqlite3_column_int64(list.stmt, 0));
  }
  // A session saved since the caller listed them stays, so only the row-by-row way can do.
  if (stored != sortedIds) return abandon();
  for (const char* sql : {"DELETE FROM file_instances", "DELETE FROM results", "DELETE FROM session_sources",
                          "DELETE FROM sessions"})
    if (!ExecSQL(sql)) return abandon();
  // When COMMIT fails, the transaction is rolled back and false is returned.
  return Commit() || abandon();
}

std::vector<StoredSession> ResultDatabase::ListSessions() {
  std::vector<StoredSession> sessions;
  if (!db_) return sessions;
  {
    OwnedStatement list;
    // Ids descend, so the latest inserted session comes first.
    if (!PrepareStmt("SELECT id, created_at, source_count FROM sessions ORDER BY id DESC", &list.stmt)) return sessions;
    while (sqlite3_step(list.stmt) == SQLITE_ROW) {
      StoredSession session;
      session.id = sqlite3_column_int64(list.stmt, 0);
      session.createdAt = ColumnText(list.stmt, 1);
      session.sourceCount = sqlite3_column_int(list.stmt, 2);
      sessions.push_back(std::move(session));
    }
  }
  // Counts and names are filled in after the list statement is finalized; each session costs two
  // more queries.
  for (StoredSession& session : sessions) {
    session.resultCount = CountResults(session.id);
    session.sourceNames = SourceNames(session.id);
  }
  return sessions;
}

int64_t ResultDatabase::CountResults(int64_t sessionId) {
  OwnedStatement count;
  // Any failure gives 0, the same as a session without results.
  if (!PrepareStmt("SELECT COUNT(*) FROM results WHERE session_id=?", &count.stmt)) return 0;
  sqlite3_bind_int64(count.stmt, 1, sessionId);
  return sqlite3_step(count.stmt) == SQLITE_ROW ? sqlite3_column_int64(count.stmt, 0) : 0;
}

std::vector<std::string> ResultDatabase::SourceNames(int64_t sessionId) {
  std::vector<std::string> names;
  OwnedStatement query;
  if (!PrepareStmt("SELECT display_name FROM session_sources WHERE session_id=? ORDER BY source_index", &query.stmt))
    return names;
  sqlite3_bind_int64(query.stmt, 1, sessionId);
  while (sqlite3_step(query.stmt) == SQLITE_ROW) names.push_back(ColumnText(query.stmt, 0));
  return names;
}

bool ResultDatabase::LoadSessionResults(int64_t sessionId, std::vector<SourceLocation>& sources,
                                        std::vector<ComparisonResult>& rows) {
  // Both outputs are cleared first, so after a failure they hold only what was read before it; a
  // failed sources query still lets the rows load.
  sources.clear();
  rows.clear();
  if (!db_) return false;
  {
    OwnedStatement query;
    if (PrepareStmt("SELECT source_index, display_name, location, source_type FROM session_sources "
                    "WHERE session_id=? ORDER BY source_index",
                    &query.stmt)) {
      sqlite3_bind_int64(query.stmt, 1, sessionId);
      while (sqlite3_step(query.stmt) == SQLITE_ROW) {
        SourceLocation source;
        // Column 0, source_index, is not read; the ORDER BY gives each source its position.
        source.displayName = ColumnText(query.stmt, 1);
        source.location = ColumnText(query.stmt, 2);
        source.type = sqlite3_column_int(query.stmt, 3);
        sources.push_back(std::move(source));
      }
    }
  }
  OwnedStatement query;
  if (!PrepareStmt("SELECT id, filename, status_summary, content_different, is_minor_diff FROM results "
                   "WHERE session_id=? ORDER BY filename",
                   &query.stmt))
    return false;
  sqlite3_bind_int64(query.stmt, 1, sessionId);
  while (sqlite3_step(query.stmt) == SQLITE_ROW) {
    ComparisonResult row;
    row.relativePath = ColumnText(query.stmt, 1);
    row.status = ColumnText(query.stmt, 2);
    row.contentDifferent = sqlite3_column_int(query.stmt, 3) != 0;
    row.isMinorDiff = sqlite3_column_int(query.stmt, 4) != 0;
    // The instances query runs once per row while this statement is still stepping.
    LoadInstances(sqlite3_column_int64(query.stmt, 0), row);
    rows.push_back(std::move(row));
  }
  return true;
}

void ResultDatabase::LoadInstances(int64_t resultId, ComparisonResult& row) {
  OwnedStatement query;
  // Prepared directly rather than through PrepareStmt, so a failure is neither logged nor stored
  // in lastError_, and the row is left without instances.
  if (sqlite3_prepare_v2(db_,
                         "SELECT source_index, exists_flag, file_size, absolute_path, modified_time, content_hash "
                         "FROM file_instances WHERE result_id=? ORDER BY source_index",
                         -1, &query.stmt, nullptr) != SQLITE_OK)
    return;
  sqlite3_bind_int64(query.stmt, 1, resultId);
  while (sqlite3_step(query.stmt) == SQLITE_ROW) {
    FileInstance instance;
    instance.sourceIndex = static_cast<uint64_t>(sqlite3_column_int64(query.stmt, 0));
    instance.exists = sqlite3_column_int(query.stmt, 1) != 0;
    instance.size = sqlite3_column_int64(query.stmt, 2);  // NULL reads as 0
    instance.absolutePath = ColumnText(query.stmt, 3);
    instance.modified = ColumnText(query.stmt, 4);
    instance.hash = ColumnText(query.stmt, 5);
    row.instances.push_back(std::move(instance));
  }
}

std::vector<FileChangeCount> ResultDatabase::GetChangeFrequency(int limit) {
  std::vector<FileChangeCount> counts;
  if (!db_) return counts;
  OwnedStatement query;
  // SQLite's LIKE ignores ASCII letter case, and a NULL status counts only through
  // content_different. For example, three results for one path with statuses "Identical",
  // "Modified" and "identical" with content_different 1 sum to 2. HAVING drops paths whose sum is
  // 0.
  if (!PrepareStmt("SELECT filename, SUM(CASE WHEN content_different > 0          OR (status_summary IS NOT NULL AND "
                   "status_summary NOT LIKE 'Identical%')     THEN 1 ELSE 0 END) AS diff_count FROM results GROUP BY "
                   "filename HAVING diff_count > 0 ORDER BY diff_count DESC LIMIT ?",
                   &query.stmt))
    return counts;
  // A negative limit leaves SQLite's LIMIT without an upper bound.
  sqlite3_bind_int(query.stmt, 1, limit);
  while (sqlite3_step(query.stmt) == SQLITE_ROW) {
    // Groups with a NULL filename are skipped rather than returned as an empty path.
    if (sqlite3_column_type(query.stmt, 0) == SQLITE_NULL) continue;
    counts.push_back({ColumnText(query.stmt, 0), sqlite3_column_int64(query.stmt, 1)});
  }
  return counts;
}

}  // namespace Tarnwell
