// The sync plan of a comparison and what the preview shows of it, over files on disk.
#include "dialogs/model/sync_preview_model.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/nway_sync.h"
#include "dialogs/model/shaped_files.h"
#include "dialogs/model/sync_plan.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace Tarnwell {
namespace {

const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using TestKit::CompareSources;
using TestKit::kShapedTime;
using TestKit::ScopedTempDir;
using TestKit::ShapeFile;

constexpr RgbColour kNewColour{210, 240, 210};
constexpr RgbColour kUpdateColour{210, 225, 255};
constexpr RgbColour kOrphanColour{255, 225, 215};

// Two local folders, "a" (the source) and "b" (the destination).
class SyncPlanTest : public ::testing::Test {
 protected:
  SyncPlanTest() : sources{SourceLocation(dir / "a"), SourceLocation(dir / "b")} {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
  }

  const SyncPlanItem& ItemFor(const std::vector<SyncPlanItem>& plan, const std::string& path) {
    for (const SyncPlanItem& item : plan)
      if (item.relativePath == path) return item;
    throw std::runtime_error("no plan item for " + path);
  }

  ScopedTempDir dir;
  std::vector<SourceLocation> sources;
};

std::vector<std::vector<std::string>> CellsOf(const std::vector<SyncPreviewRow>& rows) {
  std::vector<std::vector<std::string>> cells;
  for (const SyncPreviewRow& row : rows) cells.push_back({row.action, row.file, row.size, row.modified});
  return cells;
}

TEST_F(SyncPlanTest, APlanOfARealComparisonWithItsCellsInListOrder) {
  // Sizes at the unit boundaries; the rows come back ordered by path, not by action.
  ShapeFile(dir / "a/a-same.bin", 1023);
  ShapeFile(dir / "b/a-same.bin", 1023);
  ShapeFile(dir / "a/b-changed.bin", 1024, "new");
  ShapeFile(dir / "b/b-changed.bin", 1024, "old");
  ShapeFile(dir / "b/c-orphan.bin", 1048576);
  ShapeFile(dir / "a/new/deep/d-added.bin", 1048575);
  ShapeFile(dir / "a/e-gone.bin", 5);
  const std::vector<ComparisonResult> rows = CompareSources(sources);
  ASSERT_EQ(rows.size(), 5u);
  fs::remove(dir / "a/e-gone.bin");  // deleted after the comparison: its row stays, its cells go

  const std::vector<SyncPlanItem> plan = BuildSyncPlan(rows, sources, 0, 1);
  ASSERT_EQ(plan.size(), rows.size());
  EXPECT_EQ(ItemFor(plan, "a-same.bin"),
            (SyncPlanItem{SyncAction::Skip, "a-same.bin", dir / "a/a-same.bin", dir / "b/a-same.bin"}));
  EXPECT_EQ(ItemFor(plan, "b-changed.bin"),
            (SyncPlanItem{SyncAction::CopyUpdate, "b-changed.bin", dir / "a/b-changed.bin", dir / "b/b-changed.bin"}));
  EXPECT_EQ(ItemFor(plan, "c-orphan.bin"),
            (SyncPlanItem{SyncAction::Orphan, "c-orphan.bin", "", dir / "b/c-orphan.bin"}));
  EXPECT_EQ(ItemFor(plan, "new/deep/d-added.bin"),
            (SyncPlanItem{SyncAction::CopyNew, "new/deep/d-added.bin", dir / "a/new/deep/d-added.bin",
                          dir / "b/new/deep/d-added.bin"}));
  EXPECT_EQ(ItemFor(plan, "e-gone.bin").action, SyncAction::CopyNew);
  EXPECT_EQ(CountSyncPlan(plan), (SyncPlanCounts{2, 1, 1, 1}));

  const std::vector<SyncPreviewRow> shown = SyncPreviewRows(plan);
  EXPECT_EQ(CellsOf(shown), (std::vector<std::vector<std::string>>{
                                {"Copy (new)", "e-gone.bin", "", ""},
                                {"Copy (new)", "new/deep/d-added.bin", "1024.0 KB", kShapedTime},
                                {"Copy (update)", "b-changed.bin", "1.0 KB", kShapedTime},  // the source's copy
                                {"Orphan", "c-orphan.bin", "1.0 MB", kShapedTime},          // the destination's
                                {"Skip", "a-same.bin", "1023 B", kShapedTime},
                            }));
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].background, kNewColour);
  EXPECT_EQ(shown[1].background, kNewColour);
  EXPECT_EQ(shown[2].background, kUpdateColour);
  EXPECT_EQ(shown[3].background, kOrphanColour);
  EXPECT_EQ(shown[4].background, std::nullopt);
}

