// The similarity search worker on real folders and the real engine: the folder walk, the two
// modes, the threshold's ends, stops, failures as scan errors, and progress coalescing; and a
// folder of about 200 files whose exact copies md5sum finds.
#include "compare/model/similarity/similarity_search_worker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "compare/model/similarity/similarity_search_model.h"
#include "similarity/image_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// What a search reported, in order.
class RecordingReports : public SearchReports {
 public:
  // Only Progress takes the mutex. The percentages are stored in the order they arrive.
  void Progress(int percent) override {
    std::lock_guard<std::mutex> lock(mutex);
    progress.push_back(percent);
  }
  // Both ending reports increment ends, so a test can assert that exactly one of them happened per
  // run.
  void Complete(std::vector<SimilarityResult> found) override {
    ++ends;
    completed = true;
    pairs = std::move(found);
  }
  void ScanError(std::string text) override {
    ++ends;
    reason = std::move(text);
  }

  std::mutex mutex;
  std::vector<int> progress;
  int ends = 0;
  bool completed = false;
  std::vector<SimilarityResult> pairs;
  std::string reason;
};

std::string Text(int seed) {
  std::string text;
  for (int line = 0; line < 20; ++line) {
    text += "line " + std::to_string(line) + " of file " + std::to_string(seed) + " word" + std::to_string(seed * 7 + line) + "\n";
  }
  return text;
}

// Paths are reduced to base names in a set, so the order and any repeated names are lost.
std::set<std::string> Names(const std::vector<std::string>& paths) {
  std::set<std::string> names;
  for (const std::string& path : paths) names.insert(FileNameOf(path));
  return names;
}

// std::minmax puts each pair in a fixed order, so (a, b) and (b, a) count as one pair.
std::set<std::pair<std::string, std::string>> NamePairs(const std::vector<SimilarityResult>& pairs) {
  std::set<std::pair<std::string, std::string>> names;
  for (const SimilarityResult& pair : pairs) names.emplace(std::minmax(FileNameOf(pair.path1), FileNameOf(pair.path2)));
  return names;
}

class SimilaritySearchWorkerTest : public ::testing::Test {
 protected:
  // The fixture's reports object is shared across calls, and ends is never reset here. Tests that
  // run twice must set reports.ends back to 0 before the second run, or the ends == 1 check fails.
  RecordingReports& Run(const SearchRequest& request, const FolderWalk& walk = ListSearchFiles) {
    RunSearchWorker(request, engine, stop, reports, walk);
    EXPECT_EQ(reports.ends, 1);
    return reports;
  }
  // The fields are: mode, threshold, folder, an empty target and the recursion flag.
  SearchRequest Duplicates(double threshold, bool recursive = true) {
    return {kFindDuplicatesMode, threshold, dir.Path(), "", recursive};
  }

  ScopedTempDir dir;
  SimilarityEngine engine;
  std::atomic<bool> stop{false};
  RecordingReports reports;
};

