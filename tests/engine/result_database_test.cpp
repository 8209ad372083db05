/*
 * Tests ResultDatabase together with ComparisonHistory, which opens it. Sessions are written
 * through RecordComparison, while loading, listing, deleting and change counting run inside
 * WithDatabase callbacks. Most checks read the file separately with the sqlite3 command-line tool
 * through Sql, so the sessions, session_sources, results and file_instances tables are checked as
 * they are stored, not only as the class reads them back. Rows come from Present, Missing, Row and
 * StatusRow, and sources from TwoSources. Later tests cover trigger-forced insert failures, two
 * forked writers at once, the default path under XDG_DATA_HOME, a file that is not a database, and
 * a null connection.
 */
#include "engine/result_database.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/comparison_history.h"
#include "engine/nway_comparison_engine.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

FileInstance Present(uint64_t index, int64_t size, const std::string& absolutePath = "",
                     const std::string& hash = "") {
  FileInstance instance;
  instance.sourceIndex = index;
  instance.exists = true;
  instance.size = size;
  instance.absolutePath = absolutePath;
  instance.modified = "2024-01-31 14:25:01";
  instance.hash = hash;
  // isLocal follows whether an absolute path was given, so rows with no path store a NULL
  // absolute_path.
  instance.isLocal = !absolutePath.empty();
  return instance;
}

FileInstance Missing(uint64_t index) {
  FileInstance instance;
  // Only the index is set; exists stays false, so the stored row gets exists_flag 0 and a NULL
  // size.
  instance.sourceIndex = index;
  return instance;
}

ComparisonResult Row(const std::string& path, const std::string& status, std::vector<FileInstance> instances,
                     bool contentDifferent = false, bool minor = false) {
  ComparisonResult row;
  row.relativePath = path;
  row.status = status;
  row.instances = std::move(instances);
  row.contentDifferent = contentDifferent;
  row.isMinorDiff = minor;
  return row;
}

// A two-source row with the given status and flags.
ComparisonResult StatusRow(const std::string& path, const std::string& status, bool contentDifferent = false) {
  return Row(path, status, {Present(0, 1), Present(1, 1)}, contentDifferent);
}

std::vector<SourceLocation> TwoSources() {
  // Built from a path alone, the left source also gets that path as its display name, as the
  // stored display_name in the first test shows.
  SourceLocation left("/data/left");
  SourceLocation right;
  right.type = GIT_REPO;
  right.location = "/repos/right";  // no display name: stored as NULL
  return {left, right};
}

// Output lines of the sqlite3 tool run on the database.
std::vector<std::string> Sql(const std::string& database, const std::string& statement) {
  // Both the file and the statement are shell-quoted. A non-zero exit fails the test, but the
  // output is still returned. sqlite3 separates columns with "|" by default, which is the form the
  // expected lines use.
  auto output = RunShell("sqlite3 " + ShellQuote(database) + " " + ShellQuote(statement));
  EXPECT_EQ(output.exitCode, 0) << statement;
  return TestKit::Lines(output.out);
}

class ResultDatabaseTest : public ::testing::Test {
 protected:
  // Every test starts with the history open on a fresh file in its own temporary folder.
  void SetUp() override { ASSERT_TRUE(history.Open(path)); }

  ScopedTempDir dir;
  // Declared after dir, so dir exists when this initialiser uses it.
  std::string path = dir / "history.db";
  ComparisonHistory history;
};