TEST_F(SyncPlanTest, ANewFileGoesWhereTheSyncWritesItBelowTheAlignedFolders) {
  // b holds the project below backup/2024; smart alignment matched the two trees.
  ShapeFile(dir / "a/src/main.c", 3);
  ShapeFile(dir / "a/src/util/added.c", 4);
  ShapeFile(dir / "b/backup/2024/src/main.c", 3);
  ShapeFile(dir / "b/backup/2024/src/util/io.c", 5);
  ShapeFile(dir / "a/src/util/io.c", 5);
  const std::vector<ComparisonResult> rows = CompareSources(sources);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[0].relativePath, "src/main.c");

  const std::vector<SyncPlanItem> plan = BuildSyncPlan(rows, sources, 0, 1);
  EXPECT_EQ(ItemFor(plan, "src/util/added.c").destPath, dir / "b/backup/2024/src/util/added.c");
  EXPECT_EQ(ItemFor(plan, "src/util/added.c").destPath, SyncDestinationPath(rows, rows[1], 1, sources[1].location));
}

// A row for path in two sources; an instance exists with its absolute path in the folder
// when the flag says so (no file is written).
ComparisonResult HandRow(const std::vector<SourceLocation>& sources, const std::string& path, std::vector<bool> holds,
                         bool contentDifferent = false) {
  ComparisonResult row;
  row.relativePath = path;
  row.contentDifferent = contentDifferent;
  for (size_t i = 0; i < holds.size(); ++i) {
    FileInstance instance;
    instance.sourceIndex = i;
    if (holds[i]) {
      instance.exists = true;
      instance.absolutePath = sources[i].location + "/" + path;
      instance.listedPath = path;
    }
    row.instances.push_back(instance);
  }
  return row;
}

TEST_F(SyncPlanTest, PathsTheSyncWouldRefuseAreSkippedAndNeverGetADestination) {
  fs::create_directories(dir / "outside");
  fs::create_directory_symlink(dir / "outside", dir / "b/link");
  std::vector<ComparisonResult> rows;
  for (const char* path : {"../escape.txt", "/abs.txt", "link/x.txt", ""}) {
    ComparisonResult row = HandRow(sources, "placeholder", {true, false});
    row.relativePath = path;
    rows.push_back(row);
  }
  ComparisonResult aimed = HandRow(sources, "aimed.txt", {true, true}, true);
  aimed.instances[1].absolutePath = dir / "outside/aimed.txt";  // an update aimed outside
  rows.push_back(aimed);
  rows.push_back(HandRow(sources, "fine.txt", {true, false}));

  const std::vector<SyncPlanItem> plan = BuildSyncPlan(rows, sources, 0, 1);
  ASSERT_EQ(plan.size(), 6u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(plan[i].action, SyncAction::Skip) << i;
    EXPECT_EQ(SyncActionText(plan[i]), "Skip (unsafe path)") << i;
  }
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(plan[i].destPath, "") << i;
  EXPECT_EQ(plan[5].action, SyncAction::CopyNew);
  EXPECT_EQ(plan[5].destPath, dir / "b/fine.txt");
  EXPECT_EQ(CountSyncPlan(plan), (SyncPlanCounts{1, 0, 0, 5}));
}

