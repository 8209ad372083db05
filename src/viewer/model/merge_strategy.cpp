#include "viewer/model/merge_strategy.h"

#include "analysis/code_scope.h"
#include "analysis/merge_nway.h"
#include "analysis/merged_text.h"
#include "analysis/smart_structural_merge.h"
#include "viewer/model/line_end_style.h"

namespace Tarnwell {
namespace {

bool AllowsUnion(int32_t language) {
  return language == kLanguageUnset || language == kLanguageMarkdown || language == kLanguageNone;
}

}  // namespace

MergeResult MergeForPane(const std::vector<std::string>& texts) {
  MergeOptions options;
  options.baseMode = BaseMode::NoBase;
  options.baseIndex = 0;
  options.majorityThreshold = 0.5;
  options.autoResolveConsensus = false;
  return MergeNWayTexts(texts, options);
}

StrategyOutcome ApplyMergeStrategy(MergeResult& result, int choice, const std::vector<std::string>& texts,
                                   int32_t language) {
  const int sourceCount = static_cast<int>(texts.size());
  if (choice == sourceCount + 3) {
    result.ClearResolutions();
    SmartStructuralMerge(result, texts, language);
    return StrategyOutcome::Applied;
  }
  if (choice == sourceCount + 2) {
    if (AllowsUnion(language)) {
      result.TakeAllUnion();
      return StrategyOutcome::Applied;
    }
    result.ApplyMajority();
    return StrategyOutcome::UnionRefused;
  }
  // "Show all conflicts" shows the majority too.
  result.ApplyMajority();
  if (choice >= 1 && choice <= sourceCount) result.PreferSource(static_cast<uint64_t>(choice - 1));
  return StrategyOutcome::Applied;
}

std::string UnionRefusedMessage(const std::string& firstPath) {
  return "\"Take all (union)\" is not available for " + firstPath +
         ".\n\nConcatenating all unique content from structured code may silently produce duplicate "
         "definitions, conflicting logic, or broken output with no obvious errors.\n\nUse \"Smart Structural "
         "Merge\" instead - it safely auto-resolves pure additions at class and namespace scope.";
}

std::string MergeResultFileText(const MergeResult& result, size_t sourceCount, const std::string& firstContent) {
  std::vector<size_t> sourceNumbers;
  for (size_t source = 1; source <= sourceCount; ++source) sourceNumbers.push_back(source);
  const std::string text = BuildMergedText(result.hunks, true, sourceNumbers);
  return TakesCrLfLineEnds(firstContent) ? WithCrLf(text) : text;
}

}  // namespace Tarnwell