TEST_F(ResultDatabaseTest, RecordedRowsAreWhatTheSqliteToolReads) {
  std::vector<ComparisonResult> rows{
      Row("src/a.txt", "Identical", {Present(0, 10, "/data/left/src/a.txt", "ab12"), Present(1, 10)}),
      Row("b.txt", "", {Present(0, 3, "/data/left/b.txt"), Missing(1)}),
      Row("c.txt", "Only in Source 2", {Missing(0), Present(1, 0)}),
  };
  int64_t session = history.RecordComparison(TwoSources(), rows);
  ASSERT_GT(session, 0);

  // Rows come back in insert order by id. An empty status is stored as NULL, and sqlite3 prints
  // NULL as an empty field.
  EXPECT_EQ(Sql(path, "select filename, status_summary from results order by id"),
            (std::vector<std::string>{"src/a.txt|Identical", "b.txt|", "c.txt|Only in Source 2"}));
  EXPECT_EQ(Sql(path, "select count(*) from results where status_summary is null"), std::vector<std::string>{"1"});
  // A missing instance has exists_flag 0 and a NULL size; an empty file has size 0.
  EXPECT_EQ(Sql(path,
                "select r.filename, i.source_index, i.exists_flag, ifnull(i.file_size, 'NULL'), "
                "ifnull(i.absolute_path, 'NULL'), ifnull(i.content_hash, 'NULL') "
                "from file_instances i join results r on r.id = i.result_id order by r.id, i.source_index"),
            (std::vector<std::string>{"src/a.txt|0|1|10|/data/left/src/a.txt|ab12", "src/a.txt|1|1|10|NULL|NULL",
                                      "b.txt|0|1|3|/data/left/b.txt|NULL", "b.txt|1|0|NULL|NULL|NULL",
                                      "c.txt|0|0|NULL|NULL|NULL", "c.txt|1|1|0|NULL|NULL"}));
  // The left source's display name is its path. The right one, which has none, is stored as NULL.
  // source_type is stored as 0 for the local path and 3 for the git repo.
  EXPECT_EQ(Sql(path, "select source_index, ifnull(display_name, 'NULL'), location, source_type from session_sources"),
            (std::vector<std::string>{"0|/data/left|/data/left|0", "1|NULL|/repos/right|3"}));
  EXPECT_EQ(Sql(path, "select source_count from sessions"), std::vector<std::string>{"2"});
  // The database is left in write-ahead-log mode, which the two-process test further down relies
  // on.
  EXPECT_EQ(Sql(path, "pragma journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(ResultDatabaseTest, ARealComparisonIsRecordedAndLoadsBack) {
  // Keeps any configuration the engine reads inside the temporary folder.
  ScopedEnv config("XDG_CONFIG_HOME", dir.Path().c_str());
  WriteFile(dir / "a/same.txt", "same\n");
  WriteFile(dir / "b/same.txt", "same\n");
  WriteFile(dir / "a/sub/changed.txt", "one\n");
  WriteFile(dir / "b/sub/changed.txt", "two\n");
  WriteFile(dir / "a/ws.txt", "x y\n");
  // Only spaces and the line ending differ from a/ws.txt, so this row is meant to be a minor
  // difference.
  WriteFile(dir / "b/ws.txt", "x  y\r\n");
  WriteFile(dir / "b/only-b.txt", "b\n");
  std::vector<SourceLocation> sources{SourceLocation(dir / "a"), SourceLocation(dir / "b")};
  ComparisonOptions options;
  options.deepComparison = true;
  NWayComparisonEngine engine;
  std::vector<ComparisonResult> rows = engine.RunNWayComparison(sources, options, nullptr, nullptr);
  // Four rows: same.txt, sub/changed.txt, ws.txt and only-b.txt, which exists in b alone.
  ASSERT_EQ(rows.size(), 4u);
  int64_t session = history.RecordComparison(sources, rows);
  ASSERT_GT(session, 0);

  std::vector<std::string> expected;
  for (const ComparisonResult& row : rows) expected.push_back(row.relativePath + "|" + row.status);
  EXPECT_EQ(Sql(path, "select filename, status_summary from results order by id"), expected);
  // The file "b\n" is two bytes long, and the source lacking it has a NULL size.
  EXPECT_EQ(Sql(path, "select exists_flag, ifnull(file_size, 'NULL') from file_instances i join results r "
                      "on r.id = i.result_id where r.filename = 'only-b.txt' order by i.source_index"),
            (std::vector<std::string>{"0|NULL", "1|2"}));

  std::vector<SourceLocation> loadedSources;
  std::vector<ComparisonResult> loaded;
  ASSERT_TRUE(history.WithDatabase(
      [&](ResultDatabase& db) { return db.LoadSessionResults(session, loadedSources, loaded); }));
  ASSERT_EQ(loaded.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(loaded[i].relativePath, rows[i].relativePath);
    EXPECT_EQ(loaded[i].status, rows[i].status);
    EXPECT_EQ(loaded[i].contentDifferent, rows[i].contentDifferent);
    EXPECT_EQ(loaded[i].isMinorDiff, rows[i].isMinorDiff);
    ASSERT_EQ(loaded[i].instances.size(), 2u);
    for (size_t s = 0; s < 2; ++s) {
      EXPECT_EQ(loaded[i].instances[s].exists, rows[i].instances[s].exists);
      EXPECT_EQ(loaded[i].instances[s].size, rows[i].instances[s].size);
      EXPECT_EQ(loaded[i].instances[s].absolutePath, rows[i].instances[s].absolutePath);
      EXPECT_EQ(loaded[i].instances[s].modified, rows[i].instances[s].modified);
      EXPECT_EQ(loaded[i].instances[s].hash, rows[i].instances[s].hash);
    }
  }
  // The location of a loaded source matches the folder that was compared.
  EXPECT_EQ(loadedSources[1].location, dir / "b");
}

TEST_F(ResultDatabaseTest, AStoredSessionLoadsBackOrderedByPath) {
  std::vector<ComparisonResult> rows{
      Row("z.txt", "Different sizes", {Present(0, 5, "/data/left/z.txt"), Present(1, 6)}),
      Row("a.txt", "", {Missing(0), Present(1, 2, "", "f00d")}, true, true),
  };
  int64_t session = history.RecordComparison(TwoSources(), rows);
  // A second session is stored, so the load below must pick the first session's rows only.
  int64_t other = history.RecordComparison(TwoSources(), {StatusRow("other.txt", "Identical")});
  ASSERT_GT(other, session);

  // Both output vectors start with stale contents, which the load must replace rather than add to.
  std::vector<SourceLocation> sources{SourceLocation("stale")};
  std::vector<ComparisonResult> loaded{StatusRow("stale", "x")};
  ASSERT_TRUE(history.WithDatabase([&](ResultDatabase& db) { return db.LoadSessionResults(session, sources, loaded); }));

  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].type, LOCAL_PATH);
  EXPECT_EQ(sources[0].displayName, "/data/left");
  EXPECT_EQ(sources[1].type, GIT_REPO);
  EXPECT_EQ(sources[1].location, "/repos/right");
  EXPECT_EQ(sources[1].displayName, "");

  ASSERT_EQ(loaded.size(), 2u);
  const ComparisonResult& a = loaded[0];
  // Loaded rows come ordered by path, so a.txt comes first although it was inserted second.
  EXPECT_EQ(a.relativePath, "a.txt");
  EXPECT_EQ(a.status, "");
  EXPECT_TRUE(a.contentDifferent);
  EXPECT_TRUE(a.isMinorDiff);
  ASSERT_EQ(a.instances.size(), 2u);
  EXPECT_FALSE(a.instances[0].exists);
  // A missing instance loads with size 0 and an empty modified time, whatever NULLs were stored.
  EXPECT_EQ(a.instances[0].size, 0);
  EXPECT_EQ(a.instances[0].modified, "");
  EXPECT_EQ(a.instances[1].sourceIndex, 1u);
  EXPECT_EQ(a.instances[1].hash, "f00d");
  const ComparisonResult& z = loaded[1];
  EXPECT_EQ(z.status, "Different sizes");
  EXPECT_FALSE(z.contentDifferent);
  EXPECT_EQ(z.instances[0].absolutePath, "/data/left/z.txt");
  EXPECT_EQ(z.instances[0].size, 5);
  EXPECT_EQ(z.instances[0].modified, "2024-01-31 14:25:01");
  // isLocal comes back false, although Present set it from the absolute path; the load does not
  // restore this flag.
  EXPECT_FALSE(z.instances[0].isLocal);
  EXPECT_EQ(z.instances[1].size, 6);

  // An unknown session loads as nothing, successfully.
  EXPECT_TRUE(history.WithDatabase([&](ResultDatabase& db) { return db.LoadSessionResults(999, sources, loaded); }));
  EXPECT_TRUE(sources.empty());
  EXPECT_TRUE(loaded.empty());
}

