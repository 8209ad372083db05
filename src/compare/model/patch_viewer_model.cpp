/*
 * Builds what the patch viewer shows: a flat list of tree nodes for the patch's files, each
 * pointing at its parent, and two pane columns per entry, filled hunk by hunk. Each run of removed
 * lines is paired with the run of added lines after it, so changed lines sit side by side. Fillers
 * pad the shorter side, so both panes always hold the same number of rows. The count and label
 * helpers feed the file items and the summary text.
 */
#include "compare/model/patch_viewer_model.h"

#include <algorithm>
#include <map>

namespace Tarnwell {
namespace {

constexpr RgbColour kBlack{0, 0, 0};

StyledLine Line(std::string text, RgbColour background, RgbColour colour = kBlack) {
  return {std::move(text), PaneLineLook{colour, background, false}};
}

// A filler has no text colour and the grey background; it pads whichever pane has run out.
StyledLine Filler() { return {std::string(), PaneLineLook{std::nullopt, kFillerBackground, false}}; }

// Lines from `at` on that begin with mark, without it; `at` moves past them.
std::vector<std::string> TakeRun(const std::vector<std::string>& lines, size_t& at, char mark) {
  std::vector<std::string> run;
  // Stops at the first empty line or the first line with another first character, and leaves at
  // there for the caller.
  for (; at < lines.size() && !lines[at].empty() && lines[at][0] == mark; ++at) run.push_back(lines[at].substr(1));
  return run;
}

void AddHunk(const PatchHunk& hunk, SideBySideLines& panes) {
  const std::string header = "@@ -" + std::to_string(hunk.oldStart) + "," + std::to_string(hunk.oldCount) + " +" +
                             std::to_string(hunk.newStart) + "," + std::to_string(hunk.newCount) + " @@";
  panes.before.push_back(Line(header, kHunkHeaderBackground, kHunkHeaderText));
  panes.after.push_back(Line(header, kHunkHeaderBackground, kHunkHeaderText));
  size_t at = 0;
  while (at < hunk.lines.size()) {
    const std::string& line = hunk.lines[at];
    if (line.empty() || (line[0] != ' ' && line[0] != '+' && line[0] != '-')) {
      ++at;
      continue;
    }
    if (line[0] == ' ') {
      panes.before.push_back(Line(line.substr(1), kContextLineBackground));
      panes.after.push_back(Line(line.substr(1), kContextLineBackground));
      ++at;
      continue;
    }
    const std::vector<std::string> removed = TakeRun(hunk.lines, at, '-');
    // A block is removed lines followed by added lines; an added run with nothing removed before
    // it gets an empty removed list, and a removed run after added lines starts a new block.
    const std::vector<std::string> added = TakeRun(hunk.lines, at, '+');
    // Two removed lines and three added lines give three rows, the third with a filler under
    // Before.
    for (size_t row = 0; row < std::max(removed.size(), added.size()); ++row) {
      panes.before.push_back(row < removed.size() ? Line(removed[row], kRemovedLineBackground) : Filler());
      panes.after.push_back(row < added.size() ? Line(added[row], kAddedLineBackground) : Filler());
    }
  }
  panes.before.push_back(Filler());
  panes.after.push_back(Filler());
}

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    // "a//b/" gives "a" and "b": empty pieces from doubled, leading or trailing slashes are
    // skipped, and an empty path gives no parts.
    const size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::string FileItemLabel(const PatchFileEntry& entry, const std::string& name) {
  if (entry.binary) return name + " [binary]";
  const ChangedLineCounts counts = CountChangedLines(entry);
  return name + " (+" + std::to_string(counts.added) + " -" + std::to_string(counts.removed) + ")";
}

}  // namespace

std::string PatchFileCountText(size_t entries) { return std::to_string(entries) + " file(s) in patch"; }

std::string ViewerApplyErrorsMessage(const std::vector<std::string>& messages) {
  std::string text = "Some files failed to apply:\n\n";
  for (const std::string& message : messages) text += message + "\n";
  return text;
}

std::string EntryDisplayPath(const PatchFileEntry& entry) {
  std::string path = entry.targetPath.empty() ? entry.newPath : entry.targetPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

ChangedLineCounts CountChangedLines(const PatchFileEntry& entry) {
  ChangedLineCounts counts;
  for (const PatchHunk& hunk : entry.hunks)
    for (const std::string& line : hunk.lines) {
      if (line.empty()) continue;
      if (line[0] == '+') ++counts.added;
      if (line[0] == '-') ++counts.removed;
    }
  return counts;
}

std::string EntrySummaryText(const PatchFileEntry& entry) {
  const ChangedLineCounts counts = CountChangedLines(entry);
  return EntryDisplayPath(entry) + "  |  " + std::to_string(entry.hunks.size()) + " hunk(s)  |  +" +
         std::to_string(counts.added) + " -" + std::to_string(counts.removed) + " lines";
}

std::vector<PatchTreeNode> BuildPatchTree(const std::vector<PatchFileEntry>& entries) {
  std::vector<PatchTreeNode> nodes;
  if (entries.empty()) return nodes;
  // The root is node 0, so files outside any folder get parent 0.
  nodes.push_back({-1, kPatchTreeRoot, -1});
  std::map<std::string, int32_t> folders;  // accumulated folder path -> its node
  // For "src/a.c", "src/b.c" and "x.c" the nodes are the root, "src" (parent 0), a.c and b.c
  // (parent 1), then x.c (parent 0).
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::vector<std::string> parts = SplitPath(EntryDisplayPath(entries[i]));
    int32_t parent = 0;
    std::string folder;
    for (size_t p = 0; p + 1 < parts.size(); ++p) {
      folder += parts[p] + "/";
      // The key is the whole path with a trailing slash, so "a/b/" differs from a top-level "b/";
      // a new folder's index is nodes.size(), taken before the folder is pushed.
      auto [found, added] = folders.try_emplace(folder, static_cast<int32_t>(nodes.size()));
      if (added) nodes.push_back({parent, parts[p], -1});
      parent = found->second;
    }
    // A path with no parts gives a file item with an empty name under the root.
    const std::string name = parts.empty() ? std::string() : parts.back();
    nodes.push_back({parent, FileItemLabel(entries[i], name), static_cast<int32_t>(i)});
  }
  return nodes;
}

SideBySideLines SideBySideOf(const PatchFileEntry& entry) {
  SideBySideLines panes;
  // A binary entry's hunks are not shown.
  if (entry.binary) {
    panes.before.push_back(Line(kBinaryBefore, kRemovedLineBackground));
    panes.after.push_back(Line(kBinaryAfter, kAddedLineBackground));
    return panes;
  }
  for (const PatchHunk& hunk : entry.hunks) AddHunk(hunk, panes);
  return panes;
}

}  // namespace Tarnwell
