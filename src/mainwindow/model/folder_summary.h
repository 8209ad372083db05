#pragma once
#include <string>
#include <unordered_map>

#include "core/comparison_events.h"
#include "mainwindow/model/result_node.h"
#include "mainwindow/model/row_counts.h"

namespace Tarnwell {

// What a folder row tells of the result rows it holds, at every depth.
struct FolderSummary {
  ComparisonCounts counts;
  RowClass strongest = RowClass::Identical;  // different, then missing, then minor, then identical
};

// The summary of every folder node of a tree; a folder without result rows counts none.
struct FolderSummaries {
  std::unordered_map<const ResultNode*, FolderSummary> byFolder;
};
FolderSummaries SummariseFolders(const ResultTree& tree);

// A folder's status: "3 differ, 1 missing, 2 minor" (the classes that occur, in that order),
// "5 identical" when every row agrees, "" when it holds none.
std::string FolderStatusText(const ComparisonCounts& counts);

}  // namespace Tarnwell
