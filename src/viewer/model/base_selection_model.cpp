/*
 * Supplies the labels and descriptions of the base selection dialog's three mode buttons and its
 * numbered source list items, and turns the chosen button and list selection into the BaseChoice
 * that OK yields. Each switch has no default case and lets NoBase break to the return after it, so
 * a value outside the enum also gets the NoBase text or choice.
 */
#include "viewer/model/base_selection_model.h"

namespace Tarnwell {

std::string BaseModeLabel(BaseModeButton button) {
  switch (button) {
    case BaseModeButton::FirstSource: return "First Source (Recommended)";
    case BaseModeButton::ExplicitBase: return "Explicit Base (Select below)";
    case BaseModeButton::NoBase: break;
  }
  return "No Base - Majority Voting";
}

std::string BaseModeDescription(BaseModeButton button) {
  switch (button) {
    case BaseModeButton::FirstSource:
      return "The first source will be used as the base reference. All other sources will be compared against it "
             "to detect changes. This is the recommended mode for most merges.";
    case BaseModeButton::ExplicitBase:
      return "You select which source to use as the base reference. All other sources will be compared against "
             "your chosen base. Select the base source from the list below.";
    case BaseModeButton::NoBase: break;
  }
  return "No base reference is used. All sources are treated equally. Conflicts are resolved using majority "
         "voting - the version that appears in the most sources wins. Use this when there is no clear canonical "
         "version.";
}

std::vector<std::string> BaseSourceListItems(const std::vector<std::string>& labels,
                                             const std::vector<std::string>& paths) {
  std::vector<std::string> items;
  for (size_t i = 0; i < labels.size(); ++i) {
    std::string item = "[";
    // Numbering is 1-based, so the third label reads "[3] <label>".
    item += std::to_string(i + 1);
    item += "] ";
    item += labels[i];
    // paths may be shorter than labels. A missing or empty path leaves the item on one line.
    if (i < paths.size() && !paths[i].empty()) {
      item += "\n    ";
      item += paths[i];
    }
    items.push_back(std::move(item));
  }
  return items;
}

BaseChoice ChosenBase(BaseModeButton button, int selectedItem) {
  switch (button) {
    case BaseModeButton::FirstSource: return {BaseMode::FirstSource, 0};
    case BaseModeButton::ExplicitBase:
      // With no selection (-1), source 0 is chosen. That is the same index First Source gives, but
      // the mode stays ExplicitBase.
      return {BaseMode::ExplicitBase, selectedItem < 0 ? 0 : static_cast<uint64_t>(selectedItem)};
    case BaseModeButton::NoBase: break;
  }
  return {BaseMode::NoBase, 0};
}

}  // namespace Tarnwell
