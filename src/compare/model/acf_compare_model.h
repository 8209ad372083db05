#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compare/model/acf_reader.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// What the ACF comparison window (AcfCompareDialog) shows: every key of every file with each
// file's value and whether they agree.

inline constexpr char kAcfKeyColumnTitle[] = "Key";
inline constexpr char kAcfStatusColumnTitle[] = "Status";
inline constexpr char kAcfDifferencesOnlyLabel[] = "Show differences only";
inline constexpr char kAcfSameStatus[] = "Same";
inline constexpr char kAcfDifferentStatus[] = "Different";
inline constexpr char kAcfMissingStatus[] = "Missing";
inline constexpr RgbColour kAcfDifferentColour{255, 220, 220};
inline constexpr RgbColour kAcfMissingColour{240, 225, 255};
inline constexpr char kAcfLoadFailedCaption[] = "Load Failed";

// Key -> its value in each file, in file order, keys in byte order. A list may be shorter than
// the number of files, and an empty value stands for a key the file lacks.
using AcfEntries = std::map<std::string, std::vector<std::string>>;

// The files' values as the window holds them: entries and fileCount, and one text per file
// that could not be read (its keys then count as missing).
struct AcfComparisonInput {
  AcfEntries entries;
  size_t fileCount = 0;
  std::vector<std::string> failures;  // "<name>: <reader error>"
};

// Every key of every file with one value per file ("" where a file lacks it).
AcfEntries MergeAcfValues(const std::vector<AcfValues>& files);

// Reads each path with ReadAcfFile; names label the failures, by index.
AcfComparisonInput ReadAcfComparison(const std::vector<std::string>& paths, const std::vector<std::string>& names);

// The message of the "Load Failed" box for failures (not empty).
std::string AcfLoadFailedMessage(const std::vector<std::string>& failures);

// One row of the comparison list.
struct AcfCompareRow {
  std::string key;
  std::vector<std::string> values;       // one cell per file; "" where the key's list has none
  std::string status;                    // kAcfSameStatus, kAcfMissingStatus or kAcfDifferentStatus
  std::optional<RgbColour> background;  // set on every row that is not "Same"
};

struct AcfCompareTable {
  std::vector<AcfCompareRow> rows;  // in key order
  int differences = 0;              // keys that are not "Same", shown or not
};

// The rows of entries across fileCount files. A key is "Missing" when some file after the
// first has no value for it or exactly one of that file's and the first file's values is
// empty, else "Different" when a value differs byte for byte from the first file's, else
// "Same" (always with fewer than two files). differencesOnly leaves "Same" rows out.
AcfCompareTable BuildAcfCompareTable(const AcfEntries& entries, size_t fileCount, bool differencesOnly);

// "ACF Comparison  -  <differences> differences".
std::string AcfCompareTitle(int differences);

// "Key", one title per file, "Status". A file's title is its name ("File <n>" past the end of
// names); names that two files share get the file's number, "<name> [<n>]", so every column
// can be told apart (two Steam libraries hold manifests of the same name).
std::vector<std::string> AcfColumnTitles(size_t fileCount, const std::vector<std::string>& names);

}  // namespace Tarnwell
