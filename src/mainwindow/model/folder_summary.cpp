/*
 * Rolls each result row's class up into the counts of every folder above it in the result tree,
 * and keeps the strongest class seen per folder. It also turns a folder's counts into its status
 * text.
 */
#include "mainwindow/model/folder_summary.h"

#include <vector>

namespace Tarnwell {
namespace {

// The ranking lets a folder holding both missing and minor rows be marked Missing.
int Strength(RowClass rowClass) {
  switch (rowClass) {
    case RowClass::Different:
      return 3;
    case RowClass::Missing:
      return 2;
    case RowClass::Minor:
      return 1;
    case RowClass::Identical:
      break;
  }
  return 0;
}

void Count(FolderSummary& summary, RowClass rowClass) {
  ComparisonCounts& counts = summary.counts;
  // Each row adds to total and to exactly one class counter; a class other than the three named
  // lands in identical.
  ++counts.total;
  (rowClass == RowClass::Different ? counts.different
   : rowClass == RowClass::Missing ? counts.missing
   : rowClass == RowClass::Minor   ? counts.minor
                                   : counts.identical)++;
  if (Strength(rowClass) > Strength(summary.strongest)) summary.strongest = rowClass;
}

}  // namespace

FolderSummaries SummariseFolders(const ResultTree& tree) {
  FolderSummaries all;
  std::unordered_map<const ResultNode*, FolderSummary>& summaries = all.byFolder;
  for (const auto& node : tree.nodes) {
    if (node->isFolder) {
      // operator[] creates a zeroed summary, so a folder with no result rows still has an entry.
      summaries[node.get()];
      continue;
    }
    const RowClass rowClass = ClassifyRow(*node->result);
    // Every ancestor is counted, so a file in a/b counts toward both a/b and a.
    for (const ResultNode* folder = node->parent; folder != nullptr; folder = folder->parent)
      Count(summaries[folder], rowClass);
  }
  return all;
}

std::string FolderStatusText(const ComparisonCounts& counts) {
  if (counts.total == 0) return "";
  std::vector<std::string> parts;
  if (counts.different > 0) parts.push_back(std::to_string(counts.different) + " differ");
  if (counts.missing > 0) parts.push_back(std::to_string(counts.missing) + " missing");
  if (counts.minor > 0) parts.push_back(std::to_string(counts.minor) + " minor");
  if (parts.empty()) return std::to_string(counts.identical) + " identical";
  std::string text = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
  return text;
}

}  // namespace Tarnwell