TEST_F(ResultDatabaseTest, SessionsListNewestFirstWithCountsAndNames) {
  // An empty database lists no sessions.
  EXPECT_TRUE(history.WithDatabase([](ResultDatabase& db) { return db.ListSessions(); }).empty());
  int64_t first = history.RecordComparison(TwoSources(), {StatusRow("a", "Identical"), StatusRow("b", "Identical")});
  SourceLocation named("/x");
  named.displayName = "Left side";
  int64_t second = history.RecordComparison({named, SourceLocation("/y"), SourceLocation("/z")}, {});

  auto sessions = history.WithDatabase([](ResultDatabase& db) { return db.ListSessions(); });
  ASSERT_EQ(sessions.size(), 2u);
  // The newest session comes first. A session stored with no rows still lists, with resultCount 0.
  EXPECT_EQ(sessions[0].id, second);
  EXPECT_EQ(sessions[0].sourceCount, 3);
  EXPECT_EQ(sessions[0].resultCount, 0);
  EXPECT_EQ(sessions[0].sourceNames, (std::vector<std::string>{"Left side", "/y", "/z"}));
  EXPECT_EQ(sessions[1].id, first);
  EXPECT_EQ(sessions[1].resultCount, 2);
  // A source stored with a NULL display name is listed as an empty name.
  EXPECT_EQ(sessions[1].sourceNames, (std::vector<std::string>{"/data/left", ""}));
  EXPECT_EQ(sessions[1].createdAt.size(), 19u);
  // A year-first form with seconds: 19 characters, with '-' after the four-digit year.
  EXPECT_EQ(sessions[1].createdAt[4], '-');
}

