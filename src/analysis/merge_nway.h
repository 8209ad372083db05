#pragma once
#include <string>
#include <vector>

#include "analysis/line_record.h"
#include "analysis/merge_hunks.h"
#include "analysis/merge_options.h"
#include "analysis/merge_result.h"

namespace Tarnwell {

// Merges whole texts, split into lines with what `ends` keeps of each line end (with
// CarriageReturnsKept a line that only changed its CRLF is a change, and the merged text
// keeps the CR). When one is binary (IsBinaryContent): a warning naming its index and one
// unresolved Conflict hunk whose source slots each hold "[Binary file - N bytes]". Each text
// is released once split, so a caller done with the texts passes them with std::move.
MergeResult MergeNWayTexts(std::vector<std::string> texts, const MergeOptions& options,
                           LineEnds ends = LineEnds::Dropped);

// Merges split texts against the base the options choose: hunks classified, auto-resolved
// and counted; the lines move into the hunks. No sources: an empty result after an error
// line; one source: an empty result.
MergeResult MergeNWay(std::vector<std::vector<LineRecord>> sources, const MergeOptions& options);

// A copy of the base: the source at baseIndex (the first, after an error line, when out of
// range), the first source, or nothing for NoBase.
std::vector<LineRecord> ChooseMergeBase(const std::vector<std::vector<LineRecord>>& sources,
                                        const MergeOptions& options);

}  // namespace Tarnwell
