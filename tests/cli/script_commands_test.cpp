// Script commands on real folders and a real Git repository.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "cli/cli_test_support.h"
#include "cli/script_test_support.h"
#include "core/json_reader.h"
#include "core/json_value.h"
#include "sources/folder_snapshot.h"
#include "sources/git_test_repository.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;

namespace Tarnwell {
namespace {

using Lines = std::vector<std::string>;
using TestKit::ReadFile;
using TestKit::RecordingScriptEngine;
using TestKit::WriteFile;

// Points source1 and source2 at folders a and b, which resolve inside the sandbox because it is
// the working folder.
const std::string kTwoSources = "set source1 a\nset source2 b\n";

// Folders "a" and "b" in a sandbox that is the working folder (reports, caches).
class ScriptCommandsTest : public ::testing::Test {
 protected:
  // Joins the relative path onto the sandbox and returns it as a string for WriteFile, ReadFile
  // and the filesystem calls.
  std::string At(const std::string& relative) const { return sandbox / relative; }

  TestKit::CliSandbox sandbox;
  // Records the lines each run logs; tests call Clear between runs so Lines shows only the latest
  // run.
  RecordingScriptEngine engine;
};

// a and b share same.txt, and only-a.txt exists in a alone: 2 rows, 1 difference.
TEST_F(ScriptCommandsTest, CompareReportsAndExitCode) {
  WriteFile(At("a/same.txt"), "s");
  WriteFile(At("b/same.txt"), "s");
  WriteFile(At("a/only-a.txt"), "a");
  const std::string script = kTwoSources +
                             "compare\nreport csv r.csv\nreport html r.html\nreport json r.json\n"
                             "if-different exit 3\nlog end\n";

  ScriptResult result = engine.Run(script);
  // if-different exits with code 3 because there is a difference, so "log end" never runs.
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.differenceCount, 1u);
  // The result message holds the path of the last report written.
  EXPECT_EQ(result.message, "r.json");
  EXPECT_EQ(engine.LinesWithoutProgress(),
            (Lines{"Comparing 2 source(s)...", "Comparison complete: 2 files, 1 difference(s).", "Report written: r.csv",
                   "Report written: r.html", "Report written: r.json",
                   "if-different: 1 differences found, exiting with code 3"}));
  EXPECT_GT(engine.Lines().size(), engine.LinesWithoutProgress().size());  // the comparison's progress is logged
  Lines csv = TestKit::Lines(ReadFile(At("r.csv")));
  ASSERT_EQ(csv.size(), 3u);
  // rfind at position 0 is a prefix test; the row's status names the one source holding it.
  EXPECT_EQ(csv[1].rfind("only-a.txt,Only in Source 1,", 0), 0u) << csv[1];
  // The JSON report lists both rows, the identical one too.
  EXPECT_EQ(ParseJson(ReadFile(At("r.json"))).Get("results").items.size(), 2u);
  EXPECT_NE(ReadFile(At("r.html")).find("Tarnwell - N-Way Comparison Report"), std::string::npos);

  // The rows are hashed, so the CSV report carries the SHA-256 columns.
  EXPECT_NE(csv[0].find(",SHA-256 (Source 2)"), std::string::npos) << csv[0];

  // The same paths on both sides: the content check finds a change that kept the size,
  // and a different size is a difference too.
  fs::remove(At("a/only-a.txt"));
  // "t" has the same size as "s", so only the content check can find it; "different size" differs
  // by size.
  for (const char* changed : {"t", "different size"}) {
    WriteFile(At("b/same.txt"), changed);
    engine.Clear();
    result = engine.Run(script);
    EXPECT_EQ(result.exitCode, 3) << changed;
    EXPECT_EQ(result.differenceCount, 1u) << changed;
  }
  WriteFile(At("b/same.txt"), "s");
  engine.Clear();
  result = engine.Run(script);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.differenceCount, 0u);
  // With no difference, if-different falls through and the final log runs.
  EXPECT_EQ(engine.LinesWithoutProgress().back(), "end");
}

