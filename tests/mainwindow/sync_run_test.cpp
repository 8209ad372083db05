// The main window's sync without a window: the plan from direction, scope and presence, the
// checks on what it writes, carrying it out in one undo batch, and its texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_operation_history.h"
#include "dialogs/model/shaped_files.h"
#include "mainwindow/model/sync_run.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// The returned pointer is kept only so the registration runs during static initialisation; gtest
// then owns the environment and sets it up before any test in this binary.
const auto* kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using TestKit::ReadFile;
using TestKit::WriteFile;

// kNew is later than kOld, so a row given one of each has a clear newer side; equal stamps give a
// tie.
constexpr const char* kOld = "2026-01-01 10:00:00";
constexpr const char* kNew = "2026-03-01 10:00:00";

// A row of two sources whose files lie at <root i>/<path>; size < 0: source i lacks it.
ComparisonResult TwoSourceRow(const std::vector<std::string>& roots, const std::string& path, int64_t size0,
                              int64_t size1, const std::string& modified0 = kOld, const std::string& modified1 = kOld,
                              bool different = true) {
  ComparisonResult row;
  row.relativePath = path;
  // Index i holds source i's size and stamp; a negative size, such as size1 = -1, marks source 1
  // as lacking the file.
  const int64_t sizes[] = {size0, size1};
  const std::string modified[] = {modified0, modified1};
  for (size_t i = 0; i < 2; ++i) {
    FileInstance instance;
    instance.sourceIndex = i;
    instance.exists = sizes[i] >= 0;
    if (instance.exists) {
      instance.size = sizes[i];
      instance.modified = modified[i];
      // For roots {".../s", ".../d"} and "a.txt" this gives ".../s/a.txt" and ".../d/a.txt", which
      // the planner later checks against its folders.
      instance.absolutePath = roots[i] + "/" + path;
      instance.listedPath = path;
      instance.isLocal = true;
    }
    row.instances.push_back(instance);
  }
  // A one-sided row is never marked as differing, even when `different` is true, so the planner
  // sees it as new or orphaned.
  row.contentDifferent = different && sizes[0] >= 0 && sizes[1] >= 0;
  return row;
}

// Each root goes through SourceLocation's one-argument constructor; the tests treat the result as
// a local folder and change `type` when they need a source that is not one.
std::vector<SourceLocation> LocalSources(const std::vector<std::string>& roots) {
  std::vector<SourceLocation> sources;
  for (const std::string& root : roots) sources.emplace_back(root);
  return sources;
}

// An item as a short code: "-" skip, "N>" new file, "U>" update, "U<" update from the
// destination onto the source, "O" orphan, "!" refused path.
std::string Code(const SyncPlanItem& item) {
  // `fromDestination` flips the arrow, so "U<" means the destination's copy overwrites the
  // source's.
  switch (item.action) {
    case SyncAction::CopyNew:
      return item.fromDestination ? "N<" : "N>";
    case SyncAction::CopyUpdate:
      return item.fromDestination ? "U<" : "U>";
    case SyncAction::Orphan:
      return "O";
    case SyncAction::Skip:
      // Only an unsafe-path skip shows as "!"; every other skip reason, such as NotLocalFolder,
      // reads "-".
      return item.skipReason == SyncSkipReason::UnsafePath ? "!" : "-";
  }
  // Reached only for an action outside the named enumerators.
  return "?";
}

class SyncPlanTest : public ::testing::Test {
 protected:
  TestKit::ScopedTempDir dir;
  // `dir` is declared first, and members are initialised in declaration order, so the temp folder
  // exists before these roots are built from it.
  std::vector<std::string> roots{dir / "s", dir / "d"};
};

