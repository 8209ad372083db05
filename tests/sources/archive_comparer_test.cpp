/*
 * Exercises ArchiveComparer against archives packed by real tools, comparing both archive against
 * folder and archive against archive. The expected rows show the comparer's ordering: paths from
 * the first side come in byte order, uppercase before lowercase, and paths only in the second side
 * follow. Separate tests check totals, progress percentages, error prefixes, cancellation,
 * encrypted entries and a folder whose listing fails. That failing folder is simulated by
 * overriding ReadFolder.
 */
#include "sources/archive_comparer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/file_time.h"
#include "sources/archive_fixtures.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using Status = ArchiveCompareStatus;
using TestKit::LogCapture;
using TestKit::ScopedTempDir;

struct ExpectedRow {
  std::string path;
  Status status;
};

// Compares rows pairwise in order. The fatal size check returns from this helper only, so a length
// mismatch skips the per-row checks while the calling test goes on.
void ExpectRows(const ArchiveComparisonResult& result, const std::vector<ExpectedRow>& expected) {
  ASSERT_EQ(result.rows.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(result.rows[i].path, expected[i].path) << i;
    EXPECT_EQ(result.rows[i].status, expected[i].status) << expected[i].path;
  }
}

struct Counters {
  // Brace lists follow this field order, so {1, 0, 1, 1, 0} reads identical, different, only in
  // first, only in second, errors.
  int32_t identical, different, onlyInFirst, onlyInSecond, errors;
};

void ExpectCounters(const ArchiveComparisonResult& result, Counters expected) {
  EXPECT_EQ(result.identical, expected.identical);
  EXPECT_EQ(result.different, expected.different);
  EXPECT_EQ(result.onlyInFirst, expected.onlyInFirst);
  EXPECT_EQ(result.onlyInSecond, expected.onlyInSecond);
  EXPECT_EQ(result.errors, expected.errors);
}

// Packs dir/folder with the first format whose extension matches, e.g. Pack(dir, "one", "7z")
// gives dir/one.7z. An unknown extension records a failure and returns an empty path.
std::string Pack(const ScopedTempDir& dir, const std::string& folder, const std::string& extension = "zip") {
  for (const auto& format : TestKit::ArchiveFormats()) {
    if (format.extension != extension) continue;
    std::string out = dir / (folder + "." + extension);
    TestKit::PackFolder(format, dir / folder, out);
    return out;
  }
  ADD_FAILURE() << "no format " << extension;
  return {};
}

TEST(ArchiveComparerTest, ArchiveAgainstFolder) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "packed", {{"a.txt", "same"}, {"b.txt", "only packed"}});
  TestKit::MakeTree(dir / "folder", {{"a.txt", "same"}, {"c.txt", "only on disk"}});
  std::string archive = Pack(dir, "packed");

  ArchiveComparer comparer;
  std::vector<int> progress;
  comparer.SetProgressCallback([&](int percent) { progress.push_back(percent); });
  ArchiveComparisonResult result = comparer.CompareWithDirectory(archive, dir / "folder", "");
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.firstPath, archive);
  EXPECT_EQ(result.secondPath, dir / "folder");
  ExpectRows(result, {{"a.txt", Status::Identical}, {"b.txt", Status::OnlyInFirst}, {"c.txt", Status::OnlyInSecond}});
  ExpectCounters(result, {1, 0, 1, 1, 0});
  EXPECT_EQ(progress, (std::vector<int>{0, 50, 100}));

  const ArchiveComparisonEntry& a = result.rows[0];
  EXPECT_TRUE(a.inFirst && a.inSecond);
  EXPECT_EQ(a.firstSize, 4);
  EXPECT_EQ(a.firstModified, TestKit::kFixtureTime);
  EXPECT_EQ(a.secondSize, 4);
  // The archive side keeps Unix seconds while the folder side goes through FileTimeFromUnix, so
  // one instant appears in two forms within a row.
  EXPECT_EQ(a.secondModified, FileTimeFromUnix(TestKit::kFixtureTime));
  const ArchiveComparisonEntry& c = result.rows[2];
  EXPECT_FALSE(c.inFirst);
  // A side lacking the path reports size 0; 12 is the length of "only on disk".
  EXPECT_EQ(c.firstSize, 0);
  EXPECT_EQ(c.secondSize, 12);
}