TEST_F(SyncPlanTest, ADestinationThatIsNoLocalFolderGetsNothingWritten) {
  std::vector<ComparisonResult> rows{
      HandRow(sources, "new.txt", {true, false}), HandRow(sources, "changed.txt", {true, true}, true),
      HandRow(sources, "orphan.txt", {false, true}), HandRow(sources, "same.txt", {true, true})};
  sources[1].type = GIT_REPO;
  const std::vector<SyncPlanItem> plan = BuildSyncPlan(rows, sources, 0, 1);
  std::vector<std::string> texts;
  for (const SyncPlanItem& item : plan) texts.push_back(SyncActionText(item));
  EXPECT_EQ(texts, (std::vector<std::string>{"Skip (not a local folder)", "Skip (not a local folder)",
                                             "Skip (not a local folder)", "Skip"}));
  EXPECT_EQ(SyncPreviewButtonText(CountSyncPlan(plan)), "Nothing to sync");
}

TEST_F(SyncPlanTest, PresenceDecidesTheActionAndTheFlagDecidesUpdates) {
  // Three sources: the flag says the copies differ somewhere, here between a and c only.
  sources.push_back(SourceLocation(dir / "c"));
  std::vector<ComparisonResult> rows{HandRow(sources, "differs-elsewhere.txt", {true, true, true}, true),
                                     HandRow(sources, "same.txt", {true, true, true}),
                                     HandRow(sources, "nowhere.txt", {false, false, true}),
                                     HandRow(sources, "short.txt", {true})};  // fewer instances than sources
  const std::vector<SyncPlanItem> plan = BuildSyncPlan(rows, sources, 0, 1);
  EXPECT_EQ(plan[0].action, SyncAction::CopyUpdate);
  EXPECT_EQ(plan[1].action, SyncAction::Skip);
  EXPECT_EQ(plan[2], (SyncPlanItem{SyncAction::Skip, "nowhere.txt", "", ""}));
  EXPECT_EQ(plan[3].action, SyncAction::CopyNew);
  EXPECT_EQ(plan[3].destPath, dir / "b/short.txt");

  const std::vector<SyncPreviewRow> shown = SyncPreviewRows({plan[2]});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].size, "");
  EXPECT_EQ(shown[0].modified, "");
}

TEST(SyncPreviewTextsTest, SizesCountsAndButton) {
  const std::pair<uint64_t, const char*> sizes[] = {
      {0, "0 B"},          {1023, "1023 B"},
      {1024, "1.0 KB"},    {1048575, "1024.0 KB"},
      {1048576, "1.0 MB"}, {uint64_t{5} << 30, "5120.0 MB"},
  };
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(FormatSyncSize(bytes), text) << bytes;

  const SyncPlanCounts skipsOnly{0, 0, 0, 4};
  EXPECT_EQ(SyncPreviewCountsText(skipsOnly), "Copy new: 0    Update: 0    Skip (identical): 4    Orphaned in dest: 0");
  EXPECT_EQ(SyncPreviewButtonText(skipsOnly), "Nothing to sync");
  EXPECT_EQ(SyncPreviewOrphanText(skipsOnly), "Also delete 0 orphaned file(s) from dest (not yet in source)");
  const SyncPlanCounts orphansOnly{0, 0, 2, 0};
  EXPECT_EQ(SyncPreviewButtonText(orphansOnly), "Sync Now");
  EXPECT_EQ(SyncPreviewCountsText({1, 2, 3, 4}),
            "Copy new: 1    Update: 2    Skip (identical): 4    Orphaned in dest: 3");
  EXPECT_EQ(SyncPreviewHeader("left", "right"), "Sync  left  ->  right");

  // An action out of range is counted and listed nowhere.
  const std::vector<SyncPlanItem> odd{{static_cast<SyncAction>(7), "odd.txt", "", ""},
                                      {SyncAction::Orphan, "o.txt", "", ""}};
  EXPECT_EQ(CountSyncPlan(odd), (SyncPlanCounts{0, 0, 1, 0}));
  EXPECT_EQ(SyncPreviewRows(odd).size(), 1u);

  const std::vector<SourceLocation> sources{SourceLocation("/x/left")};
  EXPECT_EQ(SyncPreviewName(sources, 0, "Source"), "/x/left");
  EXPECT_EQ(SyncPreviewName(sources, 1, "Dest"), "Dest");
}

}  // namespace
}  // namespace Tarnwell