TEST_F(SyncPlanTest, DirectionScopeAndPresenceDecideEachStep) {
  // Both sides differing, either the destination newer and the source larger (a) or the
  // source newer and the destination larger (b); then the file in one side only.
  const std::vector<ComparisonResult> rows = {
      TwoSourceRow(roots, "a.txt", 200, 100, kOld, kNew),
      TwoSourceRow(roots, "b.txt", 100, 200, kNew, kOld),
      TwoSourceRow(roots, "only_s.txt", 10, -1),
      TwoSourceRow(roots, "only_d.txt", -1, 10),
  };
  struct Case {
    int direction;
    int scope;
    std::vector<std::string> codes;  // per row
  };
  // Traced from the rows: with direction 2 and scope 0, a.txt goes out because its source copy is
  // larger (200 vs 100) and b.txt comes back because the destination's is larger. Scope 1 updates
  // nothing yet still copies the new file, and every case marks only_d.txt an orphan.
  const Case cases[] = {
      {0, 0, {"U>", "U>", "N>", "O"}}, {0, 1, {"-", "-", "N>", "O"}}, {0, 2, {"-", "U>", "N>", "O"}},
      {1, 0, {"U<", "U>", "N>", "O"}}, {1, 1, {"-", "-", "N>", "O"}}, {1, 2, {"U<", "U>", "N>", "O"}},
      {2, 0, {"U>", "U<", "N>", "O"}}, {2, 1, {"-", "-", "N>", "O"}}, {2, 2, {"-", "-", "N>", "O"}},
      {3, 0, {"U<", "U>", "N>", "O"}}, {3, 1, {"-", "-", "N>", "O"}}, {3, 2, {"U<", "U>", "N>", "O"}},
      {7, 0, {"U>", "U>", "N>", "O"}},  // an unknown direction keeps source → destination
      {0, 5, {"-", "-", "-", "O"}},     // an unknown scope copies nothing
  };
  for (const Case& c : cases) {
    SyncRules rules;
    // Casting plain numbers lets the table reach values outside the named ones, as 7 and 5 do
    // below.
    rules.direction = static_cast<SyncDirection>(c.direction);
    rules.scope = static_cast<SyncScope>(c.scope);
    const SyncRunPlan plan = PlanSync(rows, LocalSources(roots), 0, 1, rules);
    std::vector<std::string> codes;
    for (const SyncPlanItem& item : plan.items) codes.push_back(Code(item));
    EXPECT_EQ(codes, c.codes) << "direction " << c.direction << " scope " << c.scope;
    // Both roots are local folders, so no rule combination refuses the plan.
    EXPECT_FALSE(plan.refused);
  }
}

TEST_F(SyncPlanTest, TiesKeepTheSourceAndIdenticalRowsFollowTheScope) {
  const std::vector<ComparisonResult> rows = {
      TwoSourceRow(roots, "same_size.txt", 100, 100, kOld, kNew),          // direction 2: a tie
      TwoSourceRow(roots, "same_time.txt", 100, 200, kNew, kNew),          // direction 1: a tie
      TwoSourceRow(roots, "identical.txt", 100, 100, kNew, kOld, false),  // no difference, source newer
  };
  // The braced {direction, scope} fills SyncRules in declaration order, leaving the later fields
  // at their defaults.
  auto codes = [&](SyncDirection direction, SyncScope scope) {
    std::vector<std::string> result;
    for (const SyncPlanItem& item : PlanSync(rows, LocalSources(roots), 0, 1, {direction, scope}).items)
      result.push_back(Code(item));
    return result;
  };
  // same_size.txt has equal sizes, so the larger side cannot win and the source keeps priority
  // ("U>"); same_time.txt does the same for equal stamps under NewerWins. identical.txt is skipped
  // because its row is not marked as differing.
  EXPECT_EQ(codes(SyncDirection::LargerWins, SyncScope::AllDiffering), (std::vector<std::string>{"U>", "U<", "-"}));
  EXPECT_EQ(codes(SyncDirection::NewerWins, SyncScope::AllDiffering), (std::vector<std::string>{"U<", "U>", "-"}));
  // Scope 2 goes by the times alone: the identical copy is newer in the source.
  EXPECT_EQ(codes(SyncDirection::SourceToTarget, SyncScope::SourceNewer), (std::vector<std::string>{"-", "-", "U>"}));
}

