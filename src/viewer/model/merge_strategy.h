#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/merge_result.h"

namespace Tarnwell {

// The merge the merge pane shows: the texts merged without a base, consensus left open.
MergeResult MergeForPane(const std::vector<std::string>& texts);

enum class StrategyOutcome { Applied, UnionRefused };

// Applies the strategy of choice entry `choice` (MergeChoiceEntries) to a fresh MergeForPane result of texts, for
// the SyntaxLanguage code of the first source's path. The union is refused for code
// (any language but 0, Markdown 19 and 28): the majority is applied instead.
StrategyOutcome ApplyMergeStrategy(MergeResult& result, int choice, const std::vector<std::string>& texts,
                                   int32_t language);

inline constexpr const char* kUnionRefusedCaption = "Not Available for Code Files";

// The refusal of the union for the first source's path.
std::string UnionRefusedMessage(const std::string& firstPath);

// The file Save writes: the merged text with markers numbering the sources from 1, with CR LF
// line ends when firstContent (the first source as loaded) is longer than one byte and holds a
// CR LF.
std::string MergeResultFileText(const MergeResult& result, size_t sourceCount, const std::string& firstContent);

}  // namespace Tarnwell
