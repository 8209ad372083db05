#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/merge_options.h"

namespace Tarnwell {

// The base selection dialog without its window: its texts, its source list and the choice
// that OK yields.

inline constexpr char kBaseSelectionTitle[] = "Select Base for N-Way Merge";
inline constexpr char kBaseSelectionIntro[] = "The base file is used as a reference to detect changes in each source.";

// The mode radio buttons, in the order they are shown.
enum class BaseModeButton { FirstSource, ExplicitBase, NoBase };

// The button's label and the long description shown while it is on.
std::string BaseModeLabel(BaseModeButton button);
std::string BaseModeDescription(BaseModeButton button);

// One list item per label: "[<i + 1>] <label>", then a line feed, four blanks and the path
// when a non-empty path with that index exists. Extra paths are not listed.
std::vector<std::string> BaseSourceListItems(const std::vector<std::string>& labels,
                                             const std::vector<std::string>& paths);

// The source list can be used only for an explicit base.
inline bool BaseSourceListEnabled(BaseModeButton button) { return button == BaseModeButton::ExplicitBase; }

struct BaseChoice {
  BaseMode mode = BaseMode::FirstSource;
  uint64_t index = 0;
  bool operator==(const BaseChoice&) const = default;
};

// What OK yields with button on and selectedItem chosen in the list (negative: none): the
// selected source for an explicit base (0 without a selection), index 0 otherwise.
BaseChoice ChosenBase(BaseModeButton button, int selectedItem);

}  // namespace Tarnwell
