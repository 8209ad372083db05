#include "analysis/merge_hunks.h"

#include <algorithm>
#include <iterator>

#include "analysis/line_diff.h"

namespace Tarnwell {
namespace {

// The base lines a source replaces (start1, count1) and how many lines it has instead.
struct ChangeRun {
  int32_t start1;
  int32_t count1;
  int32_t count2;
};

// The gaps between the matched lines: the Added, Removed and Changed hunks of
// DiffLineRecords(base, source), without copying their lines.
std::vector<ChangeRun> ChangeRunsOf(const std::vector<LineRecord>& base, const std::vector<LineRecord>& source) {
  std::vector<ChangeRun> runs;
  int32_t p1 = 0, p2 = 0;
  auto gapUpTo = [&](int32_t e1, int32_t e2) {
    if (e1 > p1 || e2 > p2) runs.push_back({p1, e1 - p1, e2 - p2});
  };
  for (const auto& [i, j] : ComputeLcsPairs(base, source)) {
    gapUpTo(i, j);
    p1 = i + 1;
    p2 = j + 1;
  }
  gapUpTo(static_cast<int32_t>(base.size()), static_cast<int32_t>(source.size()));
  return runs;
}

// Where one source stands: its next change run, and its line that matches the base position.
struct SourceCursor {
  std::vector<ChangeRun> runs;
  size_t nextRun = 0;
  int32_t linePosition = 0;

