// The rules of the backup-versions, versioning-settings, find-in-files and snapshot commands,
// and the grammar rules as the viewer's line significance, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "analysis/grammar_rule_registry.h"
#include "engine/nway_comparison_engine.h"
#include "mainwindow/model/file_versions.h"
#include "mainwindow/model/searchable_copies.h"
#include "mainwindow/model/snapshot_run.h"
#include "mainwindow/model/versioning_settings.h"
#include "mainwindow/open_result_fixtures.h"
#include "platform/user_folders.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"
#include "viewer/model/grammar_line_significance.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// Registers the private user folders environment for every test in this binary.
const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

// True when cmp finds the two files byte for byte the same.
bool SameBytes(const std::string& a, const std::string& b) {
  // Runs cmp through the shell with each path in single quotes. Exit status 0 means the two files
  // are equal.
  return std::system(("cmp -s '" + a + "' '" + b + "'").c_str()) == 0;
}

// Builds a copy whose listed path is the file name of path, or "x.txt" when path is empty.
FileInstance Copy(bool exists, const std::string& path) {
  FileInstance instance;
  instance.exists = exists;
  instance.absolutePath = path;
  instance.listedPath = path.empty() ? "x.txt" : fs::path(path).filename().string();
  return instance;
}

// VersionedFileOf returns the path of the first copy that is present, has a path and still exists
// on disk, and "" when no copy does.
TEST(VersionedFileTest, IsTheFirstPresentCopyWithAFileOnDisk) {
  ScopedTempDir dir;
  WriteFile(dir / "b/x.txt", "b");
  WriteFile(dir / "c/x.txt", "c");
  const struct {
    const char* name;
    std::vector<FileInstance> copies;
    std::string expected;
  } cases[] = {
      {"first present copy", {Copy(true, dir / "b/x.txt"), Copy(true, dir / "c/x.txt")}, dir / "b/x.txt"},
      {"an absent copy is passed over", {Copy(false, dir / "b/x.txt"), Copy(true, dir / "c/x.txt")}, dir / "c/x.txt"},
      {"a remote copy has no path", {Copy(true, ""), Copy(true, dir / "c/x.txt")}, dir / "c/x.txt"},
      {"a copy deleted since the run", {Copy(true, dir / "gone/x.txt"), Copy(true, dir / "c/x.txt")}, dir / "c/x.txt"},
      {"nothing on disk", {Copy(true, ""), Copy(true, dir / "gone/x.txt")}, ""},
  };
  for (const auto& c : cases) {
    ComparisonResult row;
    row.relativePath = "x.txt";
    row.instances = c.copies;
    EXPECT_EQ(VersionedFileOf(row), c.expected) << c.name;
  }
}

// The row number is the index plus one, and the size is shown in bytes with " B". The summary
// totals 1536 + 512 = 2048 bytes as 2.0 KB. The statistics total 3 * 1048576 + 524288 bytes as
// 3.50 MB.
TEST(VersionTextsTest, RowsSummaryAndStatistics) {
  FileVersion version;
  version.timestamp = "20261217_101112_013";
  version.reason = "copy_overwrite";
  version.size = 1536;
  version.versionPath = "/v/1a2b3c4d/20261217_101112_013_copy_overwrite_x.txt";
  EXPECT_EQ(VersionRowCells(version, 1),
            (std::array<std::string, 5>{"2", "20261217_101112_013", "copy_overwrite", "1536 B", version.versionPath}));
  FileVersion small = version;
  small.size = 512;
  EXPECT_EQ(VersionsSummaryText({version, small}), "2 version(s) - 2.0 KB total");
  EXPECT_EQ(VersionsSummaryText({}), "0 version(s) - 0.0 KB total");
  EXPECT_EQ(BackupVersionsTitle("/home/me/docs/x.txt"), "Backup Versions - x.txt");
  EXPECT_EQ(RestoredToOriginalText(version), "Version from 20261217_101112_013 restored to original location.");
  EXPECT_EQ(RestoredToText("/tmp/y.txt"), "Version restored to:\n/tmp/y.txt");
  VersionStatistics statistics;
  statistics.filesWithVersions = 3;
  statistics.totalVersions = 7;
  statistics.totalBytes = 3 * 1048576 + 524288;
  EXPECT_EQ(VersionStatisticsText(statistics), "Files with versions: 3    Total versions: 7    Total size: 3.50 MB");
  EXPECT_EQ(CleanedUpText(0), "Cleaned up 0 old version(s).");
}

