/*
 * Tests FileOperationHistory, an undo stack for file copies and deletes. Before a file is
 * overwritten or removed, RecordCopy or RecordDelete copies it into a private backup folder under
 * TMPDIR, naming each backup with a running number and the file name. Records made between
 * BeginBatch and EndBatch form one undo step, and a record made outside a batch becomes a step of
 * its own. Undo pops the newest step and restores its backups newest first, so a file recorded
 * twice ends with its oldest copy. The stack keeps up to five steps, and the backup folder is
 * removed when the history is destroyed unless a restore failed.
 */
#include "core/file_operation_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "support/log_capture.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

class FileOperationHistoryTest : public ::testing::Test {
 protected:
  // Backups go below the test's own temp folder.
  ScopedTempDir tmp;
  // Declared after tmp so that tmp exists when TMPDIR is pointed at it. Members are built in
  // declaration order and torn down in reverse, so TMPDIR is restored before tmp is removed.
  ScopedEnv tmpdir{"TMPDIR", tmp.Path().c_str()};
  ScopedTempDir dir;
};

TEST_F(FileOperationHistoryTest, BackupsLiveInAPrivateFolderRemovedAtTheEnd) {
  std::string folder;
  {
    FileOperationHistory history;
    folder = history.BackupFolder();
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(tmp.Path()));
    // rfind with position 0 is a prefix check: the folder name must start with twl_undo_.
    EXPECT_EQ(fs::path(folder).filename().string().rfind("twl_undo_", 0), 0u);
    // Permissions of 0700 let only the owner read, write or enter the folder that holds the
    // copies.
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0700));

    WriteFile(dir / "one/report.txt", "1");
    WriteFile(dir / "two/report.txt", "2");
    history.BeginBatch("Sync a to b");
    EXPECT_TRUE(history.RecordCopy(dir / "one/report.txt"));
    EXPECT_TRUE(history.RecordDelete(dir / "two/report.txt"));
    history.EndBatch();
    // Backups are numbered from 0 in the order they are recorded and keep the original file name,
    // so the two report.txt files from different folders do not collide.
    EXPECT_EQ(ReadFile(folder + "/0_report.txt"), "1");
    EXPECT_EQ(ReadFile(folder + "/1_report.txt"), "2");
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(&FileOperationHistory::Instance(), &FileOperationHistory::Instance());
}

TEST_F(FileOperationHistoryTest, UndoRestoresOverwrittenAndDeletedFiles) {
  FileOperationHistory history;
  WriteFile(dir / "copied.txt", "before copy");
  WriteFile(dir / "sub/deleted.txt", "before delete");

  ASSERT_TRUE(history.RecordCopy(dir / "copied.txt"));
  WriteFile(dir / "copied.txt", "after copy");
  // Outside a batch, each record is its own undo step with a fixed description.
  EXPECT_EQ(history.GetUndoDescription(), "File copy");
  ASSERT_TRUE(history.RecordDelete(dir / "sub/deleted.txt"));
  fs::remove_all(dir / "sub");  // the folder goes too
  EXPECT_EQ(history.GetUndoDescription(), "File delete");

  LogCapture log;
  // Undo works last in, first out: the delete comes back first, with its removed sub folder
  // recreated, and each call returns the number of files it restored.
  EXPECT_EQ(history.Undo(), 1);
  EXPECT_EQ(ReadFile(dir / "sub/deleted.txt"), "before delete");
  EXPECT_EQ(history.Undo(), 1);
  EXPECT_EQ(ReadFile(dir / "copied.txt"), "before copy");
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.GetUndoDescription(), "");
  EXPECT_TRUE(fs::is_empty(history.BackupFolder()));  // restored backups are gone
  EXPECT_EQ(history.Undo(), 0);
  EXPECT_EQ(log.Text(), "");
}

