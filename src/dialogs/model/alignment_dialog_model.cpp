/*
 * Turns an alignment proposal into the texts and colours the smart folder alignment dialog shows.
 * The confidence percentage, level name and colour all use the same 0.75 and 0.5 thresholds.
 * Evidence lines are counted from the proposal's samples and sizes. Each source gets a block with
 * its base, its new base and its strip status. The functions keep no state and can be called in
 * any order; a block's highlight depth comes from StripLevels in the sample tree code.
 */
#include "dialogs/model/alignment_dialog_model.h"

#include <algorithm>
#include <cmath>

#include "dialogs/model/alignment_sample_tree.h"

namespace Tarnwell {
namespace {

// Joins the parts with '/' between them and none at either end: {"a", "b"} gives "a/b", and an
// empty list gives an empty text.
std::string JoinWithSlashes(const std::vector<std::string>& parts) {
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += '/';
    joined += parts[i];
  }
  return joined;
}

// Names sampled once in every source with the same size everywhere.
size_t NamesWithMatchingSizes(const AlignmentResult& proposal, size_t sourceCount) {
  // Counts a name only when it has exactly sourceCount sizes, all equal to the first: with two
  // sources {100, 100} counts, while {100} and {100, 120} do not.
  return static_cast<size_t>(
      std::count_if(proposal.sizesByName.begin(), proposal.sizesByName.end(), [&](const auto& entry) {
        const std::vector<int64_t>& sizes = entry.second;
        return !sizes.empty() && sizes.size() == sourceCount &&
               std::all_of(sizes.begin(), sizes.end(), [&](int64_t size) { return size == sizes.front(); });
      }));
}

}  // namespace

int32_t ConfidencePercent(double confidence) {
  if (!(confidence > 0.0)) return 0;  // also not a number
  if (confidence >= 1.0) return 100;
  // The small allowance keeps a value such as 0.57, stored as 0.56999…, at 57; 0.999 stays 99.
  return static_cast<int32_t>(std::floor(confidence * 100.0 + 1e-9));
}

std::string ConfidenceLevelName(double confidence) {
  // A NaN confidence fails both tests and is named "Low", matching the red that ConfidenceColour
  // gives it.
  if (confidence >= 0.75) return "High";
  if (confidence >= 0.5) return "Medium";
  return "Low";
}

RgbColour ConfidenceColour(double confidence) {
  if (confidence >= 0.75) return kHighConfidenceColour;
  if (confidence >= 0.5) return kMediumConfidenceColour;
  return kLowConfidenceColour;
}

std::string ConfidenceLabel(double confidence) {
  // For 0.82 this gives "82% (High)"; the percent is truncated while the level compares the raw
  // value, so 0.7499 shows "74% (Medium)".
  return std::to_string(ConfidencePercent(confidence)) + "% (" + ConfidenceLevelName(confidence) + ")";
}

std::vector<std::string> BuildEvidenceLines(const AlignmentResult& proposal, size_t sourceCount) {
  std::vector<std::string> lines;
  // A zero level count leaves out this line even when commonPath has parts; levels 2 with {"main",
  // "src"} gives "* Common path suffix: main/src (2 levels)".
  if (proposal.levels != 0)
    lines.push_back("* Common path suffix: " + JoinWithSlashes(proposal.commonPath) + " (" +
                    std::to_string(proposal.levels) + " levels)");
  if (!proposal.sampleFolders.empty())
    lines.push_back("* " + std::to_string(proposal.sampleFolders.size()) + " matching folder names");
  if (!proposal.sampleFileNames.empty())
    lines.push_back("* " + std::to_string(proposal.sampleFileNames.size()) + " sample files match by name");
  if (size_t matching = NamesWithMatchingSizes(proposal, sourceCount); matching > 0)
    lines.push_back("* " + std::to_string(matching) + " files have matching sizes");
  return lines;
}

std::vector<AlignmentSourceBlock> BuildSourceBlocks(const AlignmentResult& proposal,
                                                    const std::vector<SourceLocation>& sources) {
  std::vector<AlignmentSourceBlock> blocks;
  // Only sources that have both a location and a prefix get a block, so three sources with two
  // prefixes give two blocks.
  const size_t shown = std::min(sources.size(), proposal.prefixes.size());
  for (size_t i = 0; i < shown; ++i) {
    const std::string& location = sources[i].location;
    const std::string& prefix = proposal.prefixes[i];
    AlignmentSourceBlock block;
    block.headline = "Source " + std::to_string(i + 1) + ": " + location;
    block.baseLine = "Base: " + location;
    block.newBaseLine =
        "New base: " + (i < proposal.alignedRoots.size() ? proposal.alignedRoots[i].string() : location);
    if (prefix.empty()) {
      block.status = "No change needed";
      block.statusColour = kNoChangeColour;
    } else {
      block.status = "Strip prefix: \"" + prefix + "\"";
      block.statusColour = kStripPrefixColour;
      // StripLevels counts the prefix's '/' plus one, so "main/sub" marks the top two levels of
      // the BEFORE tree.
      block.highlightDepth = StripLevels(prefix);
    }
    blocks.push_back(std::move(block));
  }
  return blocks;
}

// The thresholds named in the help text are the same 0.75 and 0.5 that ConfidenceLevelName
// compares against.
std::string AlignmentHelpText() {
  return "Smart Folder Alignment\n\n"
         "This feature detects when directories have similar structures but\n"
         "are rooted at different depths in the folder hierarchy.\n\n"
         "Example:\n"
         "  Source 1: /project/main/src/file.cpp\n"
         "  Source 2: /backup/src/file.cpp\n\n"
         "The tool detects that both have a 'src' folder but Source 1 has an\n"
         "extra 'main' parent. Alignment strips 'main' from Source 1 so files\n"
         "match correctly during comparison.\n\n"
         "The confidence score indicates how certain the detection is:\n"
         "  - High (75%+): Very likely a good alignment\n"
         "  - Medium (50-75%): Probably correct but review carefully\n"
         "  - Low (<50%): Dialog won't show (alignment skipped)\n\n"
         "Evidence includes:\n"
         "  - Length of common path suffix\n"
         "  - Number of matching folder names\n"
         "  - Number of matching file names\n"
         "  - File size correlations\n\n"
         "Click 'Use Alignment' to proceed with adjusted paths.\n"
         "Click 'Skip' to compare using original paths.";
}

}  // namespace Tarnwell