// Each test gets its own versions folder and a limit of two versions per file.
class RestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.SetVersionsDirectory(dir / "versions");
    store.maxVersions = 2;
    file = dir / "work/x.txt";
  }
  // The file as it was, saved as a copy would save it before overwriting it.
  FileVersion Overwrite(const std::string& before, const std::string& after) {
    WriteFile(file, before);
    EXPECT_FALSE(store.SaveVersion(file, "copy_overwrite").empty());
    WriteFile(file, after);
    return store.ListVersions(file).front();
  }

  ScopedTempDir dir;
  FileVersionStore store;
  std::string file;
};

TEST_F(RestoreTest, TheReplacedFileIsKeptAndTheCountLimitNeverDropsTheVersionBeingRestored) {
  const FileVersion oldest = Overwrite("one\n", "two\n");
  // The length 13 keeps the embedded NUL and the bytes after it.
  const std::string binary("three\r\n\0bytes", 13);
  Overwrite("two\n", binary);
  ASSERT_EQ(store.ListVersions(file).size(), 2u);  // the limit is reached

  // A restore first saves the current file with kRestoreOverwriteReason and then copies the
  // version over it. The count goes from 2 to 3 past maxVersions, so that save does not trim, and
  // the version being restored survives.
  ASSERT_TRUE(RestoreOverCurrent(store, oldest));
  EXPECT_TRUE(SameBytes(oldest.versionPath, file));
  EXPECT_EQ(ReadFile(file), "one\n");
  const std::vector<FileVersion> versions = store.ListVersions(file);
  ASSERT_EQ(versions.size(), 3u);
  EXPECT_EQ(versions.front().reason, kRestoreOverwriteReason);
  EXPECT_EQ(ReadFile(versions.front().versionPath), binary);

  // The undo: the version saved just now brings the replaced file back.
  ASSERT_TRUE(RestoreOverCurrent(store, versions.front()));
  EXPECT_EQ(ReadFile(file), binary);
  EXPECT_EQ(store.ListVersions(file).size(), 4u);
  // An ordinary save trims back to maxVersions, which is 2.
  store.SaveVersion(file, "copy_overwrite");  // the next save with the limit in force trims again
  EXPECT_EQ(store.ListVersions(file).size(), 2u);
}

// With its file removed, the version cannot be restored: the call fails, the file keeps "two", and
// ListVersions finds nothing.
TEST_F(RestoreTest, AVersionRemovedOutsideLeavesTheFileAndTheStoreAlone) {
  const FileVersion version = Overwrite("one\n", "two\n");
  fs::remove(version.versionPath);
  EXPECT_FALSE(RestoreOverCurrent(store, version));
  EXPECT_EQ(ReadFile(file), "two\n");
  EXPECT_TRUE(store.ListVersions(file).empty());
}

// With no current file there is nothing to save first, so the count stays at 1.
TEST_F(RestoreTest, AFileDeletedSinceIsRestoredWithoutAnUndoCopy) {
  const FileVersion version = Overwrite("one\n", "two\n");
  fs::remove(file);
  ASSERT_TRUE(RestoreOverCurrent(store, version));
  EXPECT_EQ(ReadFile(file), "one\n");
  EXPECT_EQ(store.ListVersions(file).size(), 1u);
}