TEST_F(SyncPlanTest, StepsWriteOnlyInsideTheReceivingFolder) {
  std::vector<ComparisonResult> rows = {
      TwoSourceRow(roots, "docs/new.txt", 10, -1),
      TwoSourceRow(roots, "up.txt", 10, -1),
      TwoSourceRow(roots, "odd.txt", -1, 10),
      TwoSourceRow(roots, "x.txt", 10, 20, kNew, kOld),
  };
  // Joined under the receiving root this would climb out of it.
  rows[1].relativePath = "../up.txt";                               // a listing that climbs out
  rows[2].instances[1].absolutePath = dir / "elsewhere/odd.txt";  // an orphan outside the folder
  // "d/../x.txt" resolves to dir/x.txt, beside the receiving folder rather than in it.
  rows[3].instances[1].absolutePath = dir / "d/../x.txt";         // an update target outside
  const SyncRunPlan plan = PlanSync(rows, LocalSources(roots), 0, 1, SyncRules{});
  ASSERT_EQ(plan.items.size(), 4u);
  EXPECT_EQ(plan.items[0].action, SyncAction::CopyNew);
  EXPECT_EQ(plan.items[0].sourcePath, dir / "s/docs/new.txt");
  EXPECT_EQ(plan.items[0].destPath, dir / "d/docs/new.txt");
  // Each of the three bad paths becomes a skip with UnsafePath, while the plan as a whole still
  // goes ahead with the safe first step.
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(plan.items[i].action, SyncAction::Skip) << i;
    EXPECT_EQ(plan.items[i].skipReason, SyncSkipReason::UnsafePath) << i;
  }
}

TEST_F(SyncPlanTest, AStepIntoASourceThatIsNoLocalFolderRefusesTheSync) {
  const std::vector<ComparisonResult> rows = {TwoSourceRow(roots, "a.txt", 10, 20, kOld, kNew)};
  std::vector<SourceLocation> sources = LocalSources(roots);
  sources[1].type = GIT_REPO;
  // Default rules send source 0 into source 1, so an update would write into the repository and
  // the whole plan is refused.
  EXPECT_TRUE(PlanSync(rows, sources, 0, 1, SyncRules{}).refused);
  // Reading from the repository is fine: with the newer copy winning, only the folder receives.
  EXPECT_FALSE(PlanSync(rows, sources, 0, 1, {SyncDirection::NewerWins, SyncScope::AllDiffering}).refused);
  // An identical row plans no write at all, so even a repository destination causes no refusal.
  EXPECT_FALSE(PlanSync({TwoSourceRow(roots, "b.txt", 5, 5, kOld, kOld, false)}, sources, 0, 1, SyncRules{}).refused);

  // Into the folder from a repository, whose rows hold no local file: nothing to copy from.
  std::vector<ComparisonResult> fromRepository = {TwoSourceRow(roots, "c.txt", -1, 20)};
  // With no local path on the repository side there is nothing to read from.
  fromRepository[0].instances[1].absolutePath.clear();
  const SyncRunPlan plan = PlanSync(fromRepository, sources, 1, 0, SyncRules{});
  EXPECT_FALSE(plan.refused);
  EXPECT_EQ(plan.items[0].action, SyncAction::Skip);
  // This is a per-item skip rather than a refusal, since the receiving side is the local folder.
  EXPECT_EQ(plan.items[0].skipReason, SyncSkipReason::NotLocalFolder);
}

TEST(SyncStepsTest, OrphansRunOnlyWhenThePreviewAsksForThem) {
  std::vector<SyncPlanItem> plan(4);
  plan[0].action = SyncAction::CopyNew;
  plan[1].action = SyncAction::Orphan;
  plan[2].action = SyncAction::Skip;
  plan[3].action = SyncAction::CopyUpdate;
  // Skips are dropped in both calls; orphans stay only with the flag, and the order is kept.
  EXPECT_EQ(SyncSteps(plan, false), (std::vector<SyncPlanItem>{plan[0], plan[3]}));
  EXPECT_EQ(SyncSteps(plan, true), (std::vector<SyncPlanItem>{plan[0], plan[1], plan[3]}));
}

