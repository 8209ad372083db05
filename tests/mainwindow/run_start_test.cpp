// The rules of starting a run and following its progress, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "mainwindow/model/alignment_memory.h"
#include "mainwindow/model/run_progress.h"
#include "mainwindow/model/run_start.h"

namespace Tarnwell {
namespace {

// Gives a SourceLocation with only its path set; the alignment tests treat these as local folders,
// unlike the archive built by hand further down.
SourceLocation Local(const std::string& path) { return SourceLocation(path); }

// RunFilters puts the stored rules first, then one include rule per comma-separated item of the
// include box, then one exclude rule per item of the exclude box, dropping empty items and the
// space before an item: "a" and "b,,c" give -stored, +a, -b, -c.
TEST(RunStartTest, PatternTextsFollowTheStoredRulesForOneRun) {
  struct Case {
    std::string include, exclude;
    std::vector<std::string> patterns;  // "+" include, "-" exclude
  };
  const Case cases[] = {
      {"*.txt, *.log", "", {"-stored", "+*.txt", "+ *.log"}},
      {",,", "", {"-stored"}},
      {",", "", {"-stored"}},
      {"a", "b,,c", {"-stored", "+a", "-b", "-c"}},
      {"", "*.o", {"-stored", "-*.o"}},
      {"", "", {"-stored"}},  // cleared boxes filter nothing more than the stored list
  };
  // One stored exclude rule, which leads every expected list whatever the boxes hold.
  const std::vector<FilterRule> stored = {{"stored", false, true}};
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& rule : RunFilters(stored, c.include, c.exclude)) {
      EXPECT_FALSE(rule.isRegex);
      // Each rule is flattened to its sign and pattern so that a whole list compares in one
      // expectation.
      got.push_back((rule.isExclude ? "-" : "+") + rule.pattern);
    }
    EXPECT_EQ(got, c.patterns) << c.include << " / " << c.exclude;
  }
  // With no stored rules and both boxes empty there is nothing to filter, not even an empty rule.
  EXPECT_TRUE(RunFilters({}, "", "").empty());
}

// The mixed false and true values let a switch that reached the wrong option field show up in the
// checks below.
TEST(RunStartTest, SwitchesAndStatusTexts) {
  ComparisonOptions options;
  // Set before the call so that the last check can see ApplyRunSwitches leaves this field as it
  // was.
  options.enableAlignment = false;
  ApplyRunSwitches(RunSwitches{false, true, false, true, true, true}, options);
  EXPECT_FALSE(options.checkMissingFiles);
  EXPECT_TRUE(options.checkFileSizes);
  EXPECT_FALSE(options.checkModDates);
  EXPECT_TRUE(options.ignoreCase);
  EXPECT_TRUE(options.deepComparison);
  EXPECT_TRUE(options.matchByIdentity);
  EXPECT_TRUE(options.verifyIdentityContent);
  EXPECT_FALSE(options.enableAlignment);  // the engine's own alignment is not the window's question
  // The argument picks the wording: false gives the quick-mode text that warns content is not
  // verified.
  EXPECT_EQ(StartStatusText(true), "Starting comparison...");
  EXPECT_EQ(StartStatusText(false), "Starting comparison (Quick mode - content not verified)...");
}

// A proposal is offered only when its confidence is at least 0.5 (0.5 passes, 0.49 does not) and
// at least one prefix is non-empty, so even full confidence with all-empty or no prefixes is not
// offered.
TEST(RunStartTest, OnlyAConfidentProposalThatStripsSomethingIsOffered) {
  struct Case {
    double confidence;
    std::vector<std::string> prefixes;
    bool offered;
  };
  const Case cases[] = {
      {0.9, {"", "backup"}, true},
      {0.5, {"a/b", ""}, true},
      {0.49, {"", "backup"}, false},
      {1.0, {"", ""}, false},  // trees that already start at the same depth
      {1.0, {}, false},
  };
  for (const Case& c : cases) {
    AlignmentResult proposal;
    proposal.confidence = c.confidence;
    proposal.prefixes = c.prefixes;
    EXPECT_EQ(ShouldOfferAlignment(proposal), c.offered) << c.confidence << " " << c.prefixes.size();
  }
}

