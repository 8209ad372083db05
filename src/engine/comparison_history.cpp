/*
 * Opens a SQLite history file and hands out its ResultDatabase under one mutex. Open runs the WAL,
 * foreign-key and schema statements before it builds the ResultDatabase on the connection; until
 * then, and after Close, database_ wraps a null connection. RecordComparison stores a session and
 * its rows in one transaction. PruneOldestRuns deletes old sessions, lets the foreign-key cascades
 * remove their dependent rows, and vacuums when enough pages are free.
 */
#include "engine/comparison_history.h"

#include <sqlite3.h>

#include <filesystem>
#include <optional>

#include "core/logger.h"
#include "platform/settings_store.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

// A write blocked by another connection retries for up to ten seconds before it fails.
constexpr int kBusyTimeoutMs = 10000;

// Row ids are the primary keys; a deleted session takes its sources, results and
// instances with it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS sessions("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, created_at TEXT, source_count INTEGER);"
    "CREATE TABLE IF NOT EXISTS session_sources("
    " session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,"
    " source_index INTEGER, display_name TEXT, location TEXT, source_type INTEGER);"
    "CREATE TABLE IF NOT EXISTS results("
    " id INTEGER PRIMARY KEY, session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,"
    " filename TEXT, status_summary TEXT, content_different INTEGER, is_minor_diff INTEGER);"
    "CREATE TABLE IF NOT EXISTS file_instances("
    " result_id INTEGER NOT NULL REFERENCES results(id) ON DELETE CASCADE,"
    " source_index INTEGER, exists_flag INTEGER, file_size INTEGER,"
    " absolute_path TEXT, modified_time TEXT, content_hash TEXT);"
    "CREATE INDEX IF NOT EXISTS session_sources_by_session ON session_sources(session_id);"
    "CREATE INDEX IF NOT EXISTS results_by_session ON results(session_id);"
    "CREATE INDEX IF NOT EXISTS file_instances_by_result ON file_instances(result_id);";

// Free pages at or above this share of the file make pruning give the space back.
constexpr double kVacuumFreeShare = 0.1;

int64_t PragmaValue(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int64_t value = 0;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    value = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return value;
}

// The share of the database's pages that no table or index uses.
double FreePageShare(sqlite3* db) {
  const int64_t pages = PragmaValue(db, "PRAGMA page_count");
  // For example, 150 free pages of 1000 gives 0.15, which reaches kVacuumFreeShare; a failed or
  // zero page count gives 0, which never vacuums.
  return pages > 0 ? static_cast<double>(PragmaValue(db, "PRAGMA freelist_count")) / static_cast<double>(pages) : 0;
}

}  // namespace

// Starts with a ResultDatabase on a null connection, so WithDatabase has an object to pass before
// Open.
ComparisonHistory::ComparisonHistory() : database_(std::make_unique<ResultDatabase>(nullptr)) {}

ComparisonHistory::~ComparisonHistory() { Close(); }

std::string ComparisonHistory::DefaultPath() {
  std::string folder = LocalAppDataFolder();
  return folder.empty() ? std::string() : folder + "/history.db";
}

bool ComparisonHistory::Open(const std::string& path, std::string* error) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Any earlier connection is closed first, so a failed Open leaves the object closed.
  CloseLocked();
  auto fail = [&](const std::string& reason) {
    std::string text = "ComparisonHistory: cannot open " + path + ": " + reason;
    Logger::Instance().Error(text);
    if (error) *error = text;
    // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
    // closed.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    return false;
  };
  if (path.empty()) return fail("no database path");
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty() && !EnsureFolder(folder)) return fail("cannot create the folder " + folder);

  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return fail(db_ ? sqlite3_errmsg(db_) : "out of memory");
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // foreign_keys holds per connection, so each Open turns it on for the ON DELETE CASCADE clauses
  // to act.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", kSchema}) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      std::string reason = message ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      return fail(reason);
    }
  }
  // Built only after every statement has succeeded, so a failed Open never exposes the connection.
  database_ = std::make_unique<ResultDatabase>(db_);
  return true;
}

