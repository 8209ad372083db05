// The profiles window over a real profile store in the test's own folder: what each action
// leaves in the store's folder, the texts it shows and what it hands back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "dialogs/labelled_control.h"
#include "dialogs/profiles_dialog.h"
#include "engine/profile_store.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::ScriptedDialogs;

// Looks up the dialog's list and buttons once, by type and by label. The pointers belong to the
// dialog, so a view must not outlive it.
struct ProfilesView {
  explicit ProfilesView(wxDialog& dialog)
      : list(ChildrenOf<wxListBox>(&dialog).at(0)),
        load(Labelled<wxButton>(&dialog, "Load")),
        save(Labelled<wxButton>(&dialog, "Save Current As...")),
        rename(Labelled<wxButton>(&dialog, "Rename...")),
        remove(Labelled<wxButton>(&dialog, "Delete")),
        close(Labelled<wxButton>(&dialog, "Close")) {}

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Reads every row in list order, converting each one with FromWx.
    for (unsigned row = 0; row < list->GetCount(); ++row) names.push_back(FromWx(list->GetString(row)));
    return names;
  }
  std::string Selected() const {
    // Gives "" when nothing is selected (wxNOT_FOUND), so the result can be compared directly with
    // a profile name.
    return list->GetSelection() == wxNOT_FOUND ? "" : FromWx(list->GetString(list->GetSelection()));
  }
  // Selects row as a click does (the list reports the change).
  void Select(int row) const {
    // SetSelection alone reports nothing. The wxEVT_LISTBOX event is therefore built and processed
    // by hand, so the dialog's handler runs and updates the buttons.
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->GetEventHandler()->ProcessEvent(event);
  }
  void DoubleClick() const {
    wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
    event.SetEventObject(list);
    // Sends the current selection, which is wxNOT_FOUND when no row is selected.
    event.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(event);
  }
  // Load, Rename... and Delete, which follow the selection.
  bool SelectionButtonsEnabled() const {
    // Checks that the three selection buttons share one state and that Save and Close stay
    // enabled. The function returns that shared state.
    EXPECT_EQ(load->IsEnabled(), rename->IsEnabled());
    EXPECT_EQ(load->IsEnabled(), remove->IsEnabled());
    EXPECT_TRUE(save->IsEnabled());
    EXPECT_TRUE(close->IsEnabled());
    return load->IsEnabled();
  }

  wxListBox* list;
  wxButton* load;
  wxButton* save;
  wxButton* rename;
  wxButton* remove;
  wxButton* close;
};

class ProfilesDialogTest : public ::testing::Test {
 protected:
  // What ls shows of the store's folder, one name a line.
  std::string Ls() const { return TestKit::RunShell("ls -1 " + TestKit::ShellQuote(folder)).out; }

  // Member order matters here: dir is created first, folder is derived from it, and store is built
  // over folder. The folder itself is not created here.
  TestKit::ScopedTempDir dir;
  std::string folder = dir / "profiles";
  ProfileStore store{folder};
};

// The main window passes switches like these. After a Load, the dialog hands them back carrying
// the loaded profile's name.
ComparisonProfile CurrentSwitches() {
  ComparisonProfile current;  // unnamed, as the main window passes them
  current.deepComparison = true;
  current.checkModDates = false;
  current.alwaysFolders = true;
  return current;
}