TEST(AlignmentMemoryTest, AsksOncePerSourceListAndReusesAnAcceptedAlignment) {
  std::vector<SourceLocation> sources = {Local("/a"), Local("/b")};
  // The key is each location followed by a bar, so order matters: the swapped list below gets
  // "/b|/a|" and is a new question.
  EXPECT_EQ(AlignmentKey(sources), "/a|/b|");
  AlignmentMemory memory;
  EXPECT_EQ(memory.Plan(sources), AlignmentMemory::Step::Detect);

  // A decline is remembered under the list's key, so the same list is not asked about again.
  memory.Decline(sources);
  EXPECT_EQ(memory.Key(), "/a|/b|");
  EXPECT_EQ(memory.Plan(sources), AlignmentMemory::Step::Nothing);
  std::vector<SourceLocation> swapped = {Local("/b"), Local("/a")};
  EXPECT_EQ(memory.Plan(swapped), AlignmentMemory::Step::Detect);

  std::vector<SourceLocation> run = sources;
  // Accepting rewrites the run's copy of the sources to the aligned paths; for local folders no
  // listing prefixes are kept.
  memory.Accept(run, {"/a/main", "/b"}, {"main", ""});
  EXPECT_TRUE(memory.ListingPrefixes().empty());  // local folders are aligned by their paths
  EXPECT_EQ(run[0].location, "/a/main");
  EXPECT_TRUE(memory.Applied());
  EXPECT_EQ(memory.AlignedPaths(), (std::vector<std::string>{"/a/main", "/b"}));
  // The remembered alignment is found under the key of the original, unaligned list.
  EXPECT_EQ(memory.Plan(sources), AlignmentMemory::Step::UseRemembered);
  std::vector<SourceLocation> again = sources;
  memory.ApplyRemembered(again);
  EXPECT_EQ(again[0].location, "/a/main");
  EXPECT_EQ(again[1].location, "/b");

  // A later decline of the same list drops the remembered alignment as well as marking the list
  // declined.
  memory.Decline(sources);
  EXPECT_FALSE(memory.Applied());
  EXPECT_TRUE(memory.AlignedPaths().empty());
}

// An archive's location stays the archive file; its share of the alignment is kept as a listing
// prefix instead, one prefix per source with "" for the folder.
TEST(AlignmentMemoryTest, AnArchiveKeepsItsPathAndIsMatchedWithoutItsPrefix) {
  SourceLocation archive("/t/doc.tar.gz");
  archive.type = ARCHIVE_FILE;
  const std::vector<SourceLocation> sources = {Local("/t/doc"), archive};
  AlignmentMemory memory;
  std::vector<SourceLocation> run = sources;
  memory.Accept(run, {"/t/doc", "/t/doc.tar.gz/doc"}, {"", "doc"});
  EXPECT_EQ(run[1].location, "/t/doc.tar.gz");
  EXPECT_EQ(memory.ListingPrefixes(), (std::vector<std::string>{"", "doc"}));
  std::vector<SourceLocation> again = sources;
  ASSERT_EQ(memory.Plan(again), AlignmentMemory::Step::UseRemembered);
  memory.ApplyRemembered(again);
  EXPECT_EQ(again[1].location, "/t/doc.tar.gz");
  memory.Decline(sources);
  EXPECT_TRUE(memory.ListingPrefixes().empty());
}

// skippedSymlink is set only when the message begins exactly with "Skipped symlink: " (a leading
// space gives none) and holds the rest of the line; sourceError follows upper-case "ERROR:",
// "WARNING: Source" and the "Failed to" messages, and one message can carry both.
TEST(RunProgressTest, ClassifiesMessages) {
  struct Case {
    std::string message;
    std::string skipped;  // "" when none
    bool sourceError;
  };
  const Case cases[] = {
      {"Skipped symlink: /src/link", "/src/link", false},
      {"Scanning: ERROR: cannot list", "", true},
      {"Skipped symlink: /x WARNING: Source 2", "/x WARNING: Source 2", true},
      {"Failed to fetch a.txt", "", true},
      {"Failed to open Git repository", "", true},
      {"Failed to resolve ref main", "", true},
      {"error: lower case", "", false},
      {" Skipped symlink: /late", "", false},
      {"Comparing 10 files", "", false},
  };
  for (const auto& c : cases) {
    ProgressNote note = ClassifyProgressMessage(c.message);
    EXPECT_EQ(note.skippedSymlink.value_or(""), c.skipped) << c.message;
    EXPECT_EQ(note.sourceError, c.sourceError) << c.message;
  }
  // Only percentages from 0 to 100 inclusive move the gauge.
  for (int percent : {-1, 101}) EXPECT_FALSE(MovesGauge(percent));
  for (int percent : {0, 55, 100}) EXPECT_TRUE(MovesGauge(percent));
}

// Eight threads each record 200 rounds of three messages at once: 1600 skipped symlinks and 1600
// errors must all land, and the plain scanning line is counted in neither.
TEST(RunProgressTest, RecordsFromManyThreadsAtOnce) {
  RunProgressLog log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 200; ++i) {
        log.Record("Skipped symlink: /t" + std::to_string(t) + "/" + std::to_string(i));
        log.Record("ERROR: source " + std::to_string(t));
        log.Record("Scanning...");
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(log.SkippedSymlinks().size(), 1600u);
  EXPECT_EQ(log.SourceErrors().size(), 1600u);
  // Clear empties both lists.
  log.Clear();
  EXPECT_TRUE(log.SkippedSymlinks().empty());
  EXPECT_TRUE(log.SourceErrors().empty());
}

}  // namespace
}  // namespace Tarnwell
