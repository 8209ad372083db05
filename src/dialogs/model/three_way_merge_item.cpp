/*
 * Maps each three-way merge state and resolution to its display text, its list-row colour and the
 * resolution it gets by default. Each switch names every enumerator. Both enums are int32_t-backed
 * and can be cast from any number, so a value outside them skips every case and reaches the
 * trailing return.
 */
#include "dialogs/model/three_way_merge_item.h"

namespace Tarnwell {

std::string ThreeWayMergeItem::StatusText() const {
  switch (state) {
    case ThreeWayMergeState::Identical: return "Identical";
    case ThreeWayMergeState::AutoOurs: return "Auto (OURS)";
    case ThreeWayMergeState::AutoTheirs: return "Auto (THEIRS)";
    case ThreeWayMergeState::Conflict: return "Conflict";
    case ThreeWayMergeState::AddedInOurs: return "Added in OURS";
    case ThreeWayMergeState::AddedInTheirs: return "Added in THEIRS";
    case ThreeWayMergeState::AddedBothSame: return "Added (both same)";
    case ThreeWayMergeState::ConflictBothAdded: return "Conflict (both added)";
    case ThreeWayMergeState::DeletedInBoth: return "Deleted in both";
    case ThreeWayMergeState::DeletedInOurs: return "Deleted in OURS";
    case ThreeWayMergeState::DeletedInTheirs: return "Deleted in THEIRS";
  }
  // Reached only by a value no case names, such as static_cast<ThreeWayMergeState>(42).
  return "Unknown";
}

// States that mean the same thing share a colour. The two conflict states share red, the three
// automatic-copy states (AutoOurs, AutoTheirs, AddedBothSame) share blue, and the two one-sided
// deletions share orange.
RgbColour ThreeWayMergeItem::StatusColour() const {
  switch (state) {
    case ThreeWayMergeState::Identical: return {240, 255, 240};
    case ThreeWayMergeState::AutoOurs:
    case ThreeWayMergeState::AutoTheirs:
    case ThreeWayMergeState::AddedBothSame: return {220, 240, 255};
    case ThreeWayMergeState::Conflict:
    case ThreeWayMergeState::ConflictBothAdded: return {255, 210, 210};
    case ThreeWayMergeState::AddedInOurs: return {230, 245, 255};
    case ThreeWayMergeState::AddedInTheirs: return {255, 240, 220};
    case ThreeWayMergeState::DeletedInBoth: return {230, 230, 230};
    case ThreeWayMergeState::DeletedInOurs:
    case ThreeWayMergeState::DeletedInTheirs: return {255, 225, 180};
  }
  // White for any value outside the enum.
  return {255, 255, 255};
}

std::string ResolutionText(ThreeWayResolution resolution) {
  switch (resolution) {
    case ThreeWayResolution::Unresolved: return "(unresolved)";
    case ThreeWayResolution::UseOurs: return "Use OURS";
    case ThreeWayResolution::UseTheirs: return "Use THEIRS";
    case ThreeWayResolution::UseBase: return "Use BASE";
    case ThreeWayResolution::Skip: return "Skip";
    case ThreeWayResolution::Merged: return "Merged";
  }
  return "Unknown";
}

bool IsConflictState(ThreeWayMergeState state) {
  return state == ThreeWayMergeState::Conflict || state == ThreeWayMergeState::ConflictBothAdded;
}

// Identical takes BASE and AddedBothSame takes OURS because in both cases the candidate copies
// hold equal bytes, so either choice writes the same file. Every deletion state maps to Skip, so
// the apply step writes nothing for it.
ThreeWayResolution AutomaticResolution(ThreeWayMergeState state) {
  switch (state) {
    case ThreeWayMergeState::Identical: return ThreeWayResolution::UseBase;
    case ThreeWayMergeState::AutoOurs:
    case ThreeWayMergeState::AddedInOurs:
    case ThreeWayMergeState::AddedBothSame: return ThreeWayResolution::UseOurs;
    case ThreeWayMergeState::AutoTheirs:
    case ThreeWayMergeState::AddedInTheirs: return ThreeWayResolution::UseTheirs;
    case ThreeWayMergeState::DeletedInBoth:
    case ThreeWayMergeState::DeletedInOurs:
    case ThreeWayMergeState::DeletedInTheirs: return ThreeWayResolution::Skip;
    // Conflicts stay Unresolved, so nothing is written for them until a resolution is set by hand.
    case ThreeWayMergeState::Conflict:
    case ThreeWayMergeState::ConflictBothAdded: return ThreeWayResolution::Unresolved;
  }
  return ThreeWayResolution::Unresolved;
}

}  // namespace Tarnwell
