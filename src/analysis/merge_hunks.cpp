#include "analysis/merge_hunks.h"

#include <algorithm>

#include "analysis/line_diff.h"

namespace Tarnwell {
namespace {

// The base lines a source replaces (start1, count1) and how many lines it has instead.
struct ChangeRun {
  int32_t start1;
  int32_t count1;
  int32_t count2;
};

std::vector<ChangeRun> ChangeRunsOf(const std::vector<LineRecord>& base, const std::vector<LineRecord>& source) {
  std::vector<ChangeRun> runs;
  for (const DiffHunk& hunk : DiffLineRecords(base, source))
    if (hunk.kind != DiffHunkKind::Equal) runs.push_back({hunk.start1, hunk.count1, hunk.count2});
  return runs;
}

// Where one source stands: its next change run, and its line that matches the base position.
struct SourceCursor {
  std::vector<ChangeRun> runs;
  size_t nextRun = 0;
  int32_t linePosition = 0;

  const ChangeRun* Current() const { return nextRun < runs.size() ? &runs[nextRun] : nullptr; }
};

// Appends up to count lines of lines from position on to slot and advances position.
void TakeLines(const std::vector<LineRecord>& lines, int32_t& position, int32_t count,
               std::vector<LineRecord>& slot) {
  const int32_t end = std::min<int32_t>(position + std::max(count, 0), static_cast<int32_t>(lines.size()));
  if (position < end) slot.insert(slot.end(), lines.begin() + position, lines.begin() + end);
  position = std::max(position, end);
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

std::vector<MergeHunk> ComputeMergeHunks(const std::vector<LineRecord>& base,
                                         const std::vector<std::vector<LineRecord>>& sources,
                                         const MergeOptions& options) {
  std::vector<MergeHunk> hunks;
  if (sources.empty()) return hunks;
  std::vector<SourceCursor> cursors(sources.size());
  for (size_t s = 0; s < sources.size(); ++s) cursors[s].runs = ChangeRunsOf(base, sources[s]);

  const int32_t baseSize = static_cast<int32_t>(base.size());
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

    MergeHunk hunk = StartHunk(basePosition, cursors);
    int32_t regionEnd = nextChange;
    std::vector<size_t> covered(cursors.size(), 0);
    if (anyMarked) regionEnd = WidenRegion(basePosition, basePosition, cursors, covered);

    int32_t cursorInBase = basePosition;
    TakeLines(base, cursorInBase, regionEnd - basePosition, hunk.versions[0]);
    for (size_t s = 0; s < cursors.size(); ++s) {
      SourceCursor& cursor = cursors[s];
      int32_t lineCount = regionEnd - basePosition;
      for (size_t r = 0; r < covered[s]; ++r) {
        const ChangeRun& run = cursor.runs[cursor.nextRun + r];
        lineCount += run.count2 - run.count1;
      }
      TakeLines(sources[s], cursor.linePosition, lineCount, hunk.versions[s + 1]);
      cursor.nextRun += covered[s];
    }
    basePosition = regionEnd;

    if (anyMarked) {
      ClassifyMergeHunk(hunk, options);
    } else {
      hunk.resolvedLines = hunk.versions[0];
      hunk.resolved = true;
    }
    hunks.push_back(std::move(hunk));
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