TEST_F(FileOperationHistoryTest, ABatchUndoesAsOneStepBackToItsStart) {
  FileOperationHistory history;
  WriteFile(dir / "a.txt", "a0");
  WriteFile(dir / "b.txt", "b0");
  history.BeginBatch("Sync");
  // An open batch counts as undoable and supplies the description even before anything is recorded
  // in it.
  EXPECT_TRUE(history.CanUndo());  // open, nothing recorded yet
  EXPECT_EQ(history.GetUndoDescription(), "Sync");
  history.RecordCopy(dir / "a.txt");
  WriteFile(dir / "a.txt", "a1");
  history.RecordCopy(dir / "a.txt");  // the same file twice
  WriteFile(dir / "a.txt", "a2");
  history.RecordDelete(dir / "b.txt");
  fs::remove(dir / "b.txt");
  EXPECT_TRUE(history.RecordDelete(dir / "never-existed.txt"));
  history.EndBatch();

  // The two copies of a.txt and the delete of b.txt count as 3. The record for a file that never
  // existed returned true but restores nothing. Restoring the copies newest first leaves a.txt at
  // a0, its content before the first record.
  EXPECT_EQ(history.Undo(), 3);
  EXPECT_EQ(ReadFile(dir / "a.txt"), "a0");
  EXPECT_EQ(ReadFile(dir / "b.txt"), "b0");
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(FileOperationHistoryTest, AtMostFiveBatchesAreKept) {
  FileOperationHistory history;
  for (int i = 0; i < 6; ++i) {
    WriteFile(dir / ("f" + std::to_string(i)), std::to_string(i));
    history.RecordCopy(dir / ("f" + std::to_string(i)));
  }
  EXPECT_TRUE(fs::exists(history.BackupFolder() + "/0_f0"));  // dropped from the stack, not from disk

  // An empty batch on a full stack pushes the oldest one out and then goes itself.
  history.BeginBatch("empty");
  history.EndBatch();
  int undone = 0;
  while (history.CanUndo()) {
    EXPECT_EQ(history.Undo(), 1);
    ++undone;
  }
  // Six single records leave five steps. The empty batch pushes out the f1 step and is then
  // discarded itself, so four steps remain.
  EXPECT_EQ(undone, 4);

  history.RecordCopy(dir / "f0");
  history.BeginBatch("empty");
  history.EndBatch();
  EXPECT_EQ(history.GetUndoDescription(), "File copy");  // below five, nothing was dropped
}

TEST_F(FileOperationHistoryTest, OpeningABatchTwiceKeepsTheFirst) {
  FileOperationHistory history;
  LogCapture log;
  history.BeginBatch("first");
  history.BeginBatch("second");
  // The second BeginBatch only logs a warning; it neither nests a batch nor renames the open one.
  EXPECT_EQ(log.Count("[WARNING ] FileOperationHistory::BeginBatch called while already in batch"), 1u);
  EXPECT_EQ(history.GetUndoDescription(), "first");
  history.EndBatch();
  EXPECT_FALSE(history.CanUndo());  // one EndBatch closed it; it was empty
  history.EndBatch();               // nothing open: nothing happens
}

TEST_F(FileOperationHistoryTest, UndoClosesAnOpenBatch) {
  FileOperationHistory history;
  WriteFile(dir / "a.txt", "a0");
  WriteFile(dir / "b.txt", "b0");
  history.BeginBatch("Sync");
  history.RecordCopy(dir / "a.txt");
  WriteFile(dir / "a.txt", "a1");
  // Undo first closes the open batch and then undoes it as one step, restoring the single record
  // made in it.
  EXPECT_EQ(history.Undo(), 1);
  EXPECT_EQ(ReadFile(dir / "a.txt"), "a0");

  history.RecordCopy(dir / "b.txt");  // a batch of its own now
  EXPECT_EQ(history.GetUndoDescription(), "File copy");
  history.BeginBatch("next");  // no warning: nothing is open
  history.EndBatch();
  EXPECT_EQ(history.GetUndoDescription(), "File copy");
}

TEST_F(FileOperationHistoryTest, AMissingBackupIsSkipped) {
  FileOperationHistory history;
  WriteFile(dir / "a.txt", "a0");
  WriteFile(dir / "b.txt", "b0");
  history.BeginBatch("Sync");
  history.RecordCopy(dir / "a.txt");
  history.RecordCopy(dir / "b.txt");
  history.EndBatch();
  WriteFile(dir / "a.txt", "a1");
  WriteFile(dir / "b.txt", "b1");
  std::string firstBackup = history.BackupFolder() + "/0_a.txt";
  fs::remove(firstBackup);

  LogCapture log;
  // The step still counts as undone. The file whose backup vanished keeps its current content, the
  // other file is restored, and the step is gone from the stack.
  EXPECT_EQ(history.Undo(), 1);
  EXPECT_EQ(ReadFile(dir / "a.txt"), "a1");
  EXPECT_EQ(ReadFile(dir / "b.txt"), "b0");
  EXPECT_EQ(log.Count("[WARNING ] FileOperationHistory: backup missing: " + firstBackup), 1u);
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(FileOperationHistoryTest, AFailedRestoreIsReportedAndItsBackupOutlivesTheHistory) {
  // The backup folder used to go at exit with the only copy of a file whose restore failed.
  std::string folder;
  {
    FileOperationHistory history;
    folder = history.BackupFolder();
    WriteFile(dir / "sub/kept.txt", "the only copy");
    WriteFile(dir / "other.txt", "other before");
    history.BeginBatch("Sync");
    ASSERT_TRUE(history.RecordDelete(dir / "sub/kept.txt"));
    ASSERT_TRUE(history.RecordCopy(dir / "other.txt"));
    history.EndBatch();
    fs::remove_all(dir / "sub");
    WriteFile(dir / "sub", "a file where the folder was");  // the restore cannot go there
    WriteFile(dir / "other.txt", "other after");

    LogCapture log;
    std::vector<FileOperation> unrestored;
    // The optional vector receives each operation that could not be restored, with its backup
    // path, so a caller can still reach the only copy.
    EXPECT_EQ(history.Undo(&unrestored), 1);
    EXPECT_EQ(ReadFile(dir / "other.txt"), "other before");
    ASSERT_EQ(unrestored.size(), 1u);
    EXPECT_EQ(unrestored[0].filePath, dir / "sub/kept.txt");
    EXPECT_EQ(ReadFile(unrestored[0].backupPath), "the only copy");
    EXPECT_EQ(log.Count("[ERROR   ] FileOperationHistory: restore failed for " + (dir / "sub/kept.txt")), 1u);
  }
  // Because a restore failed, the backup folder outlives the history, so the test removes it
  // itself.
  EXPECT_EQ(ReadFile(folder + "/0_kept.txt"), "the only copy");
  fs::remove_all(folder);
}

TEST_F(FileOperationHistoryTest, FailuresReturnFalseAndAreLogged) {
  FileOperationHistory history;
  fs::create_directories(dir / "folder");
  WriteFile(dir / "file", "x");
  LogCapture log;
  // A folder cannot be backed up: the record fails and logs a warning, with the error text after
  // the colon.
  EXPECT_FALSE(history.RecordDelete(dir / "folder"));
  EXPECT_EQ(log.Count("[WARNING ] FileOperationHistory: backup failed for " + dir / "folder" + ": "), 1u);
  fs::create_symlink("loop", dir / "loop");  // neither absent nor there
  EXPECT_FALSE(history.RecordCopy(dir / "loop"));
  EXPECT_EQ(log.Count("FileOperationHistory: backup failed for " + dir / "loop" + ": Too many levels of symbolic links"),
            1u);
  EXPECT_FALSE(history.CanUndo());

  // A restore that cannot write: the file's place is now a folder.
  history.RecordCopy(dir / "file");
  fs::remove(dir / "file");
  fs::create_directories(dir / "file/blocking");
  // A folder now sits at the file's path, which blocks the restore; Undo returns 0 and leaves the
  // backup in place.
  EXPECT_EQ(history.Undo(), 0);
  EXPECT_EQ(log.Count("[ERROR   ] FileOperationHistory: restore failed for " + dir / "file" + ": "), 1u);
  // The backup is number 1, not 0, because one of the failed records above already used a number.
  EXPECT_EQ(ReadFile(history.BackupFolder() + "/1_file"), "x");  // the backup stays
}

TEST_F(FileOperationHistoryTest, WithoutABackupFolderUndoIsDisabled) {
  WriteFile(dir / "not-a-folder", "");
  // TMPDIR names a plain file, so the backup folder cannot be created inside it.
  ScopedEnv badTemp("TMPDIR", (dir / "not-a-folder").c_str());
  WriteFile(dir / "a.txt", "a");
  LogCapture log;
  FileOperationHistory history;
  EXPECT_EQ(history.BackupFolder(), "");
  EXPECT_FALSE(history.RecordCopy(dir / "a.txt"));
  EXPECT_FALSE(history.RecordDelete(dir / "a.txt"));
  EXPECT_EQ(log.Count("[WARNING ] FileOperationHistory: failed to create backup dir — undo disabled"), 1u);
  // Each of the two records logs the disabled state once, and batches keep working without
  // backups.
  EXPECT_EQ(log.Count("FileOperationHistory: undo disabled, no backup of " + dir / "a.txt"), 2u);
  history.BeginBatch("still works");
  EXPECT_EQ(history.GetUndoDescription(), "still works");
  history.EndBatch();
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(FileOperationHistoryTest, ConcurrentRecordsGetTheirOwnBackups) {
  FileOperationHistory history;
  history.BeginBatch("parallel");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        std::string path = dir / ("t" + std::to_string(t) + "/same.txt");
        WriteFile(path, std::to_string(t));
        EXPECT_TRUE(history.RecordCopy(path));
      }
    });
  for (auto& thread : threads) thread.join();
  history.EndBatch();
  // Forty records of files that are all named same.txt yield forty distinct backup files, so the
  // numbers handed out across threads do not repeat.
  EXPECT_EQ(std::distance(fs::directory_iterator(history.BackupFolder()), fs::directory_iterator()), 40);
  EXPECT_EQ(history.Undo(), 40);
  EXPECT_EQ(ReadFile(dir / "t3/same.txt"), "3");
}

}  // namespace
}  // namespace Tarnwell
