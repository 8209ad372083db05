#pragma once
#include <string>
#include <vector>

#include "records/source_location.h"

namespace Tarnwell {

// The folders a live watch of these sources covers: the location of every local-folder source
// that names an existing folder, in order. Other kinds of source are not watched.
std::vector<std::string> WatchedFolders(const std::vector<SourceLocation>& sources);

// The files the program itself keeps and rewrites after every run. Their changes must not start
// a run, or a run's own writes would start the next one without end.
class ProgramStateFiles {
 public:
  // Each file counts with the temp names its atomic writes use (its name + ".tmp" + a suffix).
  explicit ProgramStateFiles(const std::vector<std::string>& files);

  // The state files of this program: the auto-save session, the history database with its
  // "-wal" and "-shm" files, the settings file and the shared state file, each with its ".lock".
  static ProgramStateFiles Of(const std::string& autoSavePath, const std::string& historyPath);

  // True when path is one of the files or one of their temp names.
  bool Contains(const std::string& path) const;

 private:
  std::vector<std::string> files_;  // absolute, normalised
};

}  // namespace Tarnwell
