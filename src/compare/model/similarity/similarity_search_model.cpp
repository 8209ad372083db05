/*
 * Turns the similarity search window's mode, inputs and results into the texts, column layouts and
 * row cells it shows, with no window of its own. Every function that takes a mode treats
 * kFindSimilarMode as one case and any other value as the duplicates case. Row cells are built
 * from the path helpers at the end of the file. Sizes come from the disk through SizeOnDisk at the
 * moment a row is built, so a file removed after the search shows "N/A".
 */
#include "compare/model/similarity/similarity_search_model.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

// The error_code overload of file_size reports a missing file, a folder or a denied path through
// error instead of throwing, and each of those becomes nullopt.
std::optional<uint64_t> SizeOnDisk(const std::string& path) {
  std::error_code error;
  const uint64_t size = fs::file_size(fs::path(path), error);
  if (error) return std::nullopt;
  return size;
}

// One file's size for the Size column, or "N/A" when SizeOnDisk gives nothing.
std::string SizeCell(const std::string& path) {
  const std::optional<uint64_t> size = SizeOnDisk(path);
  return size ? FormatSize(*size) : "N/A";
}

// The absolute difference is taken as the larger minus the smaller, so the unsigned subtraction
// cannot wrap: 1000 and 3048 bytes give 2048, shown as "2.00 KB". If either size is missing, the
// whole cell is "N/A".
std::string SizeDiffCell(const std::string& first, const std::string& second) {
  const std::optional<uint64_t> a = SizeOnDisk(first);
  const std::optional<uint64_t> b = SizeOnDisk(second);
  if (!a || !b) return "N/A";
  return FormatSize(*a > *b ? *a - *b : *b - *a);
}

}  // namespace

std::string SimilaritySearchTitle(int mode) {
  return mode == kFindSimilarMode ? "Find Similar Files" : "Find All Duplicates";
}

std::string SimilaritySearchHeader(int mode) {
  return mode == kFindSimilarMode ? "Find files similar to a target file"
                                  : "Find all duplicate/similar files in a directory";
}

int InitialThreshold(int mode) { return mode == kFindSimilarMode ? 85 : 90; }

std::string ThresholdText(int value) { return std::to_string(value) + "%"; }

std::vector<std::string> SearchChoiceEntries(int mode) {
  if (mode == kFindSimilarMode) {
    return {"Auto (recommended)", "Jaccard (text)", "Line Similarity (code)", "dHash (images)", "aHash (images)"};
  }
  return {"All supported types", "Text files only", "Code files only", "Images only"};
}

// The checks run in the order of their messages, so only the first problem is reported. error only
// keeps the filesystem queries from throwing, and a query that fails counts as a missing file or
// folder. Outside mode 0 the target is never looked at.
std::optional<std::string> SearchInputError(int mode, const std::string& target, const std::string& folder) {
  std::error_code error;
  if (mode == kFindSimilarMode) {
    if (target.empty()) return "Please select a target file";
    if (!fs::is_regular_file(fs::path(target), error)) return "Target file does not exist";
  }
  if (folder.empty()) return "Please select a directory to search";
  if (!fs::is_directory(fs::path(folder), error)) return "Search directory does not exist";
  return std::nullopt;
}

std::string ProgressText(int percent) { return "Searching... " + std::to_string(percent) + "%"; }

std::string ScanErrorText(const std::string& reason) { return "Error scanning directory: " + reason; }

// Both tables are built once on first use and returned by reference, so a caller may keep the
// reference for the rest of the program's run.
const std::vector<SimilarityColumn>& SimilarityColumns(int mode) {
  using Align = SimilarityColumn::Align;
  static const std::vector<SimilarityColumn> similar = {{"File", Align::Left, 350},
                                                        {"Similarity", Align::Centre, 100},
                                                        {"Algorithm", Align::Centre, 120},
                                                        {"Size", Align::Right, 100},
                                                        {"Path", Align::Left, 250}};
  static const std::vector<SimilarityColumn> duplicates = {{"File 1", Align::Left, 250},
                                                           {"File 2", Align::Left, 250},
                                                           {"Similarity", Align::Centre, 100},
                                                           {"Algorithm", Align::Centre, 120},
                                                           {"Size Diff", Align::Right, 100}};
  return mode == kFindSimilarMode ? similar : duplicates;
}

// A count of 0 gets its own sentence, and a count of 1 drops the plural "s".
std::string ResultCountText(size_t count) {
  if (count == 0) return "No similar files found";
  return "Found " + std::to_string(count) + " similar file" + (count == 1 ? "" : "s");
}

// The cells follow the order of SimilarityColumns(mode). Mode 0 reads only path2 for its name,
// size and folder.
std::vector<std::string> ResultRowCells(int mode, const SimilarityResult& result) {
  if (mode == kFindSimilarMode) {
    return {FileNameOf(result.path2), SimilarityPercentText(result.similarity), result.matcherName,
            SizeCell(result.path2), ParentFolderOf(result.path2)};
  }
  return {FileNameOf(result.path1), FileNameOf(result.path2), SimilarityPercentText(result.similarity),
          result.matcherName, SizeDiffCell(result.path1, result.path2)};
}

// similarity is scaled from a 0 to 1 score: 0.855 gives "85.5%".
std::string SimilarityPercentText(double similarity) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", similarity * 100.0);
  return text;
}

// The value is divided by 1024 while it is at least 1024 and a larger unit remains, so unit never
// leaves kUnits. 1536 is divided once, giving 1.5 "KB"; 5000000 is divided twice, giving about
// 4.77 "MB".
std::string FormatSize(uint64_t bytes) {
  static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  while (value >= 1024.0 && unit < 4) {
    value /= 1024.0;
    ++unit;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %s", value, kUnits[unit]);
  return text;
}

// Only '/' counts as a separator, so a path with backslashes comes back whole. A path ending in
// '/' gives an empty name.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For "/x//a.txt" the cut at the last slash leaves "/x/", and the loop trims it to "/x". The size
// check keeps a lone "/" from being removed.
std::string ParentFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  std::string folder = path.substr(0, slash);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // An empty folder means the only slash was the first character, so the file sits in the root.
  return folder.empty() ? "/" : folder;
}

}  // namespace Tarnwell