TEST_F(ResultDatabaseTest, DeletingSessionsTakesTheirRowsAndKeepsASessionListedAfter) {
  auto listed = [&] {
    std::vector<int64_t> ids;
    for (const StoredSession& session : history.WithDatabase([](ResultDatabase& db) { return db.ListSessions(); }))
      ids.push_back(session.id);
    return ids;
  };
  auto stored = [&] {
    // A single line "sessions sources results instances" counts what is left in the four tables.
    return Sql(path, "SELECT (SELECT count(*) FROM sessions) || ' ' || (SELECT count(*) FROM session_sources) || ' ' || "
                     "(SELECT count(*) FROM results) || ' ' || (SELECT count(*) FROM file_instances);");
  };
  auto deleteSessions = [&](const std::vector<int64_t>& ids) {
    return history.WithDatabase([&ids](ResultDatabase& db) { return db.DeleteSessions(ids); });
  };
  const std::vector<ComparisonResult> rows{StatusRow("a", "Identical"), StatusRow("b", "Different sizes")};
  history.RecordComparison(TwoSources(), rows);
  history.RecordComparison(TwoSources(), rows);

  // A session stored after the listing stays, with its sources, rows and instances.
  std::vector<int64_t> ids = listed();
  const int64_t later = history.RecordComparison(TwoSources(), rows);
  // 0 is what DeleteSessions returns for these deletions.
  EXPECT_EQ(deleteSessions(ids), 0u);
  EXPECT_EQ(listed(), std::vector<int64_t>{later});
  // One session with its two sources, two results and four instances (two per result) is all that
  // remains.
  EXPECT_EQ(stored(), std::vector<std::string>{"1 2 2 4"});

  // Every stored session: the tables are empty, ids are not given out again, and the
  // connection still cascades (a later run deleted alone takes its rows).
  EXPECT_EQ(deleteSessions(listed()), 0u);
  EXPECT_EQ(stored(), std::vector<std::string>{"0 0 0 0"});
  const int64_t next = history.RecordComparison(TwoSources(), rows);
  // A new session gets an id greater than any id seen before, even after every table was emptied.
  EXPECT_GT(next, later);
  EXPECT_TRUE(history.WithDatabase([next](ResultDatabase& db) { return db.DeleteSession(next); }));
  // Deleting one session also removes its sources, results and instances, so the cascade still
  // works on this connection.
  EXPECT_EQ(stored(), std::vector<std::string>{"0 0 0 0"});
  // An empty list deletes nothing.
  EXPECT_EQ(deleteSessions({}), 0u);
}

