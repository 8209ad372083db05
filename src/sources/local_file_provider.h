#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "records/source_provider.h"
#include "sources/local_folder_walk.h"  // UnreadableFolderText

namespace Tarnwell {

class CompiledFilterRules;

// The provider of local folder sources (type 0). It keeps no state, so one instance may
// serve several threads.
class LocalFileProvider : public ISourceProvider {
 public:
  // Every regular file below the folder `location`, filtered by the options' rules; folders
  // an exclude rule matches (by name or by path below the folder) are not entered, nor any
  // subfolder when the options' recursive is off. Symbolic links are skipped and reported
  // ("Skipped symlink: " + path, -1), never followed. A folder that cannot be opened is
  // reported at -1 and logged (UnreadableFolderText) and the walk goes on without it.
  // relativePath uses "/". Other types list nothing, silently. A location that is not a
  // folder gives "Directory not found: " + location at 0 and an empty list.
  // Progress: "Scanning: " + displayName at 10, "Scanning... N files found" at -1 after
  // every 100th file, "Found N files" at 100.
  // Throws std::filesystem::filesystem_error when the folder cannot be tested, or when
  // reading the entries of an open folder fails twice in a row.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override;

  // location joined with relativePath as file-system paths; existence is not checked.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override;

  bool CanCompareContent() override { return true; }
  std::string GetName() override { return "LocalFileProvider"; }

 private:
  // Appends the files below root to files (the walk of ListFiles); without recursive only
  // the files directly in root. A set cancel flag ends the walk before its next folder.
  static void ScanFolder(const std::string& root, std::vector<FileInfo>& files, const CompiledFilterRules& rules,
                         bool recursive, const ProgressCallback& progress, const std::atomic<char>* cancel);
};

}  // namespace Tarnwell