TEST(ArchiveComparerTest, ContentSizeCaseAndLinks) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "packed", {{"diff.txt", "abcd"}, {"size.txt", "short"}, {"empty.txt", ""},
                                     {"sub/x.txt", "x"}, {"Sub/y.txt", "y"}, {"linked.txt", "target"}});
  TestKit::MakeTree(dir / "folder", {{"diff.txt", "abce"}, {"size.txt", "much longer"}, {"empty.txt", ""},
                                     {"sub/x.txt", "x"}, {"sub/y.txt", "y"}, {"real.txt", "target"}});
  // A file link and a folder link in the folder. linked.txt is then reported only in the archive
  // and nothing appears under sublink, so links on disk are not matched as files.
  fs::create_symlink("real.txt", dir / "folder/linked.txt");
  fs::create_directory_symlink(dir / "folder/sub", dir / "folder/sublink");
  std::string archive = Pack(dir, "packed");

  ArchiveComparer comparer;
  ArchiveComparisonResult result = comparer.CompareWithDirectory(archive, dir / "folder", "");
  ASSERT_TRUE(result.success) << result.error;
  // Sub/y.txt and sub/y.txt stay separate rows, so matching is case-sensitive. Both ContentDiffers
  // (same size, one byte apart) and SizeDiffers count as different in the totals.
  ExpectRows(result, {{"Sub/y.txt", Status::OnlyInFirst},
                      {"diff.txt", Status::ContentDiffers},
                      {"empty.txt", Status::Identical},
                      {"linked.txt", Status::OnlyInFirst},
                      {"size.txt", Status::SizeDiffers},
                      {"sub/x.txt", Status::Identical},
                      {"real.txt", Status::OnlyInSecond},
                      {"sub/y.txt", Status::OnlyInSecond}});
  ExpectCounters(result, {2, 2, 2, 2, 0});
}

TEST(ArchiveComparerTest, TwoArchives) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "one", {{"same.txt", "same"}, {"diff.txt", "1111"}, {"size.txt", "1"}, {"first.txt", "f"}});
  TestKit::MakeTree(dir / "two", {{"same.txt", "same"}, {"diff.txt", "2222"}, {"size.txt", "22"}, {"second.txt", "s"}});
  std::string first = Pack(dir, "one", "zip");
  // The two sides use different formats yet still match by entry path.
  std::string second = Pack(dir, "two", "7z");

  ArchiveComparer comparer;
  std::vector<int> progress;
  comparer.SetProgressCallback([&](int percent) { progress.push_back(percent); });
  ArchiveComparisonResult result = comparer.CompareArchives(first, second, "", "");
  ASSERT_TRUE(result.success) << result.error;
  ExpectRows(result, {{"diff.txt", Status::ContentDiffers},
                      {"first.txt", Status::OnlyInFirst},
                      {"same.txt", Status::Identical},
                      {"size.txt", Status::SizeDiffers},
                      {"second.txt", Status::OnlyInSecond}});
  ExpectCounters(result, {1, 2, 1, 1, 0});
  EXPECT_EQ(progress, (std::vector<int>{0, 40, 80, 100}));
  EXPECT_EQ(result.rows[2].secondModified, TestKit::kFixtureTime);  // archive times stay in seconds

  progress.clear();
  // An archive compared with itself makes all four of its entries identical.
  result = comparer.CompareArchives(first, first, "", "");
  ASSERT_TRUE(result.success);
  for (const auto& row : result.rows) EXPECT_EQ(row.status, Status::Identical) << row.path;
  ExpectCounters(result, {4, 0, 0, 0, 0});
}

TEST(ArchiveComparerTest, EmptyArchiveAgainstEmptyFolder) {
  ScopedTempDir dir;
  fs::create_directories(dir / "empty");
  std::string archive = dir / "empty.tar";
  // tar -T /dev/null reads an empty name list, giving a valid archive with no members.
  TestKit::RunOrFail("tar -cf " + TestKit::ShellQuote(archive) + " -T /dev/null");
  ArchiveComparer comparer;
  std::vector<int> progress;
  comparer.SetProgressCallback([&](int percent) { progress.push_back(percent); });
  ArchiveComparisonResult result = comparer.CompareWithDirectory(archive, dir / "empty", "");
  EXPECT_TRUE(result.success) << result.error;
  EXPECT_TRUE(result.rows.empty());
  // Even with nothing to compare, the start and end reports still arrive.
  EXPECT_EQ(progress, (std::vector<int>{0, 100}));
}

TEST(ArchiveComparerTest, FailuresBeforeTheStart) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "folder", {{"a.txt", "a"}});
  std::string archive = Pack(dir, "folder");
  // Ten bytes that the archive reader refuses, for the open-failure cases.
  TestKit::WriteFile(dir / "junk.zip", std::string("\x01\x02\x03 junk \xfe", 10));
  std::string missing = dir / "missing";
  ArchiveComparer comparer;
  bool progressed = false;
  comparer.SetProgressCallback([&](int) { progressed = true; });

  struct Case {
    ArchiveComparisonResult result;
    std::string errorStart;
  };
  // All seven calls run while the array is built, before any check. A file given where a folder is
  // expected counts as a missing folder. Open errors carry the reader's own message after the
  // comparer's prefix, hence the doubled wording.
  const Case cases[] = {
      {comparer.CompareWithDirectory(missing, dir / "folder", ""), "Archive not found: " + missing},
      {comparer.CompareWithDirectory(archive, missing, ""), "Directory not found: " + missing},
      {comparer.CompareWithDirectory(archive, dir / "folder/a.txt", ""), "Directory not found: " + (dir / "folder/a.txt")},
      {comparer.CompareWithDirectory(dir / "junk.zip", dir / "folder", ""), "Failed to open archive: Failed to open archive: "},
      {comparer.CompareArchives(archive, missing, "", ""), "Archive not found: " + missing},
      {comparer.CompareArchives(dir / "junk.zip", archive, "", ""), "Failed to open first archive: Failed to open archive: "},
      {comparer.CompareArchives(archive, dir / "junk.zip", "", ""), "Failed to open second archive: Failed to open archive: "},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.result.success);
    // rfind from position 0 matches only at the very beginning, making this a starts-with test.
    EXPECT_EQ(c.result.error.rfind(c.errorStart, 0), 0u) << c.result.error;
    EXPECT_TRUE(c.result.rows.empty());
  }
  // None of these failures got far enough to report progress.
  EXPECT_FALSE(progressed);
}

