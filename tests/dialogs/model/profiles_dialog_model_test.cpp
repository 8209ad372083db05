/*
 * Checks the profile dialog's messages, the name suggested when saving, and which edits count as a
 * rename.
 */
#include "dialogs/model/profiles_dialog_model.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(ProfilesDialogModelTest, TextsAndTheRulesOfSaveAndRename) {
  EXPECT_EQ(ProfileLoadedMessage("Fast scan"), "Profile \"Fast scan\" loaded.");
  EXPECT_EQ(DeleteProfileQuestion("Fast scan"), "Delete profile \"Fast scan\"?");

  ComparisonProfile current;
  // A profile with no name suggests "My Profile".
  EXPECT_EQ(SuggestedProfileName(current), "My Profile");
  current.name = "Nightly";
  EXPECT_EQ(SuggestedProfileName(current), "Nightly");

  const struct {
    const char* oldName;
    const char* newName;
    bool rename;
  } cases[] = {{"Fast", "Faster", true}, {"Fast", "Fast", false}, {"Fast", "", false},
               {"Fast", "fast", true},   {"Fast", "Fast ", true}};
  for (const auto& c : cases)
    EXPECT_EQ(IsRealRename(c.oldName, c.newName), c.rename) << c.oldName << " -> " << c.newName;
}

}  // namespace
}  // namespace Tarnwell
