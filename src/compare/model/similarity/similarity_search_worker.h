#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/similarity/similarity_engine.h"
#include "engine/similarity/similarity_result.h"

namespace Tarnwell {

// One similarity search as the window starts it: every setting is copied from the controls
// when the search starts, and the worker reads nothing else.
struct SearchRequest {
  int mode = 0;            // kFindSimilarMode or kFindDuplicatesMode
  double threshold = 0.0;  // the slider's value / 100.0
  std::string searchFolder;
  std::string targetPath;  // mode 0 only
  bool recursive = true;
};

// Where a search reports. The worker calls exactly one of Complete and ScanError, last;
// Progress comes from the engine's pool threads before that. Implementations only queue.
class SearchReports {
 public:
  virtual ~SearchReports() = default;
  virtual void Progress(int percent) = 0;
  virtual void Complete(std::vector<SimilarityResult> pairs) = 0;
  // reason: the system's text for a folder that cannot be listed, or the text of what failed.
  virtual void ScanError(std::string reason) = 0;
};

// Lists the regular files (links followed) under folder in walk order, each as folder's text
// joined with its place below it; dotfiles too. recursive descends into subfolders, never
// through links to folders, and skips the folders it is denied, folder itself included;
// otherwise only folder's own entries are listed. An entry that cannot be read is skipped; a
// step of the walk that fails twice in a row, or right after a skipped entry, ends the walk
// quietly. Stops early, with what it found, once stop is set. error is set only when folder
// cannot be opened.
std::vector<std::string> ListSearchFiles(const std::string& folder, bool recursive, const std::atomic<bool>& stop,
                                         std::error_code& error);

// How a search lists its folder: ListSearchFiles, or a test's stand-in.
using FolderWalk = std::function<std::vector<std::string>(const std::string& folder, bool recursive,
                                                          const std::atomic<bool>& stop, std::error_code& error)>;

// The body of a search's thread: lists the folder with walk, then, unless stop was set
// meanwhile, asks the engine for the pairs of the request's mode, and reports them as
// Complete (none when stopped during the walk). A folder that cannot be opened, or anything
// that the walk or the engine throws, ends in ScanError. Never throws.
void RunSearchWorker(const SearchRequest& request, SimilarityEngine& engine, const std::atomic<bool>& stop,
                     SearchReports& reports, const FolderWalk& walk = ListSearchFiles);

// The engine's progress callback for one search: passes a percentage to reports only when it
// is above every one passed before, and raises the engine's cancel flag again while stop is
// set (the engine clears that flag when a search starts, so a stop that came just before is
// not lost). stop and engine must outlive the search.
std::function<void(int)> MakeSearchProgress(SimilarityEngine& engine, const std::atomic<bool>& stop,
                                            std::shared_ptr<SearchReports> reports);

}  // namespace Tarnwell