TEST(ArchiveComparerTest, CancelFromAnotherThreadWhileRowsAreBuilt) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "packed", {{"a.txt", "a"}, {"b.txt", "b"}});
  TestKit::MakeTree(dir / "folder", {{"a.txt", "a"}});
  std::string archive = Pack(dir, "packed");
  ArchiveComparer comparer;

  comparer.RequestCancel();  // a request before the start is cleared by it
  EXPECT_TRUE(comparer.CompareWithDirectory(archive, dir / "folder", "").success);

  // Progress 0 comes just before the rows are built: cancel from a second thread there.
  comparer.SetProgressCallback([&](int percent) {
    // The request comes from a second thread while the callback runs, and join ensures it is made
    // before the comparer continues.
    if (percent == 0) std::thread([&] { comparer.RequestCancel(); }).join();
  });
  ArchiveComparisonResult result = comparer.CompareWithDirectory(archive, dir / "folder", "");
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.error, "Comparison cancelled");
  EXPECT_TRUE(result.rows.empty());

  // The callback is still installed, so this comparison is cancelled at its own 0 report as well.
  result = comparer.CompareArchives(archive, archive, "", "");
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.error, "Comparison cancelled");
}

// Fails the listing of every folder named "locked", as an unreadable folder would.
class LockedFolderComparer : public ArchiveComparer {
 protected:
  // Reports permission_denied for any folder named locked and uses the base listing for all
  // others.
  std::error_code ReadFolder(const fs::path& folder, std::vector<fs::directory_entry>& entries) override {
    if (folder.filename() == "locked") return std::make_error_code(std::errc::permission_denied);
    return ArchiveComparer::ReadFolder(folder, entries);
  }
};

TEST(ArchiveComparerTest, UnreadableSubFolderIsSkippedAndCounted) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "packed", {{"a.txt", "a"}, {"locked/x.txt", "x"}, {"z/late.txt", "late"}});
  TestKit::MakeTree(dir / "folder", {{"a.txt", "a"}, {"locked/x.txt", "x"}, {"z/late.txt", "late"}});
  std::string archive = Pack(dir, "packed");
  LogCapture log;
  LockedFolderComparer comparer;
  ArchiveComparisonResult result = comparer.CompareWithDirectory(archive, dir / "folder", "");
  ASSERT_TRUE(result.success);
  // The failed listing hides locked/x.txt on the folder side, so it counts as only in first, and
  // adds one error. The scan does not stop: z/late.txt, later in order, is still matched.
  ExpectRows(result, {{"a.txt", Status::Identical}, {"locked/x.txt", Status::OnlyInFirst}, {"z/late.txt", Status::Identical}});
  ExpectCounters(result, {2, 0, 1, 0, 1});
  EXPECT_TRUE(log.HasLine("ERROR", "ArchiveComparer: Error scanning directory: " + (dir / "folder/locked")));
}

TEST(ArchiveComparerTest, EntriesThatCannotBeReadAreUnreadable) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "folder", {{"secret.txt", "top secret"}, {"open.txt", "open"}});
  std::string archive = dir / "locked.zip";
  // secret.txt is stored with password pw, and open.txt is added to the same archive without one.
  TestKit::RunOrFail("cd " + TestKit::ShellQuote(dir / "folder") + " && zip -q -P pw " + TestKit::ShellQuote(archive) +
                     " secret.txt && zip -q " + TestKit::ShellQuote(archive) + " open.txt");
  ArchiveComparer comparer;
  ArchiveComparisonResult result = comparer.CompareWithDirectory(archive, dir / "folder", "");
  ASSERT_TRUE(result.success);
  // Without the password the encrypted entry cannot be read. It is reported Unreadable and counted
  // among errors, not as a difference.
  ExpectRows(result, {{"open.txt", Status::Identical}, {"secret.txt", Status::Unreadable}});
  ExpectCounters(result, {1, 0, 0, 0, 1});

  // With the password as third argument both entries compare identical and no error is counted.
  result = comparer.CompareWithDirectory(archive, dir / "folder", "pw");
  ExpectCounters(result, {2, 0, 0, 0, 0});
}

}  // namespace
}  // namespace Tarnwell