// Two real folders compared by the engine, and a history of the test's own.
class SyncRunTest : public ::testing::Test {
 protected:
  // One file is identical, one differs, one exists only in the source and one only in the
  // destination, so a full sync plans one update, one new copy and one orphan delete.
  void SetUp() override {
    WriteFile(dir / "s/same.txt", "same");
    WriteFile(dir / "d/same.txt", "same");
    WriteFile(dir / "s/changed.txt", "new text from the source");
    WriteFile(dir / "d/changed.txt", "old destination text");
    WriteFile(dir / "s/sub/new.txt", "brand new");
    WriteFile(dir / "d/orphan.txt", "only in the destination");
    // These rows are the comparison's view at setup time; later file removals do not change them.
    rows = TestKit::CompareSources(sources);
  }

  // The steps of a sync source → destination with the rules, orphans as asked.
  std::vector<SyncPlanItem> Steps(const SyncRules& rules, bool deleteOrphans) {
    return SyncSteps(PlanSync(rows, sources, 0, 1, rules).items, deleteOrphans);
  }
  SyncCounts Run(const std::vector<SyncPlanItem>& steps, bool dryRun, int cancelAt = 0) {
    SyncRunCallbacks callbacks;
    // Progress numbers start at 1 (see "1 of 3"), so the default cancelAt of 0 never cancels;
    // returning false at number n stops before step n runs.
    callbacks.progress = [&, cancelAt](int32_t number, const std::string& message) {
      messages.push_back(message);
      return number != cancelAt;
    };
    callbacks.status = [&](const std::string& text) { statuses.push_back(text); };
    return ExecuteSync(steps, dryRun, "Sync s → d (3 ops)", history, callbacks);
  }

  TestKit::ScopedTempDir dir;
  std::vector<SourceLocation> sources = LocalSources({dir / "s", dir / "d"});
  std::vector<ComparisonResult> rows;
  // Each test gets a fresh history, so CanUndo reflects only that test's run.
  FileOperationHistory history;
  std::vector<std::string> messages;
  std::vector<std::string> statuses;
};

