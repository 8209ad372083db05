// The rules behind the search box, the live watch and Clear, without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/shared_state_file.h"
#include "mainwindow/model/live_watch.h"
#include "mainwindow/model/result_search.h"
#include "mainwindow/model/run_outcome.h"
#include "platform/settings_store.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// Registers the same private-folder environment, so the settings and shared state paths used below
// point into it.
const auto* kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

// Reduces rows to their paths so that whole result lists can be compared in one EXPECT_EQ.
std::vector<std::string> PathsOf(const std::vector<ComparisonResult>& rows) {
  std::vector<std::string> paths;
  for (const ComparisonResult& row : rows) paths.push_back(row.relativePath);
  return paths;
}

TEST(ResultSearchTest, PathsMatchWithAsciiLettersInAnyCase) {
  std::vector<ComparisonResult> rows;
  // Two paths differ from others only in the case of their ASCII letters. One path contains
  // non-ASCII bytes, which must match byte for byte.
  for (const char* path : {"src/Main.cpp", "SRC/util.h", "docs/readme.md", "src/\xC3\x89t\xC3\xA9.txt", "lib/x.c"}) {
    ComparisonResult row;
    row.relativePath = path;
    rows.push_back(row);
  }
  struct Case {
    std::string text;
    std::vector<std::string> paths;
  };
  // Matching rows keep their input order. The empty text matches every row.
  const Case cases[] = {
      {"src/", {"src/Main.cpp", "SRC/util.h", "src/\xC3\x89t\xC3\xA9.txt"}},
      {"MAIN", {"src/Main.cpp"}},
      {"ReadMe", {"docs/readme.md"}},
      {"\xC3\x89t", {"src/\xC3\x89t\xC3\xA9.txt"}},
      {"\xC3\xA9t", {}},  // only ASCII letters fold
      {"zzz", {}},
      {"", {"src/Main.cpp", "SRC/util.h", "docs/readme.md", "src/\xC3\x89t\xC3\xA9.txt", "lib/x.c"}},
  };
  for (const Case& c : cases) {
    std::vector<ComparisonResult> found;
    for (const ComparisonResult& row : rows) {
      if (MatchesSearch(row, c.text)) found.push_back(row);
    }
    EXPECT_EQ(PathsOf(found), c.paths) << c.text;
  }
  // The first argument is the number of rows shown and the second is the total.
  EXPECT_EQ(SearchStatusText(3, 10), "Showing 3 of 10 items");
}

// Only plain SourceLocations naming an existing folder are kept, in their input order. The FTP
// entry uses dir itself, an existing folder, so it is the type and not the path that drops it. The
// archive entry and the plain entry for file.txt both name a file, and the missing folder does not
// exist.
TEST(LiveWatchTest, OnlyExistingLocalFoldersAreWatched) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "a/f.txt", "x");
  TestKit::WriteFile(dir / "file.txt", "x");
  SourceLocation ftp(dir.Path());
  ftp.type = FTP_SERVER;
  SourceLocation archive(dir / "file.txt");
  archive.type = ARCHIVE_FILE;
  std::vector<SourceLocation> sources = {SourceLocation(dir / "a"), ftp, archive, SourceLocation(dir / "missing"),
                                         SourceLocation(dir / "file.txt"), SourceLocation(dir.Path())};
  EXPECT_EQ(WatchedFolders(sources), (std::vector<std::string>{dir / "a", dir.Path()}));
  EXPECT_TRUE(WatchedFolders({}).empty());
}

TEST(LiveWatchTest, TheProgramsOwnStateFilesAndTheirTempNamesAreRecognised) {
  TestKit::ScopedTempDir dir;
  std::filesystem::create_directories(dir / "w/sessions");
  // Changes the working directory so that the relative "./sessions/..." passed to Of resolves
  // under dir/w.
  TestKit::ScopedWorkingDirectory cwd(dir / "w");
  ProgramStateFiles files = ProgramStateFiles::Of("./sessions/autosave.session", dir / "data/history.db");
  const std::string settings = SettingsStore::Instance().FilePath();
  const std::string shared = SharedStateFile::Instance().FilePath();
  struct Case {
    std::string path;
    bool own;
  };
  // Paths are compared after normalisation, so a ".." detour still matches. A ".tmp" suffix
  // followed by characters counts as the program's own file, but ".bak" does not. The database
  // also owns its "-wal" and "-shm" companions but not "history.db2". The settings and shared
  // state files own their ".lock" names. An empty path is never counted as the program's own.
  const Case cases[] = {
      {dir / "w/sessions/autosave.session", true},
      {dir / "w/sessions/../sessions/autosave.session", true},
      {dir / "w/sessions/autosave.session.tmpA1b2C3", true},
      {dir / "w/sessions/mine.session", false},
      {dir / "w/sessions/autosave.session.bak", false},
      {dir / "data/history.db", true},
      {dir / "data/history.db-wal", true},
      {dir / "data/history.db-shm", true},
      {dir / "data/history.db2", false},
      {settings, true},
      {settings + ".lock", true},
      {settings + ".tmpXYZ123", true},
      {shared, true},
      {shared + ".lock", true},
      {dir / "w/notes.txt", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(files.Contains(c.path), c.own) << c.path;
}

TEST(ClearResultsTest, TheCountersBecomeZeroAndTheStateIdle) {
  ComparisonStatusStore store;
  EventBus bus;
  ComparisonStatus before;
  before.state = "complete";
  // Six counters. After clearing, only the first and the last keep their values.
  before.counters = {7, 10, 5, 3, 2, 9};
  before.progressPercent = 100;
  before.sources = {"/a", "/b"};
  store.Set(before);
  std::map<std::string, std::string> published;
  bus.Subscribe("results_cleared", [&](const BusEvent& event) { published = event.data; });
  RecordResultsCleared(store, bus);
  ComparisonStatus after = store.Get();
  EXPECT_EQ(after.state, "idle");
  // Clearing zeroes the four middle counters and sets the state to idle. Progress and sources keep
  // their values from before.
  EXPECT_EQ(after.counters, (std::array<int32_t, 6>{7, 0, 0, 0, 0, 9}));
  EXPECT_EQ(after.progressPercent, 100);
  EXPECT_EQ(after.sources, before.sources);
  // Exactly one key is published with the event.
  EXPECT_EQ(published, (std::map<std::string, std::string>{{"message", "Results cleared"}}));
}

}  // namespace
}  // namespace Tarnwell
