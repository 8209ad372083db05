/*
 * Prepares the merge pane's input and output. It decodes each source into UTF-8, merges the texts
 * with the first source as base, and applies the chosen strategy. It then builds the text Save
 * writes, restoring CR LF and Windows-1252 where the sources used them. Choice numbers depend on
 * the source count n: 1 to n prefer one source, n + 1 clears, n + 2 takes the union, n + 3 runs
 * the structural merge, and any other value applies the majority.
 */
#include "viewer/model/merge_strategy.h"

#include <algorithm>

#include "analysis/code_scope.h"
#include "analysis/merge_nway.h"
#include "analysis/merged_text.h"
#include "analysis/smart_structural_merge.h"
#include "platform/cp1252.h"
#include "platform/utf8.h"
#include "viewer/model/line_end_style.h"

namespace Tarnwell {
namespace {

bool AllowsUnion(int32_t language) {
  // Only unset, Markdown and no-language files may take the union.
  return language == kLanguageUnset || language == kLanguageMarkdown || language == kLanguageNone;
}

// Every hunk where the sources differ takes the lines of the 0-based source.
void TakeSourceEverywhere(MergeResult& result, size_t source) {
  for (MergeHunk& hunk : result.hunks) {
    // Hunks where the sources agree, and hunks without a version for this source, keep their
    // state. Statistics are recounted afterwards so they reflect the new resolutions.
    if (hunk.state == MergeHunkState::Unchanged || source + 1 >= hunk.versions.size()) continue;
    hunk.resolvedLines = hunk.versions[source + 1];
    hunk.chosenSource = static_cast<int32_t>(source);
    hunk.resolved = true;
  }
  result.RecountStatistics();
}

}  // namespace

std::vector<std::string> MergePaneTexts(const std::vector<std::string>& contents) {
  std::vector<std::string> texts;
  texts.reserve(contents.size());
  // Each source is decoded on its own, so UTF-8 and Windows-1252 sources can be mixed.
  for (const std::string& content : contents) texts.push_back(IsValidUtf8(content) ? content : Cp1252ToUtf8(content));
  return texts;
}

MergeResult MergeForPane(const std::vector<std::string>& texts) {
  MergeOptions options;
  // The first source is the base with a 0.5 majority threshold, and consensus hunks stay open for
  // the user.
  options.baseMode = BaseMode::FirstSource;
  options.baseIndex = 0;
  options.majorityThreshold = 0.5;
  options.autoResolveConsensus = false;
  return MergeNWayTexts(texts, options);
}

StrategyOutcome ApplyMergeStrategy(MergeResult& result, int choice, const std::vector<std::string>& texts,
                                   int32_t language) {
  const int sourceCount = static_cast<int>(texts.size());
  // With 3 sources, 6 runs the structural merge, 5 the union, 4 clears, 1 to 3 prefer a source,
  // and 0 or any other value applies the majority.
  if (choice == sourceCount + 3) {
    // Clearing first means the structural merge starts from open hunks and not from an earlier
    // strategy.
    result.ClearResolutions();
    SmartStructuralMerge(result, texts, language);
    return StrategyOutcome::Applied;
  }
  if (choice == sourceCount + 2) {
    if (AllowsUnion(language)) {
      result.TakeAllUnion();
      return StrategyOutcome::Applied;
    }
    // The majority still resolves the hunks, but the outcome tells the caller to show the refusal.
    result.ApplyMajority();
    return StrategyOutcome::UnionRefused;
  }
  if (choice == sourceCount + 1) {
    result.ClearResolutions();
    return StrategyOutcome::Applied;
  }
  if (choice >= 1 && choice <= sourceCount) {
    TakeSourceEverywhere(result, static_cast<size_t>(choice - 1));
    return StrategyOutcome::Applied;
  }
  result.ApplyMajority();
  return StrategyOutcome::Applied;
}

std::string UnionRefusedMessage(const std::string& firstPath) {
  return "\"Take all (union)\" is not available for " + firstPath +
         ".\n\nConcatenating all unique content from structured code may silently produce duplicate "
         "definitions, conflicting logic, or broken output with no obvious errors.\n\nUse \"Smart Structural "
         "Merge\" instead - it safely auto-resolves pure additions at class and namespace scope.";
}

std::string MergeResultFileText(const MergeResult& result, const std::vector<std::string>& contents) {
  std::vector<size_t> sourceNumbers;
  // Markers number the sources from 1 in load order.
  for (size_t source = 1; source <= contents.size(); ++source) sourceNumbers.push_back(source);
  std::string text = BuildMergedText(result.hunks, true, sourceNumbers);
  // The first source alone decides the line ends.
  if (!contents.empty() && TakesCrLfLineEnds(contents.front())) text = WithCrLf(text);
  const bool anyUtf8 = std::any_of(contents.begin(), contents.end(), [](const std::string& c) { return IsValidUtf8(c); });
  if (anyUtf8) return text;
  // Every line came from a Windows-1252 source, so the code page holds it.
  return Utf8ToCp1252(text).value_or(text);
}

}  // namespace Tarnwell
