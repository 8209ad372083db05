/*
 * Finds blocks of lines that moved between two aligned panes. FindMovedBlocks steps through both
 * panes row by row. A row absent on one side with text on the other extends a removed or an added
 * run in one of two BlockCollectors, and any other row closes the run. Runs of fewer than
 * kMinBlockLines lines are dropped. Each removed block is then paired with the first unpaired
 * added block that Matches it, and the pair is reported as their text ranges.
 */
#include "viewer/model/moved_blocks.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "platform/ascii_text.h"
#include "viewer/model/text_transforms.h"

namespace Tarnwell {
namespace {

constexpr size_t kMinBlockLines = 3;

// distinct holds the block's lines for membership tests and is filled only when the block closes.
struct LineBlock {
  TextRange range;
  std::vector<std::string> lines;
  std::unordered_set<std::string> distinct;
};

// Collects the runs of one side; a run shorter than kMinBlockLines is dropped when it closes.
class BlockCollector {
 public:
  void Extend(const std::string& line, int32_t start, int32_t end) {
    // The first line of a run fixes the range start, and every line after it only moves the end.
    if (!open_) open_ = LineBlock{{start, end}, {}, {}};
    open_->range.end = end;
    open_->lines.push_back(line);
  }
  void Close() {
    if (open_ && open_->lines.size() >= kMinBlockLines) {
      open_->distinct.insert(open_->lines.begin(), open_->lines.end());
      blocks_.push_back(std::move(*open_));
    }
    open_.reset();
  }
  std::vector<LineBlock>& Blocks() { return blocks_; }

 private:
  std::optional<LineBlock> open_;
  std::vector<LineBlock> blocks_;
};

// A heading-like removed line that also appears in the added block is enough on its own. Otherwise
// at least half of the shorter block's lines must occur in the longer one: 2 of 4 lines shared
// with a 6-line block match. Repeated lines in the shorter block each count.
bool Matches(const LineBlock& removed, const LineBlock& added) {
  for (const std::string& line : removed.lines)
    if (IsHeadingLikeLine(line) && added.distinct.count(line)) return true;
  const bool removedIsShorter = removed.lines.size() <= added.lines.size();
  const LineBlock& shorter = removedIsShorter ? removed : added;
  const LineBlock& longer = removedIsShorter ? added : removed;
  const size_t shared = std::count_if(shorter.lines.begin(), shorter.lines.end(),
                                      [&](const std::string& line) { return longer.distinct.count(line) > 0; });
  return 2 * shared >= shorter.lines.size();
}

}  // namespace

bool IsHeadingLikeLine(const std::string& text) {
  // "API V2" has four letters, none lowercase, so it counts. A line of fewer than two characters
  // never does.
  if (text.size() < 2) return false;
  if (text[0] == '#' || text[0] == '[' || text[0] == '=' || text.rfind("---", 0) == 0) return true;
  size_t letters = 0;
  for (char c : text) {
    if (!IsAsciiLetter(c)) continue;
    if (c >= 'a' && c <= 'z') return false;
    ++letters;
  }
  return letters >= 3;
}

std::vector<MovedBlockMatch> FindMovedBlocks(const PaneRows& first, const std::vector<int32_t>& firstStarts,
                                             const PaneRows& second, const std::vector<int32_t>& secondStarts) {
  BlockCollector removed, added;
  const size_t rowCount = std::max(first.size(), second.size());
  for (size_t row = 0; row < rowCount; ++row) {
    // Rows past a pane's end count as present with empty text.
    const bool firstAbsent = row < first.size() && first.classes[row] == RowClass::Absent;
    const bool secondAbsent = row < second.size() && second.classes[row] == RowClass::Absent;
    const std::string firstText = row < first.size() ? TrimBlanks(StripLineNumberPrefix(first.lines[row])) : "";
    const std::string secondText = row < second.size() ? TrimBlanks(StripLineNumberPrefix(second.lines[row])) : "";
    // A row absent in the first pane ends any removed run. It extends the added run only when the
    // second pane has text there, and ends that run otherwise.
    if (firstAbsent) {
      removed.Close();
      if (!secondAbsent && !secondText.empty())
        added.Extend(secondText, secondStarts[row], secondStarts[row + 1]);
      else
        added.Close();
    } else if (secondAbsent && !firstText.empty()) {
      removed.Extend(firstText, firstStarts[row], firstStarts[row + 1]);
      added.Close();
    } else {
      removed.Close();
      added.Close();
    }
  }
  removed.Close();
  added.Close();

  std::vector<MovedBlockMatch> matches;
  std::vector<bool> addedTaken(added.Blocks().size(), false);
  // Pairing is greedy in order: each removed block takes the first free added block that matches,
  // and each added block is used at most once.
  for (const LineBlock& r : removed.Blocks()) {
    for (size_t a = 0; a < added.Blocks().size(); ++a) {
      if (addedTaken[a] || !Matches(r, added.Blocks()[a])) continue;
      addedTaken[a] = true;
      matches.push_back({r.range, added.Blocks()[a].range});
      break;
    }
  }
  return matches;
}

}  // namespace Tarnwell
