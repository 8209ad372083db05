/*
 * Keeps an undo stack of file batches backed by copies in a private temporary folder. RecordDelete
 * and RecordCopy copy the file there and file the copy under the open batch or under a new batch
 * of its own. Undo pops the newest batch and copies each backup back in reverse order. The folder
 * is removed when the history is destroyed, unless a restore failed.
 */
#include "core/file_operation_history.h"

#include <filesystem>
#include <system_error>

#include "core/logger.h"
#include "platform/file_copy.h"
#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace Tarnwell {

FileOperationHistory& FileOperationHistory::Instance() {
  static FileOperationHistory history;
  return history;
}

// An empty folder path means the folder could not be made; every later Record then fails without a
// backup.
FileOperationHistory::FileOperationHistory() : backupDir_(MakePrivateTempFolder("twl_undo_")) {
  if (backupDir_.empty()) Logger::Instance().Warning("FileOperationHistory: failed to create backup dir — undo disabled");
}

FileOperationHistory::~FileOperationHistory() { Cleanup(); }

bool FileOperationHistory::RecordDelete(const std::string& path) { return Record(path, "File delete"); }

bool FileOperationHistory::RecordCopy(const std::string& path) { return Record(path, "File copy"); }

bool FileOperationHistory::Record(const std::string& path, const char* ownBatchDescription) {
  if (backupDir_.empty()) {
    Logger::Instance().Warning("FileOperationHistory: undo disabled, no backup of " + path);
    return false;
  }
  std::error_code ec;
  bool exists = fs::exists(path, ec);
  if (ec) {
    Logger::Instance().Warning("FileOperationHistory: backup failed for " + path + ": " + ec.message());
    return false;
  }
  // A path that does not exist has nothing to restore, so it counts as success and adds no entry.
  if (!exists) return true;

  FileOperation operation;
  if (!BackupFile(path, operation)) return false;

  std::lock_guard<std::mutex> lock(mutex_);
  // Outside a batch, each file becomes a one-file batch named after its kind; inside one, it joins
  // the batch that BeginBatch pushed.
  if (!inBatch_ || undoStack_.empty()) {
    undoStack_.push_back(FileOperationBatch{ownBatchDescription, {std::move(operation)}});
    TrimLocked();
  } else {
    undoStack_.back().operations.push_back(std::move(operation));
  }
  return true;
}

bool FileOperationHistory::BackupFile(const std::string& path, FileOperation& operation) {
  if (backupDir_.empty()) return false;
  // The atomic counter makes each backup name unique, so two files called a.txt become 0_a.txt and
  // 1_a.txt; it needs no lock because this runs before Record takes the mutex.
  int32_t number = backupCounter_.fetch_add(1);
  std::string backupPath = backupDir_ + "/" + std::to_string(number) + "_" + fs::path(path).filename().string();
  std::string error;
  if (!CopyFileAtomically(path, backupPath, true, &error)) {
    Logger::Instance().Warning("FileOperationHistory: backup failed for " + path + ": " + error);
    return false;
  }
  operation.filePath = path;
  operation.backupPath = std::move(backupPath);
  return true;
}

void FileOperationHistory::BeginBatch(const std::string& description) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (inBatch_) {
    Logger::Instance().Warning("FileOperationHistory::BeginBatch called while already in batch");
    return;
  }
  // The batch is pushed empty straight away, and EndBatch removes it if no file joined.
  undoStack_.push_back(FileOperationBatch{description, {}});
  TrimLocked();
  inBatch_ = true;
}

void FileOperationHistory::EndBatch() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!inBatch_) return;
  inBatch_ = false;
  if (!undoStack_.empty() && undoStack_.back().operations.empty()) undoStack_.pop_back();
}

bool FileOperationHistory::CanUndo() {
  std::lock_guard<std::mutex> lock(mutex_);
  return !undoStack_.empty();
}

std::string FileOperationHistory::GetUndoDescription() {
  std::lock_guard<std::mutex> lock(mutex_);
  return undoStack_.empty() ? std::string() : undoStack_.back().description;
}

int32_t FileOperationHistory::Undo(std::vector<FileOperation>* unrestored) {
  std::vector<FileOperation> operations;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    inBatch_ = false;  // undoing the open batch closes it
    if (undoStack_.empty()) return 0;
    operations = std::move(undoStack_.back().operations);
    undoStack_.pop_back();
  }
  int32_t restored = 0;
  for (auto it = operations.rbegin(); it != operations.rend(); ++it) {
    std::error_code ec;
    // A missing backup is only logged: it is neither restored nor listed in unrestored, and
    // keepBackups_ is left unchanged.
    bool backupExists = fs::exists(it->backupPath, ec);
    std::string error;
    if (ec) {
      error = ec.message();
    } else if (!backupExists) {
      Logger::Instance().Warning("FileOperationHistory: backup missing: " + it->backupPath);
      continue;
    } else {
      fs::path parent = fs::path(it->filePath).parent_path();
      // Recreates the file's folder, in case it no longer exists, before the backup is copied
      // back.
      if (!parent.empty()) fs::create_directories(parent, ec);
      if (CopyFileAtomically(it->backupPath, it->filePath, true, &error)) {
        fs::remove(it->backupPath, ec);
        ++restored;
        continue;
      }
    }
    Logger::Instance().Error("FileOperationHistory: restore failed for " + it->filePath + ": " + error);
    // Any single failure keeps the whole backup folder at cleanup, so the unrestored copy stays on
    // disk.
    keepBackups_ = true;
    if (unrestored) unrestored->push_back(*it);
  }
  return restored;
}

void FileOperationHistory::TrimLocked() {
  // Drops the oldest batches and keeps the newest maxBatches: with a limit of 3 and 4 batches, the
  // first is erased. Its backup files stay on disk until Cleanup.
  if (undoStack_.size() > maxBatches) undoStack_.erase(undoStack_.begin(), undoStack_.end() - maxBatches);
}

void FileOperationHistory::Cleanup() {
  if (backupDir_.empty()) return;
  if (keepBackups_) {
    Logger::Instance().Warning("FileOperationHistory: keeping " + backupDir_ + ", which holds backups that could not be restored");
    // Clearing the path makes a second Cleanup, such as the destructor's, do nothing.
    backupDir_.clear();
    return;
  }
  RemoveTree(backupDir_);
  backupDir_.clear();
}

}  // namespace Tarnwell