  const ChangeRun* Current() const { return nextRun < runs.size() ? &runs[nextRun] : nullptr; }
};

// How many lines a slot takes from position on: count, or what is left of size lines; moves
// position past them.
int32_t TakeLines(int32_t size, int32_t& position, int32_t count) {
  const int32_t end = std::min<int32_t>(position + std::max(count, 0), size);
  const int32_t taken = std::max(end - position, 0);
  position = std::max(position, end);
  return taken;
}

// Moves the lines of one text into its slot of every hunk (from the slot's start line, counts[h]
// of them in hunk h) and releases the text, so that filling the slots one text after the other
// never holds a line twice.
void MoveIntoSlot(std::vector<MergeHunk>& hunks, const std::vector<int32_t>& counts, size_t slot,
                  std::vector<LineRecord>& lines) {
  for (size_t h = 0; h < hunks.size(); ++h) {
    const auto first = lines.begin() + hunks[h].startLines[slot];
    hunks[h].versions[slot].assign(std::make_move_iterator(first), std::make_move_iterator(first + counts[h]));
  }
  std::vector<LineRecord>().swap(lines);
}

MergeHunk StartHunk(int32_t basePosition, const std::vector<SourceCursor>& cursors) {
  MergeHunk hunk;
  hunk.startLines.push_back(basePosition);
  for (const SourceCursor& cursor : cursors) hunk.startLines.push_back(cursor.linePosition);
  hunk.versions.resize(cursors.size() + 1);
  return hunk;
}

// Widens the region at start until every run that begins at start or inside it ends
// inside it; returns its end and, per source, how many runs from its next one it covers.
int32_t WidenRegion(int32_t start, int32_t end, const std::vector<SourceCursor>& cursors,
                    std::vector<size_t>& covered) {
  bool grew = true;
  while (grew) {
    grew = false;
    for (size_t s = 0; s < cursors.size(); ++s) {
      const auto& runs = cursors[s].runs;
      for (size_t r = cursors[s].nextRun + covered[s]; r < runs.size(); ++r) {
        const bool inside = runs[r].start1 < end || runs[r].start1 == start;
        if (!inside) break;
        end = std::max(end, runs[r].start1 + runs[r].count1);
        ++covered[s];
        grew = true;
      }
    }
  }
  return end;
}

}  // namespace

std::vector<MergeHunk> ComputeMergeHunks(std::vector<LineRecord> base, std::vector<std::vector<LineRecord>> sources,
                                         const MergeOptions& options) {
  std::vector<MergeHunk> hunks;
  if (sources.empty()) return hunks;
  std::vector<SourceCursor> cursors(sources.size());
  for (size_t s = 0; s < sources.size(); ++s) cursors[s].runs = ChangeRunsOf(base, sources[s]);

  // First the regions and how many lines each slot takes, then the lines, then the classes.
  const int32_t baseSize = static_cast<int32_t>(base.size());
  std::vector<std::vector<int32_t>> slotCounts(sources.size() + 1);  // [slot][hunk]
  std::vector<bool> changeRegion;
  int32_t basePosition = 0;
  for (;;) {
    int32_t nextChange = baseSize;
    bool anyRun = false, anyMarked = false;
    for (const SourceCursor& cursor : cursors) {
      if (const ChangeRun* run = cursor.Current()) {
        anyRun = true;
        nextChange = std::min(nextChange, run->start1);
        anyMarked = anyMarked || run->start1 <= basePosition;
      }
    }
    if (!anyRun && basePosition >= baseSize) break;

    hunks.push_back(StartHunk(basePosition, cursors));
    changeRegion.push_back(anyMarked);
    int32_t regionEnd = nextChange;
    std::vector<size_t> covered(cursors.size(), 0);
    if (anyMarked) regionEnd = WidenRegion(basePosition, basePosition, cursors, covered);

    int32_t cursorInBase = basePosition;
    slotCounts[0].push_back(TakeLines(baseSize, cursorInBase, regionEnd - basePosition));
    for (size_t s = 0; s < cursors.size(); ++s) {
      SourceCursor& cursor = cursors[s];
      int32_t lineCount = regionEnd - basePosition;
      for (size_t r = 0; r < covered[s]; ++r) {
        const ChangeRun& run = cursor.runs[cursor.nextRun + r];
        lineCount += run.count2 - run.count1;
      }
      const int32_t size = static_cast<int32_t>(sources[s].size());
      slotCounts[s + 1].push_back(TakeLines(size, cursor.linePosition, lineCount));
      cursor.nextRun += covered[s];
    }
    basePosition = regionEnd;
  }

  MoveIntoSlot(hunks, slotCounts[0], 0, base);
  for (size_t s = 0; s < sources.size(); ++s) MoveIntoSlot(hunks, slotCounts[s + 1], s + 1, sources[s]);
  for (size_t h = 0; h < hunks.size(); ++h) {
    MergeHunk& hunk = hunks[h];
    if (changeRegion[h]) {
      ClassifyMergeHunk(hunk, options);
    } else {
      hunk.resolvedLines = hunk.versions[0];
      hunk.resolved = true;
    }
  }
  return hunks;
}

void ClassifyMergeHunk(MergeHunk& hunk, const MergeOptions& options) {
  const size_t slots = hunk.versions.size();
  hunk.state = MergeHunkState::Unchanged;
  if (slots < 2) {
    hunk.resolved = true;
    return;
  }
  std::vector<uint64_t> changed;
  for (uint64_t slot = 1; slot < slots; ++slot)
    if (!SameLineTexts(hunk.versions[slot], hunk.versions[0])) changed.push_back(slot);

  if (changed.empty()) {
    hunk.resolvedLines = hunk.versions[0];
    hunk.resolved = true;
    return;
  }
  if (changed.size() == 1) {
    hunk.state = MergeHunkState::AutoMerged;
    hunk.resolvedLines = hunk.versions[changed[0]];
    hunk.agreeingVersions = changed;
    hunk.agreeCount = 1;
    hunk.resolved = true;
    return;
  }

  std::vector<std::vector<uint64_t>> groups;  // ordered by their first slot
  for (uint64_t slot : changed) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<uint64_t>& g) {
      return SameLineTexts(hunk.versions[g[0]], hunk.versions[slot]);
    });
    if (group == groups.end())
      groups.push_back({slot});
    else
      group->push_back(slot);
  }
  const std::vector<uint64_t>* largest = &groups[0];
  for (const auto& group : groups)
    if (group.size() > largest->size()) largest = &group;

  hunk.agreeingVersions = *largest;
  hunk.agreeCount = largest->size();
  const double ratio = static_cast<double>(largest->size()) / static_cast<double>(slots - 1);
  if (groups.size() == 1 || ratio >= options.majorityThreshold) {
    hunk.state = MergeHunkState::Consensus;
    hunk.resolvedLines = hunk.versions[(*largest)[0]];
    hunk.resolved = groups.size() == 1 || options.autoResolveConsensus;
  } else {
    hunk.state = MergeHunkState::Conflict;
    hunk.resolved = false;
  }
}

}  // namespace Tarnwell
