#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "dialogs/model/box_text.h"

namespace Tarnwell {

// The files that Compare Specific Files collects (2 to 8 full paths, in the order they were
// added) and what its collecting dialog says.

inline constexpr size_t kMaxSpecificFiles = 8;
inline constexpr size_t kMinSpecificFiles = 2;
inline constexpr char kSpecificFilesTitle[] = "Compare Specific Files (N-Way)";
inline constexpr char kSpecificFilesLabel[] = "Files to compare (2-8):";
inline constexpr char kSpecificFilesPickerTitle[] = "Select files to compare";
inline constexpr char kSpecificFilesWildcard[] = "*.*";

// "Select at least 2 files." ("Compare Files", warning).
BoxText TooFewSpecificFilesBox();

// Whether a and b name the same file: the same file on disk (two links to one file too), or
// byte-equal paths when either is gone. Paths that differ only in letter case are two files.
bool IsSameSpecificFile(const std::string& a, const std::string& b);

// Appends the picked paths in their order, skipping each that names a file already listed,
// and stops once kMaxSpecificFiles are listed.
void AddPickedFiles(std::vector<std::string>& files, const std::vector<std::string>& picked);

// Removes the rows at the given indices (in any order; an index out of range is ignored).
void RemoveFileRows(std::vector<std::string>& files, std::vector<size_t> rows);

}  // namespace Tarnwell
