#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/similarity/similarity_result.h"

namespace Tarnwell {

// What the similarity search window shows and checks, without a window.

// The window's two modes, fixed when it is built.
inline constexpr int kFindSimilarMode = 0;     // one target against every file of a folder
inline constexpr int kFindDuplicatesMode = 1;  // every file of a folder against every other

inline constexpr const char* kNoResultsYetText = "No results yet";
inline constexpr const char* kReadyText = "Ready";
inline constexpr const char* kSearchingText = "Searching...";
inline constexpr const char* kSearchCompleteText = "Search complete";
inline constexpr const char* kSearchCancelledText = "Search cancelled";
inline constexpr const char* kInputErrorCaption = "Error";

// "Find Similar Files" or "Find All Duplicates".
std::string SimilaritySearchTitle(int mode);
// The bold line at the top of the window.
std::string SimilaritySearchHeader(int mode);
// Where the threshold slider starts: 85 in mode 0, 90 in mode 1.
int InitialThreshold(int mode);
// The threshold slider's value as its label shows it ("85%").
std::string ThresholdText(int value);
// The entries of the "Algorithm:" (mode 0) or "File Types:" (mode 1) choice; what it selects
// reaches no search, as the engine picks each file's matcher by extension.
std::vector<std::string> SearchChoiceEntries(int mode);

// The first input the search cannot start with, as the message of an "Error" box: in mode 0
// an empty target or one that is not an existing regular file, then an empty search folder or
// one that is not an existing folder. Nothing when the search may start. Paths are taken as
// typed (links followed), never trimmed.
std::optional<std::string> SearchInputError(int mode, const std::string& target, const std::string& folder);

// "Searching... 42%".
std::string ProgressText(int percent);
// "Error scanning directory: " and the reason.
std::string ScanErrorText(const std::string& reason);

// One column of the results list.
struct SimilarityColumn {
  enum class Align { Left, Centre, Right };
  const char* title;
  Align align;
  int width;  // pixels
};
// Mode 0: File, Similarity, Algorithm, Size, Path; mode 1: File 1, File 2, Similarity,
// Algorithm, Size Diff.
const std::vector<SimilarityColumn>& SimilarityColumns(int mode);

// The results label: "No similar files found", "Found 1 similar file", "Found 2 similar files".
std::string ResultCountText(size_t count);
// The cells of one result's row, in column order. Sizes are read from the disk now; a size that
// cannot be read shows "N/A". Mode 0 shows the candidate (path2) and its folder; mode 1 both
// names and the difference of the two sizes.
std::vector<std::string> ResultRowCells(int mode, const SimilarityResult& result);

// The score × 100 with one decimal: "85.5%".
std::string SimilarityPercentText(double similarity);
// bytes in the largest of B, KB, MB, GB and TB that keeps the value under 1024, TB at most,
// with two decimals: 1536 gives "1.50 KB", 2^50 gives "1024.00 TB".
std::string FormatSize(uint64_t bytes);
// The last component of path ("a.txt" for "/x/a.txt").
std::string FileNameOf(const std::string& path);
// path without its last component, trailing separators dropped except the root's ("/x" for
// "/x/a.txt", "/" for "/a.txt", empty for a bare name).
std::string ParentFolderOf(const std::string& path);

}  // namespace Tarnwell