TEST_F(ScriptCommandsTest, ReportFailuresAndTheBlockMessage) {
  WriteFile(At("a/f.txt"), "1");
  WriteFile(At("b/g.txt"), "2");
  ScriptResult result = engine.Run(kTwoSources +
                                   "compare\nreport csv ok.csv\nreport json no/such/folder/x.json\nlog goes-on\n"
                                   "report\nlog never");
  EXPECT_EQ(result.message, "ok.csv");  // a failed write keeps the earlier report's path
  Lines lines = engine.LinesWithoutProgress();
  // The first two lines are the comparison's start and completion. A failed write lets the run go
  // on, but a report with no arguments prints usage and stops the run, so "log never" is absent.
  EXPECT_EQ(Lines(lines.begin() + 2, lines.end()),
            (Lines{"Report written: ok.csv", "report: failed to write no/such/folder/x.json", "goes-on",
                   "report: usage: report <format> <path>"}));

  // Format names are case-sensitive, so "CSV" is unknown; an unknown format writes nothing and
  // stops the run.
  for (const std::string format : {"pdf", "CSV"}) {
    engine.Clear();
    engine.Run(kTwoSources + "compare\nreport " + format + " out\nlog never");
    EXPECT_EQ(engine.Lines().back(), "report: unknown format: " + format);
    EXPECT_FALSE(fs::exists(At("out")));
  }

  // An executed nested block's result replaces the enclosing one: its message is empty.
  EXPECT_EQ(engine.Run(kTwoSources + "compare\nreport csv a.csv\nif 1 == 1\nlog in\nendif").message, "");
  // A false condition skips the block, so the earlier report's path stays as the message.
  EXPECT_EQ(engine.Run(kTwoSources + "compare\nreport csv a.csv\nif 1 == 2\nlog in\nendif").message, "a.csv");
  EXPECT_EQ(engine.Run(kTwoSources + "compare\nreport csv a.csv").message, "a.csv");
}

TEST_F(ScriptCommandsTest, ConditionsOnResultsAndExitFromNestedBlocks) {
  WriteFile(At("a/f.txt"), "1");
  WriteFile(At("b/g.txt"), "2");
  ScriptResult result = engine.Run(kTwoSources +
                                   "if has-results\nlog early\nendif\ncompare\n"
                                   "if has-results\nlog late\nendif\nif diff-count == 2\nlog two\nendif\n"
                                   "if-different foo 3\nif-different exit abc\nlog never");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.differenceCount, 2u);
  Lines lines = engine.LinesWithoutProgress();
  // f.txt only in a and g.txt only in b make two differences; "early" is absent because nothing
  // had been compared yet.
  EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), (Lines{"late", "two", "if-different: invalid exit code: abc"}));

  // exit 0 stops only its block.
  engine.Clear();
  result = engine.Run(kTwoSources + "compare\nif has-results\nif-different exit 0\nlog never\nendif\nlog after");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(engine.Lines().back(), "after");

  // A failing report ends one loop pass; a non-zero exit ends the whole run from inside.
  engine.Clear();
  // On the first pass $src is a and fmt is still pdf, so the report fails and ends that pass. On
  // the second pass $src is b, fmt becomes csv, the report is written and exit 3 leaves the loop,
  // the if and the run.
  result = engine.Run(kTwoSources +
                      "var fmt pdf\ncompare\nif has-results\nfor-each-source\nlog $src\nif $src == b\nvar fmt csv\n"
                      "endif\nreport $fmt r.csv\nif-different exit 3\nlog never\nendfor\nlog never\nendif\nlog never");
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.differenceCount, 2u);
  EXPECT_EQ(result.message, "r.csv");
  lines = engine.LinesWithoutProgress();
  EXPECT_EQ(Lines(lines.begin() + 2, lines.end()),
            (Lines{"a", "report: unknown format: pdf", "b", "Report written: r.csv",
                   "if-different: 2 differences found, exiting with code 3"}));
}

// Four files differ in layout: keep.txt is in both and the other three only in a, giving 4 rows
// and 3 differences unfiltered.
TEST_F(ScriptCommandsTest, FiltersApplyToLaterComparisons) {
  WriteFile(At("a/keep.txt"), "k");
  WriteFile(At("b/keep.txt"), "k");
  WriteFile(At("a/build/out.o"), "o");
  WriteFile(At("a/notes.log"), "n");
  WriteFile(At("a/src/x.cpp"), "x");
  struct Case {
    std::string filters;
    std::string complete;
  };
  // In the last case "filter exclude" without a pattern changes nothing, and the "*.cpp" rule
  // removes x.cpp.
  const Case cases[] = {
      {"", "Comparison complete: 4 files, 3 difference(s)."},
      {"filter exclude build\nfilter exclude .*\\.log regex\n", "Comparison complete: 2 files, 1 difference(s)."},
      {"filter exclude log$ regex\n", "Comparison complete: 4 files, 3 difference(s)."},  // regex: a full match
      {"filter include keep.txt\n", "Comparison complete: 1 files, 0 difference(s)."},
      {"filter Exclude keep.txt\n", "Comparison complete: 1 files, 0 difference(s)."},  // any other kind includes
      {"filter exclude\nfilter exclude *.cpp regexp\n", "Comparison complete: 3 files, 2 difference(s)."},
  };
  for (const Case& c : cases) {
    engine.Clear();
    engine.Run(kTwoSources + c.filters + "compare");
    EXPECT_EQ(engine.Lines().back(), c.complete) << c.filters;
  }
  // A rule takes effect for the comparisons after it.
  engine.Clear();
  engine.Run(kTwoSources + "compare\nfilter include keep.txt\ncompare");
  Lines lines = engine.LinesWithoutProgress();
  EXPECT_EQ(lines[1], "Comparison complete: 4 files, 3 difference(s).");
  EXPECT_EQ(lines[3], "Comparison complete: 1 files, 0 difference(s).");
}

