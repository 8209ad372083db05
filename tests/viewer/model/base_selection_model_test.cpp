/*
 * Checks the helpers behind a base-source chooser. They build list item text from labels and
 * paths, make a base choice from a mode button and a list selection, and decide whether the list
 * is enabled.
 */
#include "viewer/model/base_selection_model.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(BaseSourceListItems, ShowsAPathBeneathItsLabelWhenThereIsOne) {
  EXPECT_EQ(BaseSourceListItems({"Left", "Right", "Third"}, {"/a/x.txt", ""}),
            (std::vector<std::string>{"[1] Left\n    /a/x.txt", "[2] Right", "[3] Third"}));
  // Paths beyond the last label are dropped. With no labels the list is empty, whatever paths are
  // given.
  EXPECT_EQ(BaseSourceListItems({"Only"}, {"/a", "/extra"}), (std::vector<std::string>{"[1] Only\n    /a"}));
  EXPECT_TRUE(BaseSourceListItems({}, {"/a"}).empty());
}

TEST(ChosenBase, GivesTheListIndexOnlyForAnExplicitBase) {
  const struct {
    BaseModeButton button;
    int selected;
    BaseChoice choice;
  } cases[] = {
      {BaseModeButton::FirstSource, 2, {BaseMode::FirstSource, 0}},
      {BaseModeButton::ExplicitBase, 2, {BaseMode::ExplicitBase, 2}},
      {BaseModeButton::ExplicitBase, -1, {BaseMode::ExplicitBase, 0}},
      {BaseModeButton::NoBase, 1, {BaseMode::NoBase, 0}},
  };
  // In these cases only the explicit mode keeps the selection, and its -1 selection becomes index
  // 0.
  for (const auto& c : cases) EXPECT_EQ(ChosenBase(c.button, c.selected), c.choice) << c.selected;
  EXPECT_TRUE(BaseSourceListEnabled(BaseModeButton::ExplicitBase));
  EXPECT_FALSE(BaseSourceListEnabled(BaseModeButton::NoBase));
}

}  // namespace
}  // namespace Tarnwell
