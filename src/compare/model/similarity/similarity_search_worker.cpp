/*
 * Runs one similarity search away from the window's thread. ListSearchFiles, or another
 * FolderWalk, gathers the file paths; the engine compares them; and every outcome is passed to a
 * SearchReports. RunSearchWorker turns exceptions into a ScanError so the thread never unwinds.
 * MakeSearchProgress builds the engine callback that filters progress and carries the stop flag
 * into the engine. The same stop flag is read by the walk, the worker and the progress callback.
 */
#include "compare/model/similarity/similarity_search_worker.h"

#include <exception>
#include <filesystem>

#include "compare/model/similarity/similarity_search_model.h"
#include "core/logger.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

// Appends the regular files the iterator walks to files, until the end, a stop, or a step that
// fails twice in a row (once when it follows a skipped entry).
template <class Iterator>
void CollectRegularFiles(Iterator walk, const std::atomic<bool>& stop, std::vector<std::string>& files) {
  // A default-constructed iterator is the end iterator for both directory iterator types.
  const Iterator end;
  while (walk != end && !stop.load()) {
    std::error_code error;
    // The error overload reports an entry whose status cannot be read. Such an entry is not listed
    // and is remembered as skipped.
    const bool regular = walk->is_regular_file(error);
    const bool skipped = static_cast<bool>(error);
    if (regular && !skipped) files.push_back(walk->path().string());
    // After a failed step, one more step is tried, unless the failure followed a skipped entry or
    // left the iterator at its end. A second failure ends the walk with what was found so far.
    walk.increment(error);
    if (!error) continue;
    if (skipped || walk == end) return;
    walk.increment(error);
    if (error) return;
  }
}

}  // namespace

std::vector<std::string> ListSearchFiles(const std::string& folder, bool recursive, const std::atomic<bool>& stop,
                                         std::error_code& error) {
  error.clear();
  std::vector<std::string> files;
  if (recursive) {
    // With skip_permission_denied, a denied subfolder is passed over instead of failing the whole
    // walk.
    fs::recursive_directory_iterator walk(fs::path(folder), fs::directory_options::skip_permission_denied, error);
    if (!error) CollectRegularFiles(std::move(walk), stop, files);
  } else {
    fs::directory_iterator walk(fs::path(folder), error);
    if (!error) CollectRegularFiles(std::move(walk), stop, files);
  }
  return files;
}

void RunSearchWorker(const SearchRequest& request, SimilarityEngine& engine, const std::atomic<bool>& stop,
                     SearchReports& reports, const FolderWalk& walk) {
  std::string failure;
  try {
    std::error_code error;
    const std::vector<std::string> files = walk(request.searchFolder, request.recursive, stop, error);
    // Only a folder that cannot be opened sets error. A walk that ends early for any other reason
    // just gives a shorter list.
    if (error) {
      reports.ScanError(error.message());
      return;
    }
    // A stop during the walk leaves a partial list, so no comparison runs and an empty result is
    // reported as complete.
    if (stop.load()) {
      reports.Complete({});
      return;
    }
    std::vector<SimilarityResult> pairs = request.mode == kFindSimilarMode
                                              ? engine.FindSimilar(request.targetPath, files, request.threshold)
                                              : engine.FindDuplicates(files, request.threshold);
    reports.Complete(std::move(pairs));
    return;
  } catch (const std::exception& exception) {
    failure = exception.what();
  } catch (...) {
    failure = "unknown error";
  }
  Logger::Instance().Error("Similarity search failed: " + failure);
  try {
    reports.ScanError(failure);
  } catch (...) {
    Logger::Instance().Error("Similarity search could not report its failure");
  }
}

std::function<void(int)> MakeSearchProgress(SimilarityEngine& engine, const std::atomic<bool>& stop,
                                            std::shared_ptr<SearchReports> reports) {
  // Every copy of the callback shares the last percentage passed. It starts at -1, so a first
  // report of 0 is still passed.
  auto last = std::make_shared<std::atomic<int>>(-1);
  return [&engine, &stop, reports = std::move(reports), last](int percent) {
    if (stop.load()) engine.cancelled.store(true);
    // Pool threads may report out of order: only a percentage above every earlier one is passed.
    int seen = last->load();
    // compare_exchange_weak reloads seen when it fails, so the loop retries while percent still
    // beats the newest value. It gives up silently once another thread has passed a value at least
    // as high: with 40 stored, a late 30 is dropped and 55 is passed.
    while (percent > seen) {
      if (last->compare_exchange_weak(seen, percent)) {
        reports->Progress(percent);
        return;
      }
    }
  };
}

}  // namespace Tarnwell
