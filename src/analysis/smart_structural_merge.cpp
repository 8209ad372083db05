/*
 * Resolves an open AutoMerged hunk whose base slot, versions[0], is empty by taking the lines of
 * the first source slot that has any. It does so only when those lines form a self-contained block
 * and that source's text before the hunk ends at top level or directly inside a type or namespace
 * scope. The hunks are walked in order, keeping per source a running count of its lines, so each
 * hunk's context is that source's own text up to the hunk. Slot i + 1 belongs to sourceTexts[i],
 * and statistics are recounted once at the end.
 */
#include "analysis/smart_structural_merge.h"

#include <algorithm>

#include "analysis/code_scope.h"

namespace Tarnwell {
namespace {

// True when the sources add lines where the base has none and nothing has chosen a resolution yet.
bool IsPureInsertion(const MergeHunk& hunk) {
  return !hunk.resolved && hunk.state == MergeHunkState::AutoMerged && !hunk.versions.empty() &&
         hunk.versions[0].empty();
}

// The first source slot (1 …) holding lines, or 0.
size_t FirstSlotWithLines(const MergeHunk& hunk) {
  for (size_t slot = 1; slot < hunk.versions.size(); ++slot) {
    if (!hunk.versions[slot].empty()) return slot;
  }
  return 0;
}

bool IsAcceptedScope(ScopeKind kind) { return kind == ScopeKind::TopLevel || kind == ScopeKind::TypeOrNamespace; }

}  // namespace

void SmartStructuralMerge(MergeResult& result, const std::vector<std::string>& sourceTexts, int32_t language) {
  if (language == kLanguageUnset || language == kLanguageNone) return;
  std::vector<std::vector<std::string>> sourceLines;
  for (const std::string& text : sourceTexts) sourceLines.push_back(SplitLines(text));
  // Per source, its lines before the current hunk: a source's slots over all hunks give its
  // whole text in order.
  std::vector<size_t> linesBefore(sourceLines.size(), 0);
  for (MergeHunk& hunk : result.hunks) {
    const size_t slot = IsPureInsertion(hunk) ? FirstSlotWithLines(hunk) : 0;
    // Slot 0 means there is no candidate; the bound check skips a slot that has no matching source
    // text.
    if (slot != 0 && slot - 1 < sourceLines.size()) {
      const size_t source = slot - 1;
      const std::vector<std::string>& lines = sourceLines[source];
      const std::vector<std::string> context(lines.begin(),
                                             lines.begin() + std::min(linesBefore[source], lines.size()));
      if (IsSelfContainedBlock(hunk.versions[slot], language) && IsAcceptedScope(ScopeKindAtEnd(context, language))) {
        hunk.resolvedLines = hunk.versions[slot];
        hunk.resolved = true;
        hunk.chosenSource = static_cast<int32_t>(source);
      }
    }
    // Counts advance for every hunk, resolved or not. For example, hunks giving source 0 three and
    // then two lines make its context for the third hunk its first five lines.
    for (size_t source = 0; source < sourceLines.size() && source + 1 < hunk.versions.size(); ++source) {
      linesBefore[source] += hunk.versions[source + 1].size();
    }
  }
  result.RecountStatistics();
}

}  // namespace Tarnwell
