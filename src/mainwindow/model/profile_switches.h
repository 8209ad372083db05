#pragma once
#include <array>
#include <cstddef>
#include <optional>

#include "engine/comparison_profile.h"

namespace Tarnwell {

// How the main window's fifteen option boxes map onto a ComparisonProfile: box i stands for
// ProfileSwitchMembers()[i], in the order checkMissingFiles, checkFileSizes, checkModDates,
// deepComparison, ignoreCase, enableAlignment, matchByIdentity, autoNormalizeEOL,
// filterIdentical, filterOnlyInOne, showOnlyDiffs, flatView, showLeftNewer, showRightNewer,
// alwaysFolders.
inline constexpr size_t kProfileSwitchCount = 15;
using ProfileSwitchMember = bool ComparisonProfile::*;
const std::array<ProfileSwitchMember, kProfileSwitchCount>& ProfileSwitchMembers();

// A profile with an empty name of the boxes' values; a box that is absent (nothing) leaves the
// profile's default for its switch.
ComparisonProfile ProfileOfSwitches(const std::array<std::optional<bool>, kProfileSwitchCount>& boxes);

// The value profile gives each box, in box order; its name is not used.
std::array<bool, kProfileSwitchCount> SwitchesOfProfile(const ComparisonProfile& profile);

}  // namespace Tarnwell
