/*
 * Runs an n-way merge: texts are checked for binary content, split into line records and released,
 * then a base is chosen, ComputeMergeHunks cuts and classifies the hunks, and the result applies
 * auto-resolutions before recounting its statistics. A binary text stops the merge with one
 * Conflict hunk instead.
 */
#include "analysis/merge_nway.h"

#include <utility>

#include "analysis/binary_content.h"
#include "core/logger.h"

namespace Tarnwell {
namespace {

MergeResult BinaryAbortResult(const std::vector<std::string>& texts) {
  MergeHunk hunk;
  hunk.state = MergeHunkState::Conflict;
  // Slot 0 is the base and stays empty; slot k + 1 holds text k's size line.
  hunk.versions.resize(texts.size() + 1);
  for (size_t k = 0; k < texts.size(); ++k)
    hunk.versions[k + 1].push_back({"[Binary file - " + std::to_string(texts[k].size()) + " bytes]", 1});
  MergeResult result;
  result.hunks.push_back(std::move(hunk));
  result.RecountStatistics();
  return result;
}

}  // namespace

MergeResult MergeNWayTexts(std::vector<std::string> texts, const MergeOptions& options, LineEnds ends) {
  for (size_t i = 0; i < texts.size(); ++i) {
    if (IsBinaryContent(texts[i])) {
      Logger::Instance().Warning("Binary content detected in source " + std::to_string(i) + " - merge aborted");
      return BinaryAbortResult(texts);
    }
  }
  std::vector<std::vector<LineRecord>> sources;
  sources.reserve(texts.size());
  for (std::string& text : texts) {
    sources.push_back(SplitIntoLineRecords(text, ends));
    // Swapping with an empty string frees the buffer right after the split, so at most one text is
    // held as both bytes and lines.
    std::string().swap(text);  // held as lines from here on
  }
  return MergeNWay(std::move(sources), options);
}

MergeResult MergeNWay(std::vector<std::vector<LineRecord>> sources, const MergeOptions& options) {
  MergeResult result;
  if (sources.empty()) {
    Logger::Instance().Error("MergeNWay: No sources provided");
    return result;
  }
  // A single source has nothing to merge against, so the result has no hunks.
  if (sources.size() == 1) return result;
  // The base is a copy, so all sources can then be moved in whole, including the one it came from.
  std::vector<LineRecord> base = ChooseMergeBase(sources, options);
  result.hunks = ComputeMergeHunks(std::move(base), std::move(sources), options);
  result.ApplyAutoResolutions(options);
  result.RecountStatistics();
  return result;
}

std::vector<LineRecord> ChooseMergeBase(const std::vector<std::vector<LineRecord>>& sources,
                                        const MergeOptions& options) {
  if (sources.empty()) return {};
  switch (options.baseMode) {
    case BaseMode::ExplicitBase:
      if (options.baseIndex < sources.size()) return sources[options.baseIndex];
      Logger::Instance().Error("Explicit base index out of range, using first source");
      return sources[0];
    case BaseMode::NoBase: return {};
    default: return sources[0];
  }
}

}  // namespace Tarnwell
