#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/model/box_text.h"
#include "dialogs/model/three_way_folder_merge_model.h"

namespace Tarnwell {

// What one apply run did.
struct ThreeWayApplyCounts {
  int32_t written = 0;
  int32_t skipped = 0;  // Unresolved and Skip items: nothing written or removed
  int32_t errors = 0;
  std::vector<std::string> failures;  // "<output path>: <reason>", one per error
};

// Writes model's items into model.outputDir by their resolutions, in item order: the chosen
// side's file copied, a Merged item's text written, each atomically, so a failed item leaves
// what was there. progress(i) is called before item i. Every failure counts as an error,
// is logged and the run goes on; an output path that would lead outside the output folder
// (through a link in it) is such a failure. Needs a non-empty outputDir.
ThreeWayApplyCounts ApplyMergeItems(const ThreeWayFolderMergeModel& model,
                                    const std::function<void(int32_t)>& progress = {});

// The message boxes of the apply step.
BoxText NoOutputDirectoryBox();
inline constexpr const char* kUnresolvedConflictsTitle = "Unresolved Conflicts";
std::string UnresolvedConflictsQuestion(int32_t count);
BoxText MergeDoneBox(const ThreeWayApplyCounts& counts, const std::string& outputDir);

// The warning shown after the scan when some folders or entries could not be read.
BoxText ScanProblemsBox(const std::vector<std::string>& problems);

}  // namespace Tarnwell