TEST_F(ScriptCommandsTest, SyncAndCopyBetweenSources) {
  WriteFile(At("a/same.txt"), "1");
  WriteFile(At("b/same.txt"), "1");
  WriteFile(At("a/changed.txt"), "new");
  WriteFile(At("b/changed.txt"), "old!");
  WriteFile(At("a/deep/new.txt"), "n");
  WriteFile(At("b/only-b.txt"), "b");

  // "sync a b" is rejected before starting, "sync 1 9" starts and then reports a copy failure, and
  // "sync 1 2" runs three progress steps.
  ScriptResult result = engine.Run(kTwoSources +
                                   "compare\nsync a b\nsync 1 9\nsync 1 2\ncompare\nif-different exit 4\nlog never");
  EXPECT_EQ(result.exitCode, 4);  // only-b.txt is still missing in a: nothing is deleted
  EXPECT_EQ(result.differenceCount, 1u);
  EXPECT_EQ(ReadFile(At("b/changed.txt")), "new");
  EXPECT_EQ(ReadFile(At("b/deep/new.txt")), "n");
  Lines lines = engine.LinesWithoutProgress();
  EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 8),
            (Lines{"sync: invalid source indices", "Syncing source 1 -> source 9...",
                   "sync: not every file was copied (the log names each failure)", "Syncing source 1 -> source 2...",
                   "Syncing... 1/3", "Syncing... 2/3"}));
  EXPECT_EQ(lines[8], "Syncing... 3/3");  // and no failure line
  EXPECT_EQ(lines[10], "Comparison complete: 4 files, 1 difference(s).");

  engine.Clear();
  // copy 2 1 brings only-b.txt into a, so the next compare finds no difference and if-different
  // doesn't exit. "sync 1", lacking a destination, prints usage and stops the run.
  result = engine.Run(kTwoSources + "compare\ncopy 2 1\ncompare\nif-different exit 4\nsync 1\nlog never");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ReadFile(At("a/only-b.txt")), "b");
  EXPECT_EQ(engine.Lines().back(), "sync: usage: sync <srcIdx> <dstIdx>");
}

TEST_F(ScriptCommandsTest, SyncNeverWritesOutsideTheDestination) {
  WriteFile(At("a/common.txt"), "c");
  WriteFile(At("b/common.txt"), "c");
  WriteFile(At("a/link/evil.txt"), "escaped");
  fs::create_directories(At("outside"));
  // a's link/evil.txt would be written through b's link into outside; the sync must refuse that
  // path and log it.
  fs::create_directory_symlink(At("outside"), At("b/link"));  // b's listing skips the link

  TestKit::LogCapture log;
  engine.Run(kTwoSources + "compare\nsync 1 2");
  EXPECT_FALSE(fs::exists(At("outside/evil.txt")));
  EXPECT_TRUE(log.HasLine("ERROR", "Path traversal detected: "));
  EXPECT_EQ(engine.Lines().back(), "sync: not every file was copied (the log names each failure)");

  // A destination that is not a local folder is refused as a whole.
  TestKit::GitTestRepository repository;
  repository.Write("r.txt", "r");
  repository.CommitAll("one");
  // A Git source as destination is refused before any file is copied.
  engine.Run("set source1 a\nset source2 git://" + repository.WorkTree() + "@main\ncompare\nsync 1 2");
  EXPECT_FALSE(fs::exists(repository.WorkTree() + "/common.txt"));
  EXPECT_TRUE(log.HasLine("ERROR", "NWay sync: destination is not a local folder: git://"));
}