void ComparisonHistory::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  CloseLocked();
}

void ComparisonHistory::CloseLocked() {
  // The ResultDatabase is replaced before the connection closes, so it never holds a closed
  // handle.
  database_ = std::make_unique<ResultDatabase>(nullptr);
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool ComparisonHistory::IsOpen() {
  std::lock_guard<std::mutex> lock(mutex_);
  return db_ != nullptr;
}

int64_t ComparisonHistory::RecordComparison(const std::vector<SourceLocation>& sources,
                                            const std::vector<ComparisonResult>& rows) {
  std::lock_guard<std::mutex> lock(mutex_);
  ResultDatabase& database = *database_;
  // The session is stored before the transaction begins; if the transaction cannot start, the
  // session is deleted again so no empty run stays.
  int64_t sessionId = database.BeginSession(sources);
  if (sessionId < 0) return -1;
  if (!database.BeginTransaction()) {
    database.DeleteSession(sessionId);
    return -1;
  }
  size_t failed = 0;
  // A failing row is only counted, so one bad row does not undo the run.
  for (const ComparisonResult& row : rows)
    if (!database.AppendResult(sessionId, row)) ++failed;
  if (failed > 0)
    Logger::Instance().Error("ComparisonHistory: " + std::to_string(failed) + " of " + std::to_string(rows.size()) +
                             " rows could not be recorded");
  if (!database.Commit()) {
    // A transaction left open would swallow every later write of this connection.
    database.Rollback();
    database.DeleteSession(sessionId);
    return -1;
  }
  return sessionId;
}

int64_t ComparisonHistory::MaxRunsSetting() {
  constexpr int64_t kDefaultMaxRuns = 50;
  const std::optional<long long> setting = SettingsStore::Instance().GetInt("History/MaxRuns");
  // A zero, negative or missing setting gives 50.
  return setting && *setting > 0 ? *setting : kDefaultMaxRuns;
}

int64_t ComparisonHistory::PruneOldestRuns(int64_t maxRuns) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (db_ == nullptr || maxRuns < 0) return 0;
  auto exec = [&](const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    Logger::Instance().Error("ComparisonHistory: pruning failed: " + std::string(message ? message : sqlite3_errmsg(db_)));
    sqlite3_free(message);
    return false;
  };
  // Ordering by id, newest first, and skipping maxRuns rows selects every older session; LIMIT -1
  // means no limit. With maxRuns 3 and ids 1 to 5, ids 2 and 1 are selected, and maxRuns 0 selects
  // every session.
  const std::string older = "SELECT id FROM sessions ORDER BY id DESC LIMIT -1 OFFSET " + std::to_string(maxRuns);
  // Foreign keys cascade from the runs to their sources, rows and file instances.
  if (!exec("BEGIN IMMEDIATE TRANSACTION")) return -1;
  if (!exec("DELETE FROM sessions WHERE id IN (" + older + ")")) {
    exec("ROLLBACK");
    return -1;
  }
  // Counts the deleted sessions only; rows removed by the cascades are not included.
  const int64_t removed = sqlite3_changes(db_);
  if (!exec("COMMIT")) {
    exec("ROLLBACK");
    return -1;
  }
  // When nothing was removed no pages were freed, so no vacuum is considered.
  if (removed == 0) return 0;
  // VACUUM rewrites the whole file without the freed pages, which costs seconds on a large
  // history; the next runs reuse free pages anyway, so only a large share of them (the
  // setting lowered, many runs gone at once) is worth giving back. The checkpoint empties the
  // journal.
  if (FreePageShare(db_) >= kVacuumFreeShare && exec("VACUUM")) exec("PRAGMA wal_checkpoint(TRUNCATE)");
  Logger::Instance().Log(INFO, "ComparisonHistory: removed the " + std::to_string(removed) + " oldest runs, keeping " +
                          std::to_string(maxRuns));
  return removed;
}

}  // namespace Tarnwell