TEST_F(SyncRunTest, ASyncIsUndoneByteForByteExceptForTheFilesItCreated) {
  const std::vector<SyncPlanItem> steps = Steps(SyncRules{}, true);
  ASSERT_EQ(steps.size(), 3u);
  const SyncCounts counts = Run(steps, false);
  EXPECT_EQ(counts.copied, 2);
  EXPECT_EQ(counts.deleted, 1);
  EXPECT_EQ(counts.failed, 0);
  // The overwritten changed.txt and the deleted orphan are backed up; the newly created file had
  // nothing to back up.
  EXPECT_EQ(counts.backedUp, 2);
  EXPECT_FALSE(counts.cancelled);
  EXPECT_EQ(ReadFile(dir / "d/changed.txt"), "new text from the source");
  EXPECT_EQ(ReadFile(dir / "d/sub/new.txt"), "brand new");
  EXPECT_FALSE(std::filesystem::exists(dir / "d/orphan.txt"));
  EXPECT_EQ(messages, (std::vector<std::string>{"Copying file 1 of 3: changed.txt", "Deleting file 2 of 3: orphan.txt",
                                                "Copying file 3 of 3: sub/new.txt"}));
  EXPECT_EQ(statuses, (std::vector<std::string>{"Copying changed.txt", "Deleting orphan.txt", "Copying sub/new.txt"}));
  ASSERT_TRUE(history.CanUndo());
  EXPECT_EQ(history.GetUndoDescription(), "Sync s → d (3 ops)");
  const BoxText report = SyncReportBox(counts, false);
  EXPECT_EQ(report.caption, "Sync Results");
  EXPECT_EQ(report.message,
            "Sync complete.\n\nCopied/updated: 2\nDeleted orphans: 1\nFailed: 0\n\n"
            "Undo available via Edit → Undo (Ctrl+Z).");
  EXPECT_EQ(report.icon, BoxIcon::Information);

  // Undo returns 2 because only the two backed-up files are in the batch.
  EXPECT_EQ(history.Undo(), 2);
  EXPECT_EQ(ReadFile(dir / "d/changed.txt"), "old destination text");
  EXPECT_EQ(ReadFile(dir / "d/orphan.txt"), "only in the destination");
  // The file the sync created has no backup, so undo leaves it in place.
  EXPECT_EQ(ReadFile(dir / "d/sub/new.txt"), "brand new");  // created, so not in the batch
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(SyncRunTest, ADryRunOrACancelAtTheFirstStepChangesNothingAndLeavesNoBatch) {
  const std::vector<SyncPlanItem> steps = Steps(SyncRules{}, true);
  // The dry run counts 2 copies (the update and the new file) and 1 delete without touching disk.
  SyncCounts dry = Run(steps, true);
  EXPECT_EQ(dry.wouldCopy, 2);
  EXPECT_EQ(dry.wouldDelete, 1);
  EXPECT_EQ(messages.front(), "[DRY RUN] Would copy 1 of 3: changed.txt");
  EXPECT_EQ(messages[1], "Deleting file 2 of 3: orphan.txt");
  // A dry run posts no status texts.
  EXPECT_TRUE(statuses.empty());
  EXPECT_EQ(SyncReportBox(dry, true).caption, "Dry Run Results");
  EXPECT_EQ(SyncReportBox(dry, true).message,
            "Dry run complete.\n\n2 file(s) would be copied/updated.\n1 file(s) would be deleted.\n\n"
            "No changes were made.");

  const SyncCounts cancelled = Run(steps, false, 1);
  EXPECT_EQ(cancelled, (SyncCounts{0, 0, 0, 0, 0, 0, true}));
  const BoxText box = SyncReportBox(cancelled, false);
  EXPECT_EQ(box.caption, "Sync Cancelled");
  EXPECT_EQ(box.message,
            "Sync cancelled.\n\nCopied/updated: 0\nDeleted orphans: 0\nFailed: 0\n\n"
            "You can undo the changes made so far via Edit → Undo.");
  EXPECT_EQ(box.icon, BoxIcon::Warning);
  // A dry run cancelled is still reported as a dry run.
  dry.cancelled = true;
  // The dry-run flag decides the caption even when the counts say cancelled.
  EXPECT_EQ(SyncReportBox(dry, true).caption, "Dry Run Results");

  EXPECT_EQ(ReadFile(dir / "d/changed.txt"), "old destination text");
  EXPECT_TRUE(std::filesystem::exists(dir / "d/orphan.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "d/sub"));
  // Nothing was done, so no undo batch was recorded.
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(SyncRunTest, ACancelMidwayKeepsWhatWasDoneUndoable) {
  // Cancelling at number 3 lets step 1 (update changed.txt) and step 2 (delete orphan.txt) finish
  // and stops before sub/new.txt is created.
  const SyncCounts counts = Run(Steps(SyncRules{}, true), false, 3);
  EXPECT_EQ(counts, (SyncCounts{1, 1, 0, 0, 0, 2, true}));
  EXPECT_FALSE(std::filesystem::exists(dir / "d/sub/new.txt"));
  // The two finished steps were backed up, so undo restores both.
  EXPECT_EQ(history.Undo(), 2);
  EXPECT_EQ(ReadFile(dir / "d/changed.txt"), "old destination text");
  EXPECT_EQ(ReadFile(dir / "d/orphan.txt"), "only in the destination");
}

TEST_F(SyncRunTest, FailedCopiesAndDeletesAreCountedAndOfferNoUndo) {
  const std::vector<SyncPlanItem> steps = Steps(SyncRules{}, true);
  // Removing these after planning makes the copy lack its source and the delete lack its target.
  std::filesystem::remove(dir / "s/sub/new.txt");  // gone since the comparison
  std::filesystem::remove(dir / "d/orphan.txt");
  std::vector<SyncPlanItem> failing;
  for (const SyncPlanItem& step : steps) {
    if (step.relativePath != "changed.txt") failing.push_back(step);
  }
  const SyncCounts counts = Run(failing, false);
  // Both steps fail; with nothing done, the report omits the undo line and no batch is kept.
  EXPECT_EQ(counts, (SyncCounts{0, 0, 2, 0, 0, 0, false}));
  const BoxText box = SyncReportBox(counts, false);
  EXPECT_EQ(box.message, "Sync complete.\n\nCopied/updated: 0\nDeleted orphans: 0\nFailed: 2");
  EXPECT_EQ(box.icon, BoxIcon::Warning);
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(SyncRunTest, WithoutABackupNoFileIsChanged) {
  // A history that could not make its backup folder records nothing.
  TestKit::ScopedEnv tmp("TMPDIR", (dir / "no such folder").c_str());
  FileOperationHistory disabled;
  ASSERT_TRUE(disabled.BackupFolder().empty());
  // Progress never cancels and statuses are ignored.
  SyncRunCallbacks callbacks{[](int32_t, const std::string&) { return true; }, [](const std::string&) {}};
  const SyncCounts counts = ExecuteSync(Steps(SyncRules{}, true), false, "Sync", disabled, callbacks);
  // All three steps fail, including the new-file copy, which would need no backup.
  EXPECT_EQ(counts.failed, 3);
  EXPECT_EQ(counts.copied + counts.deleted + counts.backedUp, 0);
  EXPECT_EQ(ReadFile(dir / "d/changed.txt"), "old destination text");
  EXPECT_TRUE(std::filesystem::exists(dir / "d/orphan.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "d/sub/new.txt"));
}

TEST(SyncTextsTest, EntryChecksSidesAndNames) {
  // The first argument counts result rows and the second counts sources; 0 rows is reported before
  // the source count is checked.
  EXPECT_EQ(SyncUnavailableBox(0, 2)->caption, "Info");
  EXPECT_EQ(SyncUnavailableBox(0, 2)->message, "No results to sync");
  EXPECT_EQ(SyncUnavailableBox(3, 1)->caption, "Sync Not Available");
  EXPECT_EQ(SyncUnavailableBox(3, 1)->message, "Sync requires at least 2 sources.");
  // Three rows and two sources pass, so no box is returned.
  EXPECT_FALSE(SyncUnavailableBox(3, 2).has_value());
  EXPECT_EQ(SyncNeedsLocalFoldersBox().message, "Sync requires local folder sources.");
  EXPECT_EQ(NothingToSyncBox().caption, "Sync");
  EXPECT_EQ(NothingToSyncBox().message, "Nothing to sync - sources are already in sync.");

  // Destination 0 takes source 1; any other destination takes source 0.
  EXPECT_EQ(SyncSourceForDestination(0), 1u);
  EXPECT_EQ(SyncSourceForDestination(1), 0u);
  EXPECT_EQ(SyncSourceForDestination(2), 0u);

  std::vector<SourceLocation> sources;
  // Missing sources fall back to "Source 1" and "Target".
  EXPECT_EQ(SyncRulesDialogNames(sources), (std::pair<std::string, std::string>{"Source 1", "Target"}));
  sources.emplace_back("/a");
  sources[0].displayName = "left";
  EXPECT_EQ(SyncRulesDialogNames(sources), (std::pair<std::string, std::string>{"left", "Target"}));
  sources.emplace_back("/b");
  sources[1].displayName = "right";
  EXPECT_EQ(SyncRulesDialogNames(sources), (std::pair<std::string, std::string>{"left", "right"}));

  // The two booleans after direction and scope add "delete orphans" and the "[DRY RUN]" suffix to
  // the text.
  EXPECT_EQ(SyncRulesUpdatedText({SyncDirection::SourceToTarget, SyncScope::AllDiffering, true, true}),
            "Sync rules updated: Copy source → target, all differing files, delete orphans  [DRY RUN]");
  EXPECT_EQ(SyncBatchDescription("alpha", "beta", 12), "Sync alpha → beta (12 ops)");
}

}  // namespace
}  // namespace Tarnwell
