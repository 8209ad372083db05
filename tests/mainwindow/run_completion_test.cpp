// What a finished run reports: classes and counts, texts, totals, the collaboration text, the
// auto-save session and the status record of runs that did not complete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/session_manager.h"
#include "mainwindow/model/auto_save_session.h"
#include "mainwindow/model/collab_results_text.h"
#include "mainwindow/model/completion_texts.h"
#include "mainwindow/model/row_counts.h"
#include "mainwindow/model/run_outcome.h"
#include "records/source_type_names.h"
#include "mainwindow/result_rows.h"

namespace Tarnwell {
namespace {

using TestKit::Row;

// Partial presence is checked first, so a row held by some sources only, or by none, is Missing
// whatever its flags. Minor is checked before Different, and a size gap alone is Different.
TEST(RunCompletionTest, RowsAreClassifiedInTheTablesOrder) {
  struct Case {
    ComparisonResult row;
    RowClass expected;
  };
  const Case cases[] = {
      {Row("one of two, content flag", {5, -1}, true), RowClass::Missing},
      {Row("in none", {-1, -1}), RowClass::Missing},
      {Row("minor and content", {5, 6}, true, true), RowClass::Minor},
      {Row("content", {5, 5}, true), RowClass::Different},
      {Row("sizes differ", {5, 6}), RowClass::Different},  // "Different sizes"
      // Held by some sources only: partial, however the copies compare.
      {Row("two of three, no flags", {5, 5, -1}), RowClass::Missing},
      {Row("two of three, content", {5, 6, -1}, true), RowClass::Missing},
      {Row("same", {5, 5}), RowClass::Identical},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyRow(c.row), c.expected) << c.row.relativePath;

  std::vector<ComparisonResult> rows;
  for (const Case& c : cases) rows.push_back(c.row);
  // Tally: 4 missing + 1 minor + 2 different + 1 identical = 8.
  ComparisonCounts counts = CountRows(rows);
  EXPECT_EQ(counts.total, 8);
  EXPECT_EQ(counts.missing, 4);
  EXPECT_EQ(counts.minor, 1);
  EXPECT_EQ(counts.different, 2);
  EXPECT_EQ(counts.identical, 1);
  EXPECT_EQ(CountRows({}).total, 0);
}

// In each summary, the counts read as total, identical, different, minor, missing; the bool after
// them switches off the quick-compare note; then comes the number of cached files and whether the
// run was stopped.
TEST(RunCompletionTest, TheSummaryLineAddsMissingQuickModeAndCacheHits) {
  struct Case {
    CompletionSummary summary;
    std::string text;
  };
  // The missing count is listed only when it is above zero, and "[n cached]" appears only for n >
  // 0. Times show one decimal, so 2.25 reads "2.2" and 0.35 reads "0.3".
  const Case cases[] = {
      {{2.25, {10, 5, 2, 1, 2}, true, 0, false},
       "Comparison complete (2.2s) - 10 items: 2 different, 1 minor, 5 identical, 2 missing"},
      {{0.04, {}, false, 0, false},
       "Comparison complete (0.0s) - 0 items: 0 different, 0 minor, 0 identical"
       "  [QUICK COMPARE - file content NOT verified]"},
      {{1.0, {3, 3, 0, 0, 0}, true, 7, false}, "Comparison complete (1.0s) - 3 items: 0 different, 0 minor, 3 identical  [7 cached]"},
      {{1.5, {4, 1, 1, 0, 2}, false, 1, true},
       "Comparison stopped (1.5s) - 4 items: 1 different, 0 minor, 1 identical, 2 missing"
       "  [QUICK COMPARE - file content NOT verified]  [1 cached]"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompletionSummaryText(c.summary), c.text);
  EXPECT_EQ(IdentityCompletionText(12, 0.35), "Identity comparison complete - 12 unique files (0.3s)");
}

// Divides by 1024 and shows one decimal. Below 1024 a size stays in whole bytes, 1048575 stays in
// KB as "1024.0", and GB is the top unit, so 5 TiB reads "5120.0 GB".
TEST(RunCompletionTest, ByteSizesUseBinaryUnits) {
  const std::pair<uint64_t, std::string> cases[] = {
      {0, "0 B"},           {1023, "1023 B"},        {1024, "1.0 KB"},
      {1536, "1.5 KB"},     {1048575, "1024.0 KB"},  {1048576, "1.0 MB"},
      {1073741824, "1.0 GB"}, {5ull << 40, "5120.0 GB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatByteSize(bytes), text) << bytes;
}

// Source 1 holds both files: 100 + 900 = 1000 B. Source 2 holds 2048 bytes, which reads "2.0 KB".
// Zero sources give an empty string.
TEST(RunCompletionTest, PerSourceTotalsCountTheFilesEachSourceHolds) {
  std::vector<ComparisonResult> rows = {Row("a", {100, 2048, -1}), Row("b", {900, -1, -1})};
  EXPECT_EQ(PerSourceTotalsText(rows, 3), "2 file(s), 1000 B  |  1 file(s), 2.0 KB  |  0 file(s), 0 B");
  EXPECT_EQ(PerSourceTotalsText({}, 2), "0 file(s), 0 B  |  0 file(s), 0 B");
  EXPECT_EQ(PerSourceTotalsText(rows, 0), "");
}

// The link list shows at most 20 paths and then a count of the rest: 25 gives 20 shown and "5
// more".
TEST(RunCompletionTest, TheAfterRunReportsListTheirPathsAndCountWhatTheyLeaveOut) {
  EXPECT_EQ(SkippedLinksText({"/a/l1", "/b/l2"}),
            "The following 2 symbolic link(s) were skipped during scanning:\n\n/a/l1\n/b/l2\n\nSymbolic links are "
            "skipped to prevent infinite loops and unintended traversal into system directories.");
  std::vector<std::string> many;
  for (int i = 1; i <= 25; ++i) many.push_back("/l" + std::to_string(i));
  const std::string manyText = SkippedLinksText(many);
  EXPECT_EQ(manyText.find("/l21\n"), std::string::npos);
  EXPECT_NE(manyText.find("/l20\n... and 5 more (the log lists them all)\n\nSymbolic links"), std::string::npos);
  EXPECT_EQ(SourceErrorsText({"Source 1: gone", "Source 2: denied"}),
            "One or more sources encountered errors:\n\nSource 1: gone\nSource 2: denied\n");
  EXPECT_EQ(ComparisonFailedText("boom"),
            "The comparison could not be completed.\n\nPlease check that all sources are accessible and correctly "
            "configured.\n\nDetails: boom");
}

// Lists every row that is not identical, escapes quotes and backslashes, and takes each status
// from row.status, so the overridden text appears as set.
TEST(RunCompletionTest, TheCollaborationTextListsDifferingAndMissingRowsEscaped) {
  ComparisonResult sameSize = Row("a.txt", {5, 5}, true);
  sameSize.status = "Content differs (same size)";
  std::vector<ComparisonResult> rows = {sameSize, Row("same.txt", {5, 5}), Row("q\"b\\c.txt", {5, -1}),
                                        Row("sizes.txt", {5, 6})};
  // Every row but the identical one, as the counts class them: "Different sizes" too.
  EXPECT_EQ(CollaborationResultsText(rows),
            R"j([{"f":"a.txt","s":"Content differs (same size)"},{"f":"q\"b\\c.txt","s":"Only in Source 1"},)j"
            R"j({"f":"sizes.txt","s":"Different sizes"}])j");
  EXPECT_EQ(CollaborationResultsText({}), "[]");

  // Builds the given number of missing rows plus one identical row that never qualifies.
  auto entriesOf = [](size_t qualifying) {
    std::vector<ComparisonResult> many;
    for (size_t i = 0; i < qualifying; ++i) many.push_back(Row("f" + std::to_string(i), {1, -1}));
    many.push_back(Row("same", {1, 1}));
    return CollaborationResultsText(many);
  };
  const std::string truncated = R"({"f":"...","s":"truncated"}])";
  // Output is capped at 200 entries. Once 200 or more qualify, f0 to f199 are listed and the
  // truncation marker follows; with 199 there is no marker.
  for (size_t qualifying : {200, 201, 250}) {
    std::string text = entriesOf(qualifying);
    EXPECT_TRUE(text.ends_with(R"({"f":"f199","s":"Only in Source 1"},)" + truncated)) << qualifying;
    EXPECT_EQ(text.find("f200\""), std::string::npos) << qualifying;
  }
  EXPECT_EQ(entriesOf(199).find("truncated"), std::string::npos);
}

// Codes 0–14 map to names and back. Names must match exactly in case and spacing, any unknown name
// reads as 0, and an unknown code is written as "local".
TEST(RunCompletionTest, EveryTypeNameReadsBackAsItsType) {
  for (int32_t type = 0; type <= 14; ++type) EXPECT_EQ(SourceTypeFromName(SourceTypeName(type)), type) << type;
  const std::pair<std::string, int32_t> names[] = {
      {"github", 1}, {"github_url", 2}, {"git", 3},     {"ftp", 4},     {"sftp", 5},
      {"archive", 6}, {"web_url", 7},   {"clipboard", 8}, {"s3", 9},    {"webdav", 10},
      {"svn", 11},   {"dropbox", 12},  {"onedrive", 13}, {"snapshot", 14}, {"local", 0},
      {"", 0},       {"GitHub", 0},    {"ftps", 0},     {"s3 ", 0},
  };
  for (const auto& [name, type] : names) EXPECT_EQ(SourceTypeFromName(name), type) << name;
  EXPECT_EQ(SourceTypeName(99), "local");
}

TEST(RunCompletionTest, TheAutoSaveSessionReloadsEverySourceAsItsKind) {
  SourceLocation sftp("sftp://host/dir");
  sftp.type = SFTP_SERVER;
  SourceLocation s3("s3://bucket/prefix");
  s3.type = S3_BUCKET;
  // The two flags set deepComparison and ignoreCase, and sourcePaths holds each location as given.
  SessionData session = AutoSaveSession({SourceLocation("/data/a"), sftp, s3}, true, false);
  EXPECT_EQ(session.name, "Auto-save");
  EXPECT_TRUE(session.isNWayMode);
  EXPECT_TRUE(session.deepComparison);
  EXPECT_FALSE(session.ignoreCase);
  EXPECT_EQ(session.sourcePaths, (std::vector<std::string>{"/data/a", "sftp://host/dir", "s3://bucket/prefix"}));

  SessionData read;
  // The type names stored in the session are turned back into codes, to show that each source
  // reloads as its kind after a save and load.
  ASSERT_TRUE(SessionManager::DeserializeSession(SessionManager::SerializeSession(session), read));
  std::vector<int32_t> types;
  for (const std::string& name : read.sourceTypes) types.push_back(SourceTypeFromName(name));
  EXPECT_EQ(types, (std::vector<int32_t>{LOCAL_PATH, SFTP_SERVER, S3_BUCKET}));
  EXPECT_TRUE(read.showIdentical);  // the rest keeps the defaults
  EXPECT_EQ(read.activeTab, -1);
}

// A failed run keeps the counters it had and only leaves the comparing state. A stopped run writes
// the given counts into the counters: the total 4 lands in slot 1 and the missing 2 in slot 4,
// while slots 0 and 5 end at zero.
TEST(RunCompletionTest, StoppedAndFailedRunsLeaveTheComparingState) {
  ComparisonStatusStore store;
  ComparisonStatus start;
  start.state = "comparing";
  start.running = 1;
  start.counters = {0, 9, 8, 1, 0, 0};
  start.progressPercent = 40;
  store.Set(start);
  RecordFailedRun(store);
  ComparisonStatus failed = store.Get();
  EXPECT_EQ(failed.state, "failed");
  EXPECT_EQ(failed.running, 0);
  EXPECT_EQ(failed.counters, start.counters);

  RecordStoppedRun({4, 1, 1, 0, 2}, store);
  ComparisonStatus stopped = store.Get();
  EXPECT_EQ(stopped.state, "stopped");
  EXPECT_EQ(stopped.running, 0);
  EXPECT_EQ(stopped.counters, (std::array<int32_t, 6>{0, 4, 1, 1, 2, 0}));
}

}  // namespace
}  // namespace Tarnwell