// The walk keeps regular files, hidden files included, and links to files. It skips the broken
// link and the FIFO. It does not follow the link to a folder, so c.txt is listed only through
// outside/.
TEST_F(SimilaritySearchWorkerTest, TheWalkListsRegularFilesAndLinksToThemButNeverEntersLinkedFolders) {
  WriteFile(dir / "a.txt", "a");
  WriteFile(dir / ".hidden", "h");
  WriteFile(dir / "sub/deep/b.txt", "b");
  WriteFile(dir / "outside/c.txt", "c");
  fs::create_symlink(dir / "a.txt", dir / "link-to-a.txt");
  fs::create_symlink(dir / "outside", dir / "sub/link-to-outside");
  fs::create_symlink(dir / "gone", dir / "broken");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

  std::error_code error;
  std::vector<std::string> files = ListSearchFiles(dir.Path(), true, stop, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(Names(files), (std::set<std::string>{"a.txt", ".hidden", "b.txt", "c.txt", "link-to-a.txt"}));
  EXPECT_EQ(std::count(files.begin(), files.end(), dir / "outside/c.txt"), 1) << "outside entered twice";
  // Each path is the folder joined with the file's place under it.
  EXPECT_NE(std::find(files.begin(), files.end(), dir / "sub/deep/b.txt"), files.end()) << "paths: folder + place";

  // Without recursion only the top folder's own files appear.
  files = ListSearchFiles(dir.Path(), false, stop, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(Names(files), (std::set<std::string>{"a.txt", ".hidden", "link-to-a.txt"}));

  // A missing folder sets the error code and returns no paths.
  files = ListSearchFiles(dir / "missing", false, stop, error);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_TRUE(files.empty());
}

// Four files give 4·3/2 = 6 pairs at threshold 0. Without recursion sub/d.txt is dropped, which
// leaves 3 pairs. At threshold 1 only a.txt and b.txt, both Text(1), remain.
TEST_F(SimilaritySearchWorkerTest, ThresholdZeroListsEveryComparedPairAndOneOnlyEqualFiles) {
  WriteFile(dir / "a.txt", Text(1));
  WriteFile(dir / "b.txt", Text(1));
  WriteFile(dir / "c.txt", Text(2));
  WriteFile(dir / "sub/d.txt", Text(3));

  EXPECT_EQ(NamePairs(Run(Duplicates(0.0)).pairs).size(), 6u);
  reports.ends = 0;
  EXPECT_EQ(NamePairs(Run(Duplicates(0.0, false)).pairs).size(), 3u) << "the subfolder's file is left out";
  reports.ends = 0;
  const RecordingReports& exact = Run(Duplicates(1.0));
  EXPECT_EQ(NamePairs(exact.pairs), (std::set<std::pair<std::string, std::string>>{{"a.txt", "b.txt"}}));
  EXPECT_DOUBLE_EQ(exact.pairs.at(0).similarity, 1.0);
}

TEST_F(SimilaritySearchWorkerTest, FindSimilarComparesTheTargetWithEveryOtherFileOfTheFolder) {
  WriteFile(dir / "target.txt", Text(1));
  WriteFile(dir / "copy.txt", Text(1));
  WriteFile(dir / "other.txt", Text(9));
  // With a target, path1 is always the target and the target is never paired with itself. The
  // pairs come best first, so the identical copy.txt comes before other.txt.
  const RecordingReports& found = Run({kFindSimilarMode, 0.0, dir.Path(), dir / "target.txt", true});
  ASSERT_TRUE(found.completed);
  std::set<std::string> candidates;
  for (const SimilarityResult& pair : found.pairs) {
    EXPECT_EQ(pair.path1, dir / "target.txt");
    candidates.insert(FileNameOf(pair.path2));
  }
  EXPECT_EQ(candidates, (std::set<std::string>{"copy.txt", "other.txt"})) << "the target is not its own candidate";
  EXPECT_EQ(FileNameOf(found.pairs.at(0).path2), "copy.txt") << "best first";
}

// With zero files or one file no pair can be formed, yet the run still ends with Complete and not
// with an error.
TEST_F(SimilaritySearchWorkerTest, EmptyAndSingleFileFoldersCompleteWithNoPairs) {
  EXPECT_TRUE(Run(Duplicates(0.0)).completed);
  EXPECT_TRUE(reports.pairs.empty());
  WriteFile(dir / "only.txt", Text(1));
  reports.ends = 0;
  EXPECT_TRUE(Run(Duplicates(0.0)).completed);
  EXPECT_TRUE(reports.pairs.empty());
}

// An error code from the walk becomes its message text, a std::exception becomes its what() text,
// and anything else thrown becomes "unknown error". Each case ends with one ScanError and no
// Complete.
TEST_F(SimilaritySearchWorkerTest, FailuresOfTheWalkOrTheEngineEndAsScanErrors) {
  const struct {
    const char* name;
    FolderWalk walk;
    std::string reason;
  } cases[] = {
      {"folder refused",
       [](const std::string&, bool, const std::atomic<bool>&, std::error_code& error) {
         error = std::make_error_code(std::errc::permission_denied);
         return std::vector<std::string>{};
       },
       std::make_error_code(std::errc::permission_denied).message()},
      {"walk throws",
       [](const std::string&, bool, const std::atomic<bool>&, std::error_code&) -> std::vector<std::string> {
         throw std::runtime_error("walk broke");
       },
       "walk broke"},
      {"something else thrown",
       [](const std::string&, bool, const std::atomic<bool>&, std::error_code&) -> std::vector<std::string> {
         throw 42;
       },
       "unknown error"},
  };
  for (const auto& c : cases) {
    RecordingReports seen;
    RunSearchWorker(Duplicates(0.0), engine, stop, seen, c.walk);
    EXPECT_EQ(seen.ends, 1) << c.name;
    EXPECT_FALSE(seen.completed) << c.name;
    EXPECT_EQ(seen.reason, c.reason) << c.name;
  }
  // This pins the system message text that the removed-folder case expects.
  EXPECT_EQ(std::make_error_code(std::errc::permission_denied).message(), "Permission denied");

  // A folder removed between the window's check and the walk.
  const RecordingReports& gone = Run({kFindDuplicatesMode, 0.5, dir / "gone", "", false});
  EXPECT_EQ(gone.reason, "No such file or directory");
}

// After listing, the walk raises both stop and engine.cancelled. The run must still end with
// Complete, and with no pairs. That holds only if the worker passes the stop on to the engine, and
// does not rely on the cancelled flag set before the engine began.
TEST_F(SimilaritySearchWorkerTest, AStopDuringTheWalkIsNotLostWhenTheEngineClearsItsFlag) {
  WriteFile(dir / "a.txt", Text(1));
  WriteFile(dir / "b.txt", Text(1));
  FolderWalk stoppedWhileWalking = [this](const std::string& folder, bool recursive, const std::atomic<bool>& flag,
                                          std::error_code& error) {
    std::vector<std::string> files = ListSearchFiles(folder, recursive, flag, error);
    stop.store(true);
    engine.cancelled.store(true);
    return files;
  };
  const RecordingReports& stopped = Run(Duplicates(0.0), stoppedWhileWalking);
  EXPECT_TRUE(stopped.completed);
  EXPECT_TRUE(stopped.pairs.empty()) << "the engine ran after the stop";
}

TEST_F(SimilaritySearchWorkerTest, ProgressPassesOnlyRisingPercentagesAndKeepsAStopRaised) {
  // MakeSearchProgress takes shared ownership of the reports object.
  auto seen = std::make_shared<RecordingReports>();
  std::function<void(int)> progress = MakeSearchProgress(engine, stop, seen);
  // Repeats (5, 7, 100) and the drop to 3 are filtered out, so 0, 5, 7, 100 are passed on.
  for (int percent : {0, 5, 5, 3, 7, 7, 100, 100}) progress(percent);
  EXPECT_EQ(seen->progress, (std::vector<int>{0, 5, 7, 100}));
  EXPECT_FALSE(engine.cancelled.load());

  stop.store(true);
  // The percentage 100 is a repeat and is not passed on, yet the raised stop still sets
  // engine.cancelled.
  progress(100);
  EXPECT_TRUE(engine.cancelled.load()) << "a stop raised before the engine cleared its flag";
}

// About 200 files: distinct texts and pictures, exact copies made with cp, near-copies with sed
// and ImageMagick. Every pair of files with equal MD5 sums is listed at 100.0 %.
TEST_F(SimilaritySearchWorkerTest, EveryExactCopyThatMd5sumFindsIsListedAtOneHundredPercent) {
  // 150 distinct texts go under text/, and the tiles come from the picture helper.
  for (int i = 0; i < 150; ++i) WriteFile(dir / ("text/t" + std::to_string(i) + ".txt"), Text(i));
  fs::create_directories(dir / "images");
  TestKit::MakeTiles(dir / "images", "tile", 4, 3);
  std::string script = "set -e; cd " + ShellQuote(dir.Path()) + "; mkdir -p copies near\n";
  // Copies of t0, t10 … t140 give 15 files. Together with .dot-copy.txt, t0 has three identical
  // files, which makes three pairs. The other 14 copies each make one pair.
  for (int i = 0; i < 150; i += 10) script += "cp text/t" + std::to_string(i) + ".txt copies/c" + std::to_string(i) + ".txt\n";
  for (int i = 5; i < 150; i += 10) {
    script += "sed 's/line 3 /LINE three /' text/t" + std::to_string(i) + ".txt > near/n" + std::to_string(i) + ".txt\n";
  }
  script += "cp text/t0.txt copies/.dot-copy.txt\ncp images/tile000.png copies/tile000-copy.png\n"
            "cp images/tile005.png copies/tile005-copy.png\n";
  ASSERT_EQ(RunShell(script).exitCode, 0);
  TestKit::Convert(ShellQuote(dir / "images/tile003.png") + " -resize 48x48 " + ShellQuote(dir / "near/tile003-small.png"));

  const TestKit::CommandOutput sums =
      RunShell("cd " + ShellQuote(dir.Path()) + " && find . -type f -exec md5sum {} + | sort | uniq -w32 -D");
  ASSERT_EQ(sums.exitCode, 0);
  std::map<std::string, std::vector<std::string>> groups;  // md5 -> paths
  for (const std::string& line : TestKit::Lines(sums.out)) {
    // Each line is 32 hex digits, two spaces and "./path". substr(35) starts at the slash after
    // the dot, so "./text/t0.txt" becomes "/text/t0.txt", which is appended to the folder.
    groups[line.substr(0, 32)].push_back(dir.Path() + line.substr(35));  // "<md5>  ./<path>"
  }
  std::set<std::pair<std::string, std::string>> exact;
  for (const auto& [sum, paths] : groups) {
    for (size_t a = 0; a < paths.size(); ++a)
      for (size_t b = a + 1; b < paths.size(); ++b) exact.emplace(std::minmax(paths[a], paths[b]));
  }
  // 14 texts with one copy, t0 with two (three pairs), two pictures with one copy each.
  ASSERT_EQ(exact.size(), 14u + 3u + 2u) << sums.out;
  std::error_code error;
  // Texts, copies, near-copies, the dot copy, the two picture copies and the resized picture come
  // to 184 files before the tiles.
  ASSERT_GE(ListSearchFiles(dir.Path(), true, stop, error).size(), 190u);

  // Threshold 0.9 is used. Index 2 of a duplicates row is the score cell, so each exact pair must
  // be present and print as "100.0%".
  const RecordingReports& found = Run(Duplicates(0.9));
  ASSERT_TRUE(found.completed) << found.reason;
  std::map<std::pair<std::string, std::string>, std::string> shown;  // pair -> similarity cell
  for (const SimilarityResult& pair : found.pairs) {
    shown[std::minmax(pair.path1, pair.path2)] = ResultRowCells(kFindDuplicatesMode, pair)[2];
  }
  for (const auto& pair : exact) {
    auto it = shown.find(pair);
    ASSERT_NE(it, shown.end()) << pair.first << " | " << pair.second;
    EXPECT_EQ(it->second, "100.0%") << pair.first << " | " << pair.second;
  }
  // The sed near-copy of t5 is expected to reach the 0.9 threshold.
  EXPECT_TRUE(shown.count(std::minmax(dir / "text/t5.txt", dir / "near/n5.txt"))) << "a sed near-copy is alike";
}

}  // namespace
}  // namespace Tarnwell
