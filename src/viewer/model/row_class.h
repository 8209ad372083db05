#pragma once
#include <cstdint>

namespace Tarnwell {

// A display row's colour class in one pane: one of the named values below, or a minority
// variant index from 0 up (an entry of the theme's cluster colours).
enum class RowClass : int32_t {
  NoColour = -1,         // identical in all sources, or this source's line is blank
  Common = -2,           // the version the largest group shares while others differ
  CollapsedMarker = -3,  // the line standing for a hidden run of identical rows
  Absent = -4,           // the source has no line in this row
};

// The class of minority variant index (0 and up).
constexpr RowClass MinorityVariant(int32_t index) { return static_cast<RowClass>(index); }

// The variant index of a minority class, or -1 for the named classes.
constexpr int32_t MinorityIndex(RowClass rowClass) {
  return static_cast<int32_t>(rowClass) >= 0 ? static_cast<int32_t>(rowClass) : -1;
}

// True for the classes whose line is tinted as a difference: Common and minority variants.
constexpr bool IsHighlightCode(RowClass rowClass) {
  return rowClass == RowClass::Common || static_cast<int32_t>(rowClass) >= 0;
}

}  // namespace Tarnwell
