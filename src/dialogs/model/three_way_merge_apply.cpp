/*
 * Applies resolved merge items to the output folder and builds the message boxes of the apply
 * step. ApplyMergeItems walks the items in row order and skips Unresolved and Skip items. For each
 * other item it first checks that the output path stays inside outputDir. It then writes a Merged
 * item's text or copies the file from the root that SourceRootOf picks. Each failure is counted,
 * recorded and logged, and the run goes on.
 */
#include "dialogs/model/three_way_merge_apply.h"

#include <algorithm>

#include "core/logger.h"
#include "dialogs/model/three_way_merge_files.h"
#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

// At most this many scan problems are listed in the box; the rest are only counted.
constexpr size_t kListedScanProblems = 10;

// The root whose file a copying resolution takes; null for the others.
const std::string* SourceRootOf(const ThreeWayFolderMergeModel& model, ThreeWayResolution resolution) {
  switch (resolution) {
    case ThreeWayResolution::UseOurs: return &model.oursPath;
    case ThreeWayResolution::UseTheirs: return &model.theirsPath;
    case ThreeWayResolution::UseBase: return &model.basePath;
    default: return nullptr;
  }
}

}  // namespace

ThreeWayApplyCounts ApplyMergeItems(const ThreeWayFolderMergeModel& model,
                                    const std::function<void(int32_t)>& progress) {
  ThreeWayApplyCounts counts;
  for (int32_t row = 0; row < static_cast<int32_t>(model.items.size()); ++row) {
    // progress is called before the skip test, so it sees every row, skipped ones included.
    if (progress) progress(row);
    const ThreeWayMergeItem& item = model.items[row];
    if (item.resolution == ThreeWayResolution::Unresolved || item.resolution == ThreeWayResolution::Skip) {
      ++counts.skipped;
      continue;
    }
    const std::string output = model.PathUnder(model.outputDir, row);
    std::string error;
    bool done = false;
    // The containment check comes before any write, so an escaping path writes nothing.
    if (!IsInsideFolder(model.outputDir, output))
      error = "leads outside the output folder";
    else if (item.resolution == ThreeWayResolution::Merged)
      done = WriteFileTo(output, item.mergedText, &error);
    else if (const std::string* root = SourceRootOf(model, item.resolution))
      done = CopyFileTo(model.PathUnder(*root, row), output, &error);
    if (done) {
      ++counts.written;
    } else {
      ++counts.errors;
      counts.failures.push_back(output + ": " + error);
      // The log line repeats the failure just recorded, path and reason together.
      Logger::Instance().Error("ThreeWayFolderMerge: cannot write " + counts.failures.back());
    }
  }
  return counts;
}

BoxText NoOutputDirectoryBox() {
  return {"Please select an output directory first.", "No Output Directory", BoxIcon::Warning};
}

std::string UnresolvedConflictsQuestion(int32_t count) {
  return std::to_string(count) + " conflict(s) still unresolved.\nProceed anyway (unresolved files will be skipped)?";
}

BoxText MergeDoneBox(const ThreeWayApplyCounts& counts, const std::string& outputDir) {
  return {"Merge complete.\n\nWritten: " + std::to_string(counts.written) + "\nSkipped: " +
              std::to_string(counts.skipped) + "\nErrors: " + std::to_string(counts.errors) + "\n\nOutput: " +
              outputDir,
          "Merge Done", counts.errors > 0 ? BoxIcon::Warning : BoxIcon::Information};
}

BoxText ScanProblemsBox(const std::vector<std::string>& problems) {
  std::string message = "Some folders or files could not be read; their files count as absent:\n";
  // For example, with 13 problems, the first 10 are listed and a final line reads "… and 3 more".
  for (size_t i = 0; i < std::min(problems.size(), kListedScanProblems); ++i) message += "\n" + problems[i];
  if (problems.size() > kListedScanProblems)
    message += "\n… and " + std::to_string(problems.size() - kListedScanProblems) + " more";
  return {message, "Scan Incomplete", BoxIcon::Warning};
}

}  // namespace Tarnwell
