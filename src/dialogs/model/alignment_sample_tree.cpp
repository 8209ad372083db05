/*
 * Builds the sample folder trees of the alignment dialog. Each path is split into parts, and the
 * parts are merged level by level into nested items. The levels that a strip prefix removes are
 * highlighted.
 */
#include "dialogs/model/alignment_sample_tree.h"

#include <algorithm>

#include "engine/smart_alignment.h"

namespace Tarnwell {
namespace {

// Walks down one level per part, reusing an item of the same name or appending a new one;
// highlighted is fixed when the item is made, so with highlightDepth 1 the path "main/src" marks
// "main" only.
void AddPathToTree(std::vector<SampleTreeItem>& items, const std::vector<std::string>& parts, size_t highlightDepth) {
  std::vector<SampleTreeItem>* level = &items;
  for (size_t depth = 0; depth < parts.size(); ++depth) {
    auto found = std::find_if(level->begin(), level->end(),
                              [&](const SampleTreeItem& item) { return item.text == parts[depth]; });
    if (found == level->end()) {
      level->push_back(SampleTreeItem{parts[depth], depth < highlightDepth, {}});
      found = std::prev(level->end());
    }
    level = &found->children;
  }
}

}  // namespace

std::vector<std::string> TreeSamplePaths(const AlignmentResult& proposal) {
  // With fewer than kMaxTreeSamples folders, all of them are taken.
  const size_t count = std::min(kMaxTreeSamples, proposal.sampleFolders.size());
  return {proposal.sampleFolders.begin(), proposal.sampleFolders.begin() + count};
}

size_t StripLevels(const std::string& prefix) {
  if (prefix.empty()) return 0;
  return static_cast<size_t>(std::count(prefix.begin(), prefix.end(), '/')) + 1;
}

std::vector<SampleTreeItem> BuildSampleTree(const std::vector<std::string>& paths, size_t highlightDepth) {
  std::vector<SampleTreeItem> items;
  for (const std::string& path : paths) {
    std::vector<std::string> parts = SmartAlignmentDetector::SplitPath(path);
    if (!parts.empty()) AddPathToTree(items, parts, highlightDepth);
  }
  return items;
}

}  // namespace Tarnwell