TEST(VersioningSettingsTest, DefaultsOverlaidWithTheStoredChoiceWithinTheDialogsRanges) {
  ScopedTempDir dir;
  SettingsStore settings(dir / "settings.ini");
  const VersioningSettings defaults = LoadVersioningSettings(settings);
  EXPECT_TRUE(defaults.enabled);
  EXPECT_EQ(defaults.folder, LocalAppDataFolder() + "/versions");
  EXPECT_EQ(defaults.maxVersions, 10);
  EXPECT_EQ(defaults.retentionDays, 30);

  // The brace list fills enabled, folder, maxVersions and retentionDays, in that order, as the
  // checks below read them.
  ASSERT_TRUE(SaveVersioningSettings(settings, {false, dir / "kept", 0, 365}));
  const VersioningSettings stored = LoadVersioningSettings(settings);
  EXPECT_FALSE(stored.enabled);
  EXPECT_EQ(stored.folder, dir / "kept");
  EXPECT_EQ(stored.maxVersions, 0);
  EXPECT_EQ(stored.retentionDays, 365);

  // Out-of-range values are clamped (99 to 50, -4 to 0), and an empty folder falls back to the
  // default. An unreadable enabled value reads as enabled.
  ASSERT_TRUE(settings.SetMany({{"Versioning/MaxVersions", "99"},
                                {"Versioning/RetentionDays", "-4"},
                                {"Versioning/Folder", ""},
                                {"Versioning/Enabled", "maybe"}}));
  const VersioningSettings clamped = LoadVersioningSettings(settings);
  EXPECT_EQ(clamped.maxVersions, 50);
  EXPECT_EQ(clamped.retentionDays, 0);
  EXPECT_EQ(clamped.folder, defaults.folder);
  EXPECT_TRUE(clamped.enabled);

  FileVersionStore store;
  // Applying the settings creates the folder with owner-only permissions. SettingsOfStore reads
  // the same four values back from the store.
  ApplyVersioningSettings(stored, store);
  EXPECT_TRUE(fs::is_directory(dir / "kept"));
  EXPECT_EQ(fs::status(dir / "kept").permissions() & fs::perms::all, fs::perms::owner_all);
  const VersioningSettings read = SettingsOfStore(store);
  EXPECT_EQ(read.enabled, stored.enabled);
  EXPECT_EQ(read.folder, stored.folder);
  EXPECT_EQ(read.maxVersions, stored.maxVersions);
  EXPECT_EQ(read.retentionDays, stored.retentionDays);
}

// Runs the engine with default options.
std::vector<ComparisonResult> RunOf(const std::vector<SourceLocation>& sources) {
  return NWayComparisonEngine().RunNWayComparison(sources, ComparisonOptions{}, {}, nullptr);
}

// CollectSearchableCopies gives one path for each present copy that is still on disk, and names
// each copy by the row's relative path. a/gone.txt was deleted after the run, so only c's copy is
// listed. The entries are sorted so that their order does not matter.
TEST(SearchableCopiesTest, OneEntryPerPresentCopyNamedByTheRowsPath) {
  ScopedTempDir dir;
  for (const char* source : {"a", "b", "c"}) WriteFile(dir / (std::string(source) + "/all.txt"), source);
  WriteFile(dir / "b/only.txt", "b");
  WriteFile(dir / "a/gone.txt", "a");
  WriteFile(dir / "c/gone.txt", "c");
  std::vector<SourceLocation> sources = {SourceLocation(dir / "a"), SourceLocation(dir / "b"),
                                         SourceLocation(dir / "c")};
  std::vector<ComparisonResult> rows = RunOf(sources);
  fs::remove(dir / "a/gone.txt");  // deleted since the run: the source has no copy to give either

  SourceCopies copies(sources);
  const SearchableCopies found = CollectSearchableCopies(rows, copies);
  std::vector<std::pair<std::string, std::string>> entries;
  for (size_t i = 0; i < found.filePaths.size(); ++i) entries.emplace_back(found.displayNames[i], found.filePaths[i]);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{{"all.txt", dir / "a/all.txt"},
                                                                       {"all.txt", dir / "b/all.txt"},
                                                                       {"all.txt", dir / "c/all.txt"},
                                                                       {"gone.txt", dir / "c/gone.txt"},
                                                                       {"only.txt", dir / "b/only.txt"}}));
  SourceCopies none({});
  EXPECT_TRUE(CollectSearchableCopies({}, none).filePaths.empty());
}

