#pragma once
#include <cstdint>
#include <string>

#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// How one relative path stands across the BASE, OURS and THEIRS trees of a three-way folder
// merge. Conflict and ConflictBothAdded are the conflict states; every other state has an
// automatic resolution.
enum class ThreeWayMergeState : int32_t {
  Identical = 0,          // all three equal (also: no regular file in any tree)
  AutoOurs = 1,           // only OURS changed, or both changed the same way
  AutoTheirs = 2,         // only THEIRS changed
  Conflict = 3,           // both changed, differently; or changed on one side, deleted on the other
  AddedInOurs = 4,
  AddedInTheirs = 5,
  AddedBothSame = 6,
  ConflictBothAdded = 7,  // added in both with different bytes
  DeletedInBoth = 8,
  DeletedInOurs = 9,      // THEIRS still equals BASE
  DeletedInTheirs = 10,   // OURS still equals BASE
};

// What the apply step does with an item.
enum class ThreeWayResolution : int32_t {
  Unresolved = 0,  // nothing written; counted as skipped
  UseOurs = 1,
  UseTheirs = 2,
  UseBase = 3,
  Skip = 4,        // nothing written; counted as skipped
  Merged = 5,      // the item's mergedText is written
};

// One relative path of the merge.
struct ThreeWayMergeItem {
  std::string relativePath;  // "/" between components, no leading separator
  ThreeWayMergeState state = ThreeWayMergeState::Identical;
  ThreeWayResolution resolution = ThreeWayResolution::Unresolved;
  std::string mergedText;  // the accepted file merge's bytes, written as they are for Merged

  // The state's display text ("Identical", "Auto (OURS)", …).
  std::string StatusText() const;
  // The list row's background for the state.
  RgbColour StatusColour() const;
};

// The display text of a resolution ("(unresolved)", "Use OURS", …).
std::string ResolutionText(ThreeWayResolution resolution);

// True for Conflict and ConflictBothAdded.
bool IsConflictState(ThreeWayMergeState state);

// The resolution an unresolved item of state gets automatically; Unresolved for the conflict states.
ThreeWayResolution AutomaticResolution(ThreeWayMergeState state);

}  // namespace Tarnwell
