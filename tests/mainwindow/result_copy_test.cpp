// The copy commands' rules without a window: where a copy may write, the version and undo
// backup before an overwrite, and a cancelled copy that never destroys the user's file.
#include "mainwindow/model/result_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "core/safe_copy.h"
#include "mainwindow/model/file_copy_job.h"
#include "mainwindow/result_rows.h"
#include "platform/file_copy.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ReadFile;
using TestKit::WriteFile;

// The names in folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Sorting makes comparisons with expected lists independent of directory order.
  std::sort(names.begin(), names.end());
  return names;
}

class ResultCopyTest : public ::testing::Test {
 protected:
  // A row of x/name.txt present in a (and in b when inB), with the paths a scan records.
  ComparisonResult RowOf(const std::string& path, bool inB) {
    // Size -1 marks the file as absent in b. Paths are under dir/a and dir/b.
    ComparisonResult row = TestKit::Row(path, {3, inB ? 3 : -1});
    row.instances[0].absolutePath = dir / ("a/" + path);
    row.instances[0].listedPath = path;
    if (inB) {
      row.instances[1].absolutePath = dir / ("b/" + path);
      row.instances[1].listedPath = path;
    }
    return row;
  }
  std::vector<SourceLocation> Sources() { return {SourceLocation(dir / "a"), SourceLocation(dir / "b")}; }

  TestKit::ScopedTempDir dir;
};

TEST_F(ResultCopyTest, TheDestinationIsTheRecordedFileOrTheRowsPathBelowALocalFolder) {
  const ComparisonResult both = RowOf("docs/x.txt", true);
  const ComparisonResult onlyA = RowOf("docs/new.txt", false);
  const std::vector<ComparisonResult> rows = {both, onlyA};

  // Copying from index 0 to index 1 uses b's recorded path as the destination when there is one.
  std::optional<ResultCopyPlan> plan = PlanResultCopy(both, Sources(), rows, 0, 1);
  ASSERT_TRUE(plan && !plan->refusal);
  EXPECT_EQ(plan->source, dir / "a/docs/x.txt");
  EXPECT_EQ(plan->destination, dir / "b/docs/x.txt");

  plan = PlanResultCopy(onlyA, Sources(), rows, 0, 1);
  ASSERT_TRUE(plan && !plan->refusal);
  // With no instance in b, the destination is b's folder joined with the row's relative path.
  EXPECT_EQ(plan->destination, dir / "b/docs/new.txt");

  // The other way the source is missing.
  plan = PlanResultCopy(onlyA, Sources(), rows, 1, 0);
  ASSERT_TRUE(plan && plan->refusal);
  EXPECT_EQ(plan->refusal->caption, "Copy Failed");
  EXPECT_EQ(plan->refusal->message, "Source file does not exist.");
  EXPECT_EQ(plan->refusal->icon, BoxIcon::Error);

  // Fewer than two instances: nothing at all.
  ComparisonResult single = onlyA;
  // With fewer than two instances there is no plan at all, so no refusal box is shown either.
  single.instances.resize(1);
  EXPECT_FALSE(PlanResultCopy(single, Sources(), rows, 0, 1));
}

TEST_F(ResultCopyTest, AlignmentsStrippedFoldersArePutBackBelowTheDestination) {
  // b was listed one folder deeper ("root/…") and alignment stripped it from the rows.
  ComparisonResult listed = RowOf("x.txt", true);
  listed.instances[1].listedPath = "root/x.txt";
  listed.instances[1].absolutePath = dir / "b/root/x.txt";
  const ComparisonResult missing = RowOf("sub/y.txt", false);
  // The other rows are passed in so the stripped prefix can be found. The listed row shows b's
  // listedPath "root/x.txt" against relativePath "x.txt", so "root/" is put back for sub/y.txt.
  const std::optional<ResultCopyPlan> plan = PlanResultCopy(missing, Sources(), {listed, missing}, 0, 1);
  ASSERT_TRUE(plan && !plan->refusal);
  EXPECT_EQ(plan->destination, dir / "b/root/sub/y.txt");
}