TEST_F(ResultDatabaseTest, ChangeFrequencyCountsDifferencesAcrossSessions) {
  // Traced: a row counts when its contentDifferent flag is set, or when its status is not empty
  // and is not "identical" in any letter case. So same.txt, lower.txt and nostatus.txt do not
  // count, while minor.txt, hashed.txt and often.txt do.
  history.RecordComparison(TwoSources(), {
                                             StatusRow("same.txt", "Identical"),
                                             StatusRow("lower.txt", "identical"),
                                             StatusRow("minor.txt", "Minor differences (whitespace/line-endings only)"),
                                             StatusRow("hashed.txt", "Identical", true),
                                             StatusRow("nostatus.txt", ""),
                                             StatusRow("often.txt", "Different sizes"),
                                         });
  // In this session often.txt counts again, while minor.txt's "IDENTICAL" does not, so minor.txt
  // stays at 1.
  int64_t later = history.RecordComparison(TwoSources(), {
                                                             StatusRow("often.txt", "Content differs (same size)"),
                                                             StatusRow("minor.txt", "IDENTICAL"),
                                                         });
  history.RecordComparison(TwoSources(), {StatusRow("often.txt", "1/2 sources")});

  auto frequency = [&](int limit) {
    std::vector<std::string> texts;
    for (const FileChangeCount& count :
         history.WithDatabase([&](ResultDatabase& db) { return db.GetChangeFrequency(limit); }))
      texts.push_back(count.filename + "=" + std::to_string(count.diffCount));
    return texts;
  };
  auto all = frequency(50);
  ASSERT_EQ(all.size(), 3u);
  // Counts come highest first, so often.txt, with one difference in each of the three sessions,
  // heads the list.
  EXPECT_EQ(all[0], "often.txt=3");
  std::sort(all.begin() + 1, all.end());  // ties come in any order
  EXPECT_EQ(all, (std::vector<std::string>{"often.txt=3", "hashed.txt=1", "minor.txt=1"}));
  // The limit caps how many files are returned.
  EXPECT_EQ(frequency(1), std::vector<std::string>{"often.txt=3"});

  // A deleted session takes its rows with it and no longer counts.
  EXPECT_TRUE(history.WithDatabase([&](ResultDatabase& db) { return db.DeleteSession(later); }));
  // Deleting an id that is already gone still reports success.
  EXPECT_TRUE(history.WithDatabase([&](ResultDatabase& db) { return db.DeleteSession(later); }));  // no match: fine
  // Removing the later session takes away one of often.txt's three differences.
  EXPECT_EQ(frequency(1), std::vector<std::string>{"often.txt=2"});
  EXPECT_EQ(history.WithDatabase([](ResultDatabase& db) { return db.ListSessions(); }).size(), 2u);
  // Each of the three counts finds rows whose parent no longer exists; all three must be zero.
  EXPECT_EQ(Sql(path,
                "select count(*) from results where session_id not in (select id from sessions) union all "
                "select count(*) from file_instances where result_id not in (select id from results) union all "
                "select count(*) from session_sources where session_id not in (select id from sessions)"),
            (std::vector<std::string>{"0", "0", "0"}));
}

TEST_F(ResultDatabaseTest, FailedRowsAreLoggedAndTheOthersCommitted) {
  // The triggers abort one result insert and one instance insert, so the later rows show that a
  // failed insert does not stop the rest of the run.
  Sql(path,
      "create trigger refuse_result before insert on results when new.filename = 'refused.txt' "
      "begin select raise(abort, 'refused row'); end;"
      "create trigger refuse_instance before insert on file_instances when new.absolute_path = '/refused' "
      "begin select raise(abort, 'refused instance'); end;");
  LogCapture log;
  std::vector<ComparisonResult> rows{
      StatusRow("one.txt", "Identical"),
      StatusRow("refused.txt", "Identical"),
      Row("half.txt", "Identical", {Present(0, 1, "/refused"), Present(1, 1, "/kept")}),
      StatusRow("four.txt", "Identical"),
  };
  // The session is still created, with an id, although two of its rows fail.
  int64_t session = history.RecordComparison(TwoSources(), rows);
  ASSERT_GT(session, 0);
  // half.txt keeps its result row, but only the instance that did not fail, yet it is still
  // counted among the rows that could not be recorded.
  EXPECT_EQ(Sql(path, "select filename from results order by id"),
            (std::vector<std::string>{"one.txt", "half.txt", "four.txt"}));
  EXPECT_EQ(Sql(path, "select absolute_path from file_instances where absolute_path is not null"),
            std::vector<std::string>{"/kept"});
  // Each failure is logged once, naming the step that failed and the trigger's message.
  EXPECT_EQ(log.Count("ResultDatabase: AppendResult/results insert: refused row"), 1u);
  EXPECT_EQ(log.Count("ResultDatabase: AppendResult/instance insert: refused instance"), 1u);
  EXPECT_EQ(log.Count("ComparisonHistory: 2 of 4 rows could not be recorded"), 1u);

  history.WithDatabase([&](ResultDatabase& db) {
    EXPECT_FALSE(db.AppendResult(session, rows[2]));
    // LastError holds the step and message without the "ResultDatabase:" log prefix.
    EXPECT_EQ(db.LastError(), "AppendResult/instance insert: refused instance");
    // A failed append does not block the connection: the next append succeeds.
    EXPECT_TRUE(db.AppendResult(session, rows[0]));
    return 0;
  });
}

