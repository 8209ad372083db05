// What the "Folder Snapshots" window lists of the stored snapshots: real captures saved into
// the per-user snapshots folder, a damaged file, and the proposed names.
#include "dialogs/model/snapshot_dialog_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/local_time.h"
#include "sources/folder_snapshot.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

[[maybe_unused]] const auto* const kPrivateUserFolders =
    ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

TEST(SnapshotDialogModelTest, ProposesTheFoldersLastComponent) {
  const struct {
    const char* folder;
    const char* name;
  } cases[] = {{"/home/me/project", "project"}, {"/home/me/project/", "project"}, {"/", ""},
               {"relative", "relative"},        {"/a b/c.d", "c.d"},             {"", ""}};
  for (const auto& test : cases) EXPECT_EQ(ProposedSnapshotName(test.folder), test.name) << test.folder;
}

TEST(SnapshotDialogModelTest, RowsCountFoldersTooAndSurviveADamagedFile) {
  TestKit::ScopedTempDir dir;
  const std::string tree = dir / "tree";
  WriteFile(tree + "/a.txt", "a");
  WriteFile(tree + "/sub/b.txt", "bb");
  WriteFile(tree + "/sub/deeper/c.txt", "ccc");
  RunShell("mkdir -p " + ShellQuote(tree + "/empty/inner"));
  const std::string found = RunShell("find " + ShellQuote(tree) + " -mindepth 1 | wc -l").out;

  const FolderSnapshot& facility = FolderSnapshot::Instance();
  Snapshot snapshot = facility.Capture(tree, "Before release #1", false, nullptr);
  const std::string saved = facility.SaveSnapshot(snapshot);
  ASSERT_FALSE(saved.empty());
  const std::string damaged = facility.GetSnapshotsDirectory() + "/damaged.twlsnap";
  WriteFile(damaged, "TWLSNAP\t1\nname\tbad\ntaken\tnot-a-number\n---\n");

  const std::vector<std::string> paths = facility.ListSnapshots();
  ASSERT_EQ(paths.size(), 2u);
  const std::vector<SnapshotRow> rows = SnapshotRows(paths);
  ASSERT_EQ(rows.size(), 2u);
  const size_t good = paths[0] == saved ? 0 : 1;
  EXPECT_EQ(rows[good][0], "Before release #1");
  EXPECT_EQ(rows[good][1], tree);
  EXPECT_EQ(rows[good][2], FormatLocalTime(snapshot.taken, "%Y-%m-%d %H:%M:%S"));
  EXPECT_EQ(rows[good][3] + "\n", found);
  EXPECT_EQ(rows[good][3], "7");
  // The damaged file shows the empty record's row.
  EXPECT_EQ(rows[1 - good], (SnapshotRow{"", "", FormatLocalTime(0), "0"}));
  EXPECT_EQ(SnapshotRowOf(LoadSnapshotOrEmpty(dir / "missing.twlsnap")), rows[1 - good]);
}

}  // namespace
}  // namespace Tarnwell