TEST_F(ScriptCommandsTest, GitBranchAgainstItsWorkTree) {
  TestKit::GitTestRepository repository;
  MakeSampleHistory(repository);
  const std::string script = "set source1 git://" + repository.WorkTree() + "@main\nset source2 " +
                             repository.WorkTree() + "\nfilter exclude .git\ncompare\nif-different exit 5\n";
  // Every blob on main is one compared file.
  const size_t blobs = repository.LsTreeBlobs("main").size();

  ScriptResult result = engine.Run(script);
  EXPECT_EQ(result.exitCode, 0);
  // The .git folder is excluded, so the work tree matches the branch file for file.
  EXPECT_EQ(engine.Lines().back(), "Comparison complete: " + std::to_string(blobs) + " files, 0 difference(s).");

  // An uncommitted file exists only in the work tree: one difference, exit 5.
  repository.Write("uncommitted.txt", "u");
  engine.Clear();
  result = engine.Run(script);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.differenceCount, 1u);

  // Without a ref the checked-out commit is compared.
  engine.Clear();
  engine.Run("set source1 git://" + repository.WorkTree() + "\nset source2 " + repository.WorkTree() +
             "\nfilter exclude .git\ncompare");
  // The uncommitted file still exists, which adds one file and one difference.
  EXPECT_EQ(engine.Lines().back(), "Comparison complete: " + std::to_string(blobs + 1) + " files, 1 difference(s).");
}

TEST_F(ScriptCommandsTest, Snapshots) {
  WriteFile(At("a/x.txt"), "x");
  WriteFile(At("a/sub/y.txt"), "yy");
  WriteFile(At("b/z.txt"), "z");
  // "snapshot list x y" logs nothing here, and "snapshot take x" with one argument prints usage
  // and stops the run.
  ScriptResult result = engine.Run(kTwoSources + "snapshot list x y\nfor-each-source\nsnapshot take $src src\nendfor\n"
                                                 "snapshot take x\nlog never");
  EXPECT_EQ(result.exitCode, 0);
  const Lines& lines = engine.Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Taking snapshot of: a");
  EXPECT_EQ(lines[2], "Taking snapshot of: b");
  EXPECT_EQ(lines[4], "snapshot take <label> <path>");
  const std::string folder = FolderSnapshot::Instance().GetSnapshotsDirectory();
  for (size_t at : {1, 3}) {
    ASSERT_EQ(lines[at].rfind("Snapshot saved: " + folder + "/", 0), 0u) << lines[at];
    // substr(16) drops the 16-character "Snapshot saved: " prefix, leaving the saved file's path.
    Snapshot saved = FolderSnapshot::Instance().LoadSnapshot(lines[at].substr(16));
    EXPECT_EQ(saved.name, at == 1 ? "a" : "b");
    EXPECT_EQ(saved.source, saved.name);
    EXPECT_FALSE(saved.hasHashes);
    EXPECT_EQ(saved.entries.size(), at == 1 ? 3u : 1u);  // x.txt, sub, sub/y.txt
  }
  // Only the two snapshots taken in the loop are listed.
  EXPECT_EQ(FolderSnapshot::Instance().ListSnapshots().size(), 2u);

  // An unwritable snapshots folder: the save reports itself, the script goes on.
  fs::remove_all(folder);
  // A plain file where the snapshots folder should be makes the save fail.
  WriteFile(folder, "a file, not a folder");
  engine.Clear();
  engine.Run("snapshot take t a\nlog on");
  // The failed save adds no line to the engine's output, and the next command still runs.
  EXPECT_EQ(engine.Lines(), (Lines{"Taking snapshot of: a", "on"}));

  // A failure to test the folder leaves the run.
  EXPECT_THROW(engine.Run("snapshot take t " + std::string(300, 'x')), std::filesystem::filesystem_error);
}

TEST_F(ScriptCommandsTest, SinkCallsNeverOverlap) {
  std::string script;
  // Six sources of 30 files each give the comparison enough work to log many progress lines.
  for (int s = 1; s <= 6; ++s) {
    for (int f = 0; f < 30; ++f) WriteFile(At("s" + std::to_string(s) + "/f" + std::to_string(f)), "x");
    script += "set source" + std::to_string(s) + " s" + std::to_string(s) + "\n";
  }
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  size_t calls = 0;
  // The sink counts how many calls are inside it at once; a second entry while one is running sets
  // overlapped.
  ScriptEngine serialised([&](const std::string&) {
    if (inside.fetch_add(1) != 0) overlapped = true;
    ++calls;  // unguarded on purpose: only correct when calls never overlap
    // The pause widens each call so that any concurrent entry would be seen.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    inside.fetch_sub(1);
  });
  serialised.RunText(script + "compare\ncompare");
  EXPECT_FALSE(overlapped);
  // Two comparisons over 180 files pass well over 20 lines through the sink.
  EXPECT_GT(calls, 20u);
}

}  // namespace
}  // namespace Tarnwell