TEST_F(ResultDatabaseTest, TwoProcessesRecordingAtOnceBothSucceed) {
  std::vector<ComparisonResult> rows;
  // 300 rows per run make each recording long enough for the two writers to overlap.
  for (int i = 0; i < 300; ++i) rows.push_back(StatusRow(std::to_string(i) + ".txt", "Identical"));
  // The parent closes its connection, so only the two children hold the file open while they
  // write.
  history.Close();
  std::vector<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ComparisonHistory own;
      bool ok = own.Open(path);
      // Each child stops at its first failed recording and reports it through its exit code.
      for (int run = 0; ok && run < 5; ++run) ok = own.RecordComparison(TwoSources(), rows) > 0;
      // _exit ends the child without running exit handlers and static destructors it shares with
      // the parent's test process.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Two children times five runs make 10 sessions and 3000 results, so no run was lost to the
  // other writer.
  EXPECT_EQ(Sql(path, "select count(*) from sessions union all select count(*) from results"),
            (std::vector<std::string>{"10", "3000"}));
}

TEST(ComparisonHistoryTest, OpensInTheLocalAppDataFolder) {
  ScopedTempDir dir;
  ScopedEnv data("XDG_DATA_HOME", dir.Path().c_str());
  // The default file lies in a Tarnwell folder under XDG_DATA_HOME.
  EXPECT_EQ(ComparisonHistory::DefaultPath(), dir / "Tarnwell/history.db");
  ComparisonHistory history;
  EXPECT_FALSE(history.IsOpen());
  ASSERT_TRUE(history.Open(ComparisonHistory::DefaultPath()));
  EXPECT_TRUE(history.IsOpen());
  EXPECT_GT(history.RecordComparison(TwoSources(), {StatusRow("a", "Identical")}), 0);
  history.Close();
  // Reopening an existing database finds the session recorded before it was closed.
  ASSERT_TRUE(history.Open(ComparisonHistory::DefaultPath()));  // the schema is kept, not recreated
  EXPECT_EQ(history.WithDatabase([](ResultDatabase& db) { return db.ListSessions(); }).size(), 1u);
}

TEST(ComparisonHistoryTest, AFileThatIsNotADatabaseIsRefusedAndKept) {
  ScopedTempDir dir;
  std::string path = dir / "history.db";
  // 4096 bytes of 'x' carry no SQLite header, so opening must fail.
  const std::string garbage(4096, 'x');
  WriteFile(path, garbage);
  LogCapture log;
  ComparisonHistory history;
  std::string error;
  EXPECT_FALSE(history.Open(path, &error));
  // rfind(…, 0) == 0 checks that the error starts with this prefix; the rest is the reason for the
  // failure.
  EXPECT_EQ(error.rfind("ComparisonHistory: cannot open " + path + ": ", 0), 0u) << error;
  EXPECT_EQ(log.Count(error), 1u);
  EXPECT_FALSE(history.IsOpen());
  // The refused file is left exactly as it was, neither rewritten nor replaced.
  EXPECT_EQ(ReadFile(path), garbage);
  // With no open database, RecordComparison returns -1.
  EXPECT_EQ(history.RecordComparison(TwoSources(), {}), -1);
}

TEST(ComparisonHistoryTest, WithoutAConnectionEveryOperationFails) {
  LogCapture log;
  // A database with a null connection makes every call fail.
  ResultDatabase db(nullptr);
  std::vector<SourceLocation> sources;
  std::vector<ComparisonResult> rows;
  EXPECT_EQ(db.BeginSession(TwoSources()), -1);
  EXPECT_FALSE(db.AppendResult(1, StatusRow("a", "Identical")));
  EXPECT_FALSE(db.DeleteSession(1));
  EXPECT_TRUE(db.ListSessions().empty());
  EXPECT_FALSE(db.LoadSessionResults(1, sources, rows));
  EXPECT_TRUE(db.GetChangeFrequency(50).empty());
  // These failures return their failure values without logging anything.
  EXPECT_EQ(log.Text(), "");
  // BeginTransaction is the call here that logs, through ExecSQL, with "unknown error" as the text
  // when there is no connection.
  EXPECT_FALSE(db.BeginTransaction());
  EXPECT_EQ(db.LastError(), "unknown error");
  EXPECT_EQ(log.Count("ResultDatabase ExecSQL: unknown error"), 1u);
}

}  // namespace
}  // namespace Tarnwell
