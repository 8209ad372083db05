#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/merge_result.h"

namespace Tarnwell {

// The sources' texts as the merge pane merges them: each source's bytes decoded by its own
// encoding (UTF-8 as it is, anything else as Windows-1252), so every text is UTF-8.
std::vector<std::string> MergePaneTexts(const std::vector<std::string>& contents);

// The merge the merge pane shows: the texts merged line by line with the first source as the
// base (as the console's merge does), consensus over dissenting sources left open.
MergeResult MergeForPane(const std::vector<std::string>& texts);

enum class StrategyOutcome { Applied, UnionRefused };

// Applies the strategy of choice entry `choice` (MergeChoiceEntries) to a fresh MergeForPane
// result of texts, hunk by hunk, for the SyntaxLanguage code of the first source's path:
// "Majority wins" resolves the consensus; "Prefer Source k" takes source k's lines in every
// hunk where the sources differ; "Show all conflicts" leaves every such hunk open, so each
// shows its versions; the union is refused for code (any language but 0, Markdown 19 and 28),
// where the majority is applied instead; the structural merge starts from open hunks.
StrategyOutcome ApplyMergeStrategy(MergeResult& result, int choice, const std::vector<std::string>& texts,
                                   int32_t language);

inline constexpr const char* kUnionRefusedCaption = "Not Available for Code Files";

// The refusal of the union for the first source's path.
std::string UnionRefusedMessage(const std::string& firstPath);

// The file Save writes: the merged text with markers numbering the sources from 1, with CR LF
// line ends when the first source as loaded is longer than one byte and holds a CR LF, in
// Windows-1252 when no source as loaded (contents) is UTF-8, else in UTF-8.
std::string MergeResultFileText(const MergeResult& result, const std::vector<std::string>& contents);

}  // namespace Tarnwell