TEST_F(ResultCopyTest, DestinationsOutsideALocalFolderAreRefusedBeforeAnythingIsWritten) {
  fs::create_directories(dir / "b");
  fs::create_directories(dir / "elsewhere");
  // The link inside b leads outside it, so a destination through it must be caught.
  fs::create_directory_symlink(dir / "elsewhere", dir / "b/link");
  struct Case {
    const char* name;
    std::string relativePath;
    std::vector<SourceLocation> sources;
  };
  SourceLocation archive(dir / "b.zip");
  archive.type = ARCHIVE_FILE;
  // Each path escapes b's folder, has an empty component, or has no local folder to land in. All
  // of them get the same generic refusal.
  const std::vector<Case> cases = {
      {"a climb out of the folder", "../x.txt", Sources()},
      {"a rooted path", "/etc/x.txt", Sources()},
      {"a backslash climb", "..\\x.txt", Sources()},
      {"an empty component", "a//x.txt", Sources()},
      {"a link out of the folder", "link/x.txt", Sources()},
      {"a destination that is no local folder", "x.txt", {SourceLocation(dir / "a"), archive}},
      {"no destination source", "x.txt", {SourceLocation(dir / "a")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComparisonResult row = RowOf(c.relativePath, false);
    // The source is fixed at a/x.txt so the odd relative path reaches only the destination side.
    row.instances[0].absolutePath = dir / "a/x.txt";
    const std::optional<ResultCopyPlan> plan = PlanResultCopy(row, c.sources, {row}, 0, 1);
    ASSERT_TRUE(plan && plan->refusal);
    EXPECT_EQ(plan->refusal->caption, "Copy Failed");
    EXPECT_EQ(plan->refusal->message,
              "Could not copy the file.\n\nCheck that the destination directory is writable and has enough space.");
  }
  // Nothing was written through the link.
  EXPECT_TRUE(NamesIn(dir / "elsewhere").empty());
  // A recorded destination outside the folder is refused too.
  ComparisonResult crafted = RowOf("x.txt", true);
  // A recorded destination path is checked against b's folder as well, not only the one built from
  // the relative path.
  crafted.instances[1].absolutePath = dir / "elsewhere/x.txt";
  const std::optional<ResultCopyPlan> plan = PlanResultCopy(crafted, Sources(), {crafted}, 0, 1);
  ASSERT_TRUE(plan && plan->refusal);
}

// 32-bit FNV-1a of the bytes, as 8 lower-case hex digits.
std::string Fnv1a(const std::string& text) {
  uint32_t hash = 0x811C9DC5u;
  // Each byte is XORed into the hash and then multiplied. uint32_t arithmetic wraps modulo 2^32.
  for (unsigned char c : text) hash = (hash ^ c) * 0x01000193u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", hash);
  return hex;
}

TEST_F(ResultCopyTest, AnOverwriteKeepsOneVersionAndOneUndoBatchAndANewFileNeither) {
  FileVersionStore store;
  store.SetVersionsDirectory(dir / "versions");
  FileOperationHistory history;
  WriteFile(dir / "b/x.txt", "old bytes\r\n");
  WriteFile(dir / "kept.txt", "old bytes\r\n");

  // A destination that does not exist needs no backup. The call succeeds with no version kept and
  // no undo entry.
  EXPECT_TRUE(BackUpBeforeOverwrite(dir / "b/new.txt", store, history));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(NamesIn(dir / "versions").empty());

  ASSERT_TRUE(BackUpBeforeOverwrite(dir / "b/x.txt", store, history));
  // Versions are grouped in one subfolder per destination, named by the hash of its full path.
  ASSERT_EQ(NamesIn(dir / "versions"), std::vector<std::string>{Fnv1a(dir / "b/x.txt")});
  const std::vector<std::string> versions = NamesIn(dir / ("versions/" + Fnv1a(dir / "b/x.txt")));
  ASSERT_EQ(versions.size(), 1u);
  // Only the suffix is checked; the part before it varies from run to run.
  EXPECT_TRUE(versions[0].ends_with("_copy_overwrite_x.txt")) << versions[0];
  EXPECT_EQ(history.GetUndoDescription(), "File copy");

  WriteFile(dir / "b/x.txt", "the copied bytes");  // what the copy then does
  // Undo reports one file restored, and cmp proves the bytes are back exactly, CRLF included.
  EXPECT_EQ(history.Undo(), 1);
  EXPECT_EQ(TestKit::RunShell("cmp " + TestKit::ShellQuote(dir / "b/x.txt") + " " +
                              TestKit::ShellQuote(dir / "kept.txt"))
                .exitCode,
            0);
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(ResultCopyTest, ADestinationThatCannotBeBackedUpStopsTheCopy) {
  FileVersionStore store;
  store.SetVersionsDirectory(dir / "versions");
  FileOperationHistory history;
  fs::create_directories(dir / "b");
  // A FIFO cannot be copied as a backup, so the call fails and no undo batch is left. A false
  // result is the caller's signal not to copy.
  ASSERT_EQ(::mkfifo((dir / "b/x.txt").c_str(), 0600), 0);  // something there that no backup can copy
  EXPECT_FALSE(BackUpBeforeOverwrite(dir / "b/x.txt", store, history));
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(ResultCopyTest, ARaisedCancelFlagLeavesTheOldDestinationAndNoTempFile) {
  WriteFile(dir / "src.txt", "new");
  WriteFile(dir / "b/x.txt", "old");
  // The flag is raised before any call, so each copy stops before touching the destination.
  const std::atomic<char> cancel{1};
  std::string error;
  EXPECT_FALSE(CopyFileAtomically(dir / "src.txt", dir / "b/x.txt", true, &error, &cancel));
  EXPECT_NE(error.find("cancel"), std::string::npos) << error;
  EXPECT_FALSE(SafeCopyFile(dir / "src.txt", dir / "b/x.txt", true, &cancel));
  EXPECT_FALSE(SafeCopyFile(dir / "src.txt", dir / "b/new.txt", true, &cancel));
  EXPECT_EQ(ReadFile(dir / "b/x.txt"), "old");
  // Neither a temp file nor the new destination is left in b.
  EXPECT_EQ(NamesIn(dir / "b"), std::vector<std::string>{"x.txt"});
  const std::atomic<char> go{0};
  // With the flag down, the same copy replaces the old content.
  EXPECT_TRUE(SafeCopyFile(dir / "src.txt", dir / "b/x.txt", true, &go));
  EXPECT_EQ(ReadFile(dir / "b/x.txt"), "new");
}

TEST_F(ResultCopyTest, ACopyJobCopiesAndACancelledOneNeverLeavesAPartOrANewFile) {
  WriteFile(dir / "small.txt", "small");
  {
    FileCopyJob job(dir / "small.txt", dir / "b/copy.txt");
    EXPECT_TRUE(job.Finish());
    // Finish reports success, and Done is true afterward.
    EXPECT_TRUE(job.Done());
  }
  EXPECT_EQ(ReadFile(dir / "b/copy.txt"), "small");

  // Big enough that a cancel often lands inside the copy; whenever it lands, the outcome holds.
  const std::string big(48 << 20, 'n');
  WriteFile(dir / "big.bin", big);
  WriteFile(dir / "b/old.bin", "old");
  // Three rounds, because where the cancel lands depends on timing.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    {
      FileCopyJob job(dir / "big.bin", dir / "b/old.bin");
      job.Cancel();
      // Finish reports false after a Cancel in every round, even when the whole file got across,
      // which the next check allows.
      EXPECT_FALSE(job.Finish());
    }
    const std::string after = ReadFile(dir / "b/old.bin");
    EXPECT_TRUE(after == "old" || after == big) << after.size();  // never a part, never gone
    // The old content is restored so each round starts from the same state.
    WriteFile(dir / "b/old.bin", "old");
    {
      FileCopyJob job(dir / "big.bin", dir / "b/fresh.bin");
      job.Cancel();
      EXPECT_FALSE(job.Finish());
    }
    // A cancelled copy to a new name never leaves that file behind.
    EXPECT_FALSE(fs::exists(dir / "b/fresh.bin"));
    EXPECT_EQ(NamesIn(dir / "b"), (std::vector<std::string>{"copy.txt", "old.bin"}));  // no temp file left
  }
}

}  // namespace
}  // namespace Tarnwell