// The archived copy comes second, after the plain one, and its path reads the archive's content.
// That file exists only while copies lives and is gone once it leaves scope.
TEST(SearchableCopiesTest, AnArchivesCopiesLiveAsLongAsTheProviders) {
  ScopedTempDir dir;
  WriteFile(dir / "packed/docs/x.txt", "needle in the archive\n");
  WriteFile(dir / "plain/docs/x.txt", "plain\n");
  TestKit::MakeArchiveOf(dir / "packed", dir / "bundle.tar");
  SourceLocation archive(dir / "bundle.tar");
  archive.type = ARCHIVE_FILE;
  const std::vector<SourceLocation> sources = {SourceLocation(dir / "plain"), archive};
  const std::vector<ComparisonResult> rows = RunOf(sources);
  std::string fetched;
  {
    SourceCopies copies(sources);
    const SearchableCopies found = CollectSearchableCopies(rows, copies);
    ASSERT_EQ(found.filePaths.size(), 2u);
    EXPECT_EQ(found.displayNames, (std::vector<std::string>{"docs/x.txt", "docs/x.txt"}));
    fetched = found.filePaths[1];
    EXPECT_EQ(ReadFile(fetched), "needle in the archive\n");
  }
  EXPECT_FALSE(fs::exists(fetched));
}

// The snapshot is the first source and the live folder the second, labelled "Live: " plus the
// folder. deepComparison false passes through, while failOnUnlistableSource comes out true
// although the last options had it false.
TEST(SnapshotRunTest, TheSnapshotAndTheLiveFolderAsSources) {
  const std::vector<SourceLocation> sources = SnapshotRunSources("/s/home.twlsnap", "/home/me");
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].type, SNAPSHOT);
  EXPECT_EQ(sources[0].location, "/s/home.twlsnap");
  EXPECT_EQ(sources[0].displayName, "Snapshot");
  EXPECT_EQ(sources[1].type, LOCAL_PATH);
  EXPECT_EQ(sources[1].location, "/home/me");
  EXPECT_EQ(sources[1].displayName, "Live: /home/me");
  ComparisonOptions last;
  last.deepComparison = false;
  last.failOnUnlistableSource = false;
  const ComparisonOptions run = SnapshotRunOptions(last);
  EXPECT_FALSE(run.deepComparison);
  EXPECT_TRUE(run.failOnUnlistableSource);
}

// The registry is a process-wide instance, so the test adds a language with its own name and
// extension. The scorer returns the matching rule's weight, matches the extension without regard
// to case, and gives 5 for no match or an unknown extension.
TEST(GrammarSignificanceTest, TheViewerAsksTheProcessWideRules) {
  GrammarRuleRegistry& registry = GrammarRuleRegistry::Instance();
  registry.AddLanguage("Significance test", {".sigtest"});
  GrammarRule rule;
  rule.name = "todo";
  rule.pattern = "TODO";
  rule.weight = 9;
  registry.FindLanguage("Significance test")->rules.push_back(rule);
  const LineSignificanceScorer scorer = GrammarRuleSignificanceScorer();
  EXPECT_EQ(scorer(".sigtest", "// TODO: this"), 9);
  EXPECT_EQ(scorer(".SIGTEST", "// TODO: this"), 9);
  EXPECT_EQ(scorer(".sigtest", "plain"), 5);
  EXPECT_EQ(scorer(".other", "// TODO: this"), 5);
  registry.FindLanguage("Significance test")->rules.front().weight = 2;  // edited in place, as the dialog does
  registry.FindLanguage("Significance test")->rules.front().compiled = false;
  // The edited weight shows at once, so the scorer reads the registry at each call.
  EXPECT_EQ(scorer(".sigtest", "// TODO: this"), 2);
}

}  // namespace
}  // namespace Tarnwell
