#pragma once
#include <cstddef>
#include <string>

namespace Tarnwell {

// The source input panel's own texts and row rules; what a row holds and yields is in
// source_row_model.h, source_row_build.h and source_row_validation.h.

// Window ids of the row created at position i: base + i (never renumbered).
inline constexpr int kTypeChoiceBaseId = 20000;
inline constexpr int kBrowseButtonBaseId = 10000;
inline constexpr int kRemoveButtonBaseId = 15000;

// A comparison needs this many sources: the panel never holds fewer rows.
inline constexpr size_t kMinimumSourceRows = 2;

// "Source n:" for the row at position index (n = index + 1).
std::string RowLabel(size_t index);

// Whether a panel of rowCount rows lets a row go: more than kMinimumSourceRows. A row's
// Remove button is enabled exactly then (a new row asks with the count including itself,
// and only the rows renumbered after a removal are set again).
bool RemoveAllowed(size_t rowCount);

// The box shown when Remove would leave too few rows.
inline constexpr const char* kCannotRemoveMessage = "At least 2 sources are required for comparison";
inline constexpr const char* kCannotRemoveCaption = "Cannot Remove";

}  // namespace Tarnwell
