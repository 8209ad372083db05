/*
 * Maps the main window's option boxes onto ComparisonProfile's bool members through one table of
 * member pointers, which both conversion directions index by box number.
 */
#include "mainwindow/model/profile_switches.h"

namespace Tarnwell {

const std::array<ProfileSwitchMember, kProfileSwitchCount>& ProfileSwitchMembers() {
  // The table is built once. Its order is the box order, and it must list exactly
  // kProfileSwitchCount members, since missing initializers would leave null member pointers.
  static const std::array<ProfileSwitchMember, kProfileSwitchCount> members = {
      &ComparisonProfile::checkMissingFiles, &ComparisonProfile::checkFileSizes,
      &ComparisonProfile::checkModDates,     &ComparisonProfile::deepComparison,
      &ComparisonProfile::ignoreCase,        &ComparisonProfile::enableAlignment,
      &ComparisonProfile::matchByIdentity,   &ComparisonProfile::autoNormalizeEOL,
      &ComparisonProfile::filterIdentical,   &ComparisonProfile::filterOnlyInOne,
      &ComparisonProfile::showOnlyDiffs,     &ComparisonProfile::flatView,
      &ComparisonProfile::showLeftNewer,     &ComparisonProfile::showRightNewer,
      &ComparisonProfile::alwaysFolders,
  };
  return members;
}

ComparisonProfile ProfileOfSwitches(const std::array<std::optional<bool>, kProfileSwitchCount>& boxes) {
  ComparisonProfile profile;
  for (size_t i = 0; i < kProfileSwitchCount; ++i)
    if (boxes[i]) profile.*ProfileSwitchMembers()[i] = *boxes[i];
  return profile;
}

std::array<bool, kProfileSwitchCount> SwitchesOfProfile(const ComparisonProfile& profile) {
  std::array<bool, kProfileSwitchCount> values{};
  for (size_t i = 0; i < kProfileSwitchCount; ++i) values[i] = profile.*ProfileSwitchMembers()[i];
  return values;
}

}  // namespace Tarnwell
