#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Tarnwell {

// One file backed up before it was changed.
struct FileOperation {
  std::string filePath;    // the path as the caller gave it
  std::string backupPath;  // its copy in the backup folder
};

// One undoable step: the files of one user action.
struct FileOperationBatch {
  std::string description;  // "File delete", "File copy" or the caller's name
  std::vector<FileOperation> operations;  // in recording order
};

// The process-wide undo history of deletes and overwriting copies. Before a file is changed
// its caller records it: the file is copied into a private backup folder ("twl_undo_…" in
// the temp folder, removed at exit) and filed under a batch. Undo restores the most recent
// batch. At most maxBatches batches are kept; older ones are dropped. Safe to use from any
// thread; files are copied outside the lock.
class FileOperationHistory {
 public:
  static constexpr size_t maxBatches = 5;

  static FileOperationHistory& Instance();

  // Makes the backup folder; without one, undo is disabled (warned once).
  FileOperationHistory();
  ~FileOperationHistory();  // removes the backup folder, unless a restore failed
  FileOperationHistory(const FileOperationHistory&) = delete;
  FileOperationHistory& operator=(const FileOperationHistory&) = delete;

  // Back up a file about to be deleted / overwritten. True when it was backed up and
  // recorded, or when it does not exist (nothing to record). False, with a warning logged,
  // when undo is disabled or the backup failed: then no undo exists for it. Outside a batch
  // each record forms a batch of its own ("File delete" / "File copy").
  bool RecordDelete(const std::string& path);
  bool RecordCopy(const std::string& path);

  // Opens a batch that collects the records until EndBatch. While one is open, a second
  // BeginBatch is warned about and ignored.
  void BeginBatch(const std::string& description);
  // Closes the open batch, dropping it when it recorded nothing.
  void EndBatch();

  // True when there is a batch to undo (an open batch counts, even before its first record).
  bool CanUndo();
  // The most recent batch's description, empty when there is none.
  std::string GetUndoDescription();

  // Restores every file of the most recent batch from its backups, the last recorded first,
  // and drops the batch (closing it when it is open). Returns the number of files restored;
  // a missing backup or a failed restore is logged and skipped. The records of failed
  // restores go to unrestored (when given); their backups are then kept past the process's
  // end, so that the earlier contents are not lost with the folder.
  int32_t Undo(std::vector<FileOperation>* unrestored = nullptr);

  // The backup folder; empty when undo is disabled.
  const std::string& BackupFolder() const { return backupDir_; }

 private:
  bool Record(const std::string& path, const char* ownBatchDescription);
  bool BackupFile(const std::string& path, FileOperation& operation);
  void TrimLocked();  // drops the oldest batches beyond maxBatches
  void Cleanup();

  std::mutex mutex_;  // guards undoStack_ and inBatch_
  std::atomic<int32_t> backupCounter_{0};
  std::string backupDir_;  // set by the constructor, cleared by Cleanup; read without the lock
  std::vector<FileOperationBatch> undoStack_;  // oldest first
  bool inBatch_ = false;
  std::atomic<bool> keepBackups_{false};  // a restore failed: Cleanup leaves the folder
};

}  // namespace Tarnwell