TEST_F(ProfilesDialogTest, SavesRenamesDeletesAndLoadsThroughTheStore) {
  ProfilesDialog dialog(nullptr, &store, CurrentSwitches());
  ProfilesView view(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Profiles");
  EXPECT_NO_THROW(Labelled<wxStaticText>(&dialog, "Saved profiles:"));
  EXPECT_TRUE(view.Names().empty());  // no folder yet
  EXPECT_FALSE(view.SelectionButtonsEnabled());
  dialog.Show();
  GuiTest::Pump();

  {
    ScriptedDialogs prompts;
    prompts.ExpectTextEntry("Fast scan");
    GuiTest::SendButton(view.save);
    // Save asks for the name in exactly one text entry, prefilled with "My Profile".
    ASSERT_EQ(prompts.SeenDialogs().size(), 1u);
    EXPECT_EQ(prompts.SeenDialogs()[0].title, "Save Current Settings As Profile");
    EXPECT_EQ(prompts.SeenDialogs()[0].value, "My Profile");
  }
  EXPECT_EQ(Ls(), "Fast scan.json\n");
  EXPECT_EQ(view.Names(), std::vector<std::string>{"Fast scan"});
  EXPECT_EQ(view.Selected(), "Fast scan");
  EXPECT_TRUE(view.SelectionButtonsEnabled());

  {
    ScriptedDialogs prompts;
    prompts.ExpectTextEntry("a/b");  // a name the file name cannot hold as it is
    // An empty name with OK and a cancelled entry both write nothing, so "a/b" is the only save
    // that adds a file (a_b.json).
    prompts.ExpectTextEntry("", wxID_OK);
    prompts.ExpectTextEntry("Ignored", wxID_CANCEL);
    GuiTest::SendButton(view.save);
    GuiTest::SendButton(view.save);
    GuiTest::SendButton(view.save);
  }
  EXPECT_EQ(Ls(), "Fast scan.json\na_b.json\n");
  EXPECT_EQ(view.Selected(), "a_b");

  // Selects "Fast scan" so the renames below apply to it.
  view.Select(0);
  {
    ScriptedDialogs prompts;
    prompts.ExpectTextEntry("Fast scan");  // unchanged
    prompts.ExpectTextEntry("");
    prompts.ExpectTextEntry("Quick", wxID_CANCEL);
    prompts.ExpectTextEntry("Quick");
    // Four presses: the same name, an empty name, a cancelled entry, then "Quick". Only the last
    // one renames the file.
    for (int i = 0; i < 4; ++i) GuiTest::SendButton(view.rename);
    EXPECT_EQ(prompts.SeenDialogs().at(0).title, "Rename Profile");
    EXPECT_EQ(prompts.SeenDialogs().at(0).value, "Fast scan");
  }
  EXPECT_EQ(Ls(), "Quick.json\na_b.json\n");
  EXPECT_EQ(view.Names(), (std::vector<std::string>{"Quick", "a_b"}));
  EXPECT_FALSE(view.SelectionButtonsEnabled());  // the refreshed list has no selection

  // "a/b" names the same file as "a_b": the rename keeps it.
  view.Select(1);
  {
    ScriptedDialogs prompts;
    prompts.ExpectTextEntry("a/b");
    GuiTest::SendButton(view.rename);
  }
  EXPECT_EQ(Ls(), "Quick.json\na_b.json\n");
  ComparisonProfile kept;
  // The file stem is still "a_b", but the name stored inside the file is now "a/b".
  ASSERT_TRUE(store.LoadProfile("a_b", kept));
  EXPECT_EQ(kept.name, "a/b");

  view.Select(1);
  {
    ScriptedDialogs boxes;
    // Answering No leaves the file in place.
    boxes.ExpectMessage(wxID_NO, "Confirm Delete", "Delete profile \"a_b\"?");
    GuiTest::SendButton(view.remove);
  }
  EXPECT_EQ(Ls(), "Quick.json\na_b.json\n");
  {
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_YES, "Confirm Delete", "Delete profile \"a_b\"?");
    GuiTest::SendButton(view.remove);
  }
  EXPECT_EQ(Ls(), "Quick.json\n");
  EXPECT_EQ(view.Names(), std::vector<std::string>{"Quick"});

  view.Select(0);
  {
    ScriptedDialogs boxes;
    // Load confirms in a message box, then ends the dialog with wxID_OK.
    boxes.ExpectMessage(wxID_OK, "Profile", "Profile \"Quick\" loaded.");
    GuiTest::SendButton(view.load);
  }
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_TRUE(dialog.profileLoaded);
  ComparisonProfile expected = CurrentSwitches();
  expected.name = "Quick";
  // Compares the serialized forms, so every field must match, not just the name.
  EXPECT_EQ(ProfileStore::SerializeProfile(dialog.loadedProfile), ProfileStore::SerializeProfile(expected));
}

TEST_F(ProfilesDialogTest, FailuresSaySoAndKeepTheDialogOpen) {
  // A folder where a profile file should be: it is listed, but neither loads nor takes a save.
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  // Locked.json is a directory: it is listed as a profile, but reading or writing it as a file
  // fails.
  ASSERT_EQ(::mkdir((folder + "/Locked.json").c_str(), 0700), 0);
  ComparisonProfile fine;
  fine.name = "Fine";
  ASSERT_TRUE(store.SaveProfile(fine));

  ProfilesDialog dialog(nullptr, &store, CurrentSwitches());
  ProfilesView view(dialog);
  dialog.Show();
  GuiTest::Pump();
  // Profiles are listed by file name without ".json", in sorted order.
  EXPECT_EQ(view.Names(), (std::vector<std::string>{"Fine", "Locked"}));
  EXPECT_FALSE(view.SelectionButtonsEnabled());
  view.DoubleClick();  // nothing selected: nothing happens

  view.Select(1);
  {
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_OK, "Error", "Failed to load profile.");
    view.DoubleClick();
  }
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_FALSE(dialog.profileLoaded);
  {
    ScriptedDialogs boxes;
    boxes.ExpectTextEntry("Locked");
    // Saving as "Locked" targets the directory, so the save fails and an error box is shown.
    boxes.ExpectMessage(wxID_OK, "Error", "Failed to save profile.");
    GuiTest::SendButton(view.save);
  }
  view.Select(0);
  {
    ScriptedDialogs boxes;
    boxes.ExpectTextEntry("Locked");
    // Renaming "Fine" to "Locked" fails for the same reason, and Fine.json stays as it was.
    boxes.ExpectMessage(wxID_OK, "Error", "Failed to rename profile.");
    GuiTest::SendButton(view.rename);
  }
  EXPECT_EQ(Ls(), "Fine.json\nLocked.json\n");
  EXPECT_EQ(view.Names(), (std::vector<std::string>{"Fine", "Locked"}));

  GuiTest::SaveScreenshot(&dialog, "profiles_dialog");
  EXPECT_EQ(view.close->GetId(), wxID_CANCEL);  // the dialog's standard cancel: ShowModal gives 5101
  GuiTest::SendButton(view.close);
  EXPECT_FALSE(dialog.IsShown());
  // Closing leaves no loaded profile and an empty name.
  EXPECT_FALSE(dialog.profileLoaded);
  EXPECT_EQ(dialog.loadedProfile.name, "");
}

}  // namespace
}  // namespace Tarnwell
