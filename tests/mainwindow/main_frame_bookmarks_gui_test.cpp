// The main window's profile and bookmark commands on a real window: the profiles dialog's
// profile reaches the option boxes, the bookmark choice fills the input panel (a bookmarked Git
// repository compares again) and Save Bookmark stores the panel's sources.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "cli/cli_test_support.h"
#include "dialogs/labelled_control.h"
#include "dialogs/profiles_dialog.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "sources/git_location.h"
#include "sources/git_test_repository.h"
#include "viewer/add_bookmark_dialog_nway.h"
#include "viewer/bookmark_dialog_nway.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::ScriptedDialogs;
using TestKit::WriteFile;

class MainFrameBookmarksTest : public TestKit::MainFrameWindowTest {
 protected:
  // Both folders hold an identical same.txt and a differing x.txt, so a run of a against b gives
  // two rows; with only-diffs on, just x.txt is left, which the profile test relies on.
  void SetUp() override {
    WriteFile(dir / "a/same.txt", "same\n");
    WriteFile(dir / "a/x.txt", "one\n");
    WriteFile(dir / "b/same.txt", "same\n");
    WriteFile(dir / "b/x.txt", "three\n");  // sizes differ: a difference without a content check
  }

  // The profiles dialog answered by loading its first profile.
  static int LoadFirstProfile(wxDialog& dialog) {
    // The type is checked first; at(0) throws if the dialog has no list box. The return code is
    // whatever the Load handler set on the dialog, and it is handed back as the dialog's result.
    EXPECT_NE(dynamic_cast<ProfilesDialog*>(&dialog), nullptr);
    wxListBox* list = ChildrenOf<wxListBox>(&dialog).at(0);
    list->SetSelection(0);
    GuiTest::SendButton(Labelled<wxButton>(&dialog, "Load"));
    return dialog.GetReturnCode();
  }

  // Setting the selection from code raises no event in wxWidgets, so the test sets it and then
  // sends the choice event itself, the way a user's pick would reach the frame's handler.
  void Choose(int position) {
    frame->bookmarkChoice->SetSelection(position);
    GuiTest::SendChoice(frame->bookmarkChoice, position);
  }

  // Another window saves a bookmark "From elsewhere" into the file meanwhile.
  void SaveFromAnotherWindow() {
    // A second store on the same file writes to disk behind the frame, so the frame's own store in
    // memory does not hold this bookmark until it reads the file again.
    BookmarkStore other(dir / "bookmarks.json");
    NWayBookmark bookmark;
    bookmark.name = "From elsewhere";
    bookmark.sources = {SourceLocation(dir / "a"), SourceLocation(dir / "b")};
    other.Add(bookmark);
    ASSERT_TRUE(other.Save());
  }

  // Locations are collected in panel order, so the comparisons below check order as well as
  // content.
  std::vector<std::string> PanelLocations() {
    std::vector<std::string> locations;
    for (const SourceLocation& source : frame->inputPanel->GetSources()) locations.push_back(source.location);
    return locations;
  }
};

// Nothing is loaded or entered yet, and all three commands must still be available; the streamed
// id names whichever one fails.
TEST_F(MainFrameBookmarksTest, TheCommandsAreEnabledAtStart) {
  MakeFrame();
  for (int id : {kIdManageBookmarks, kIdSaveBookmark, kIdProfiles})
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(id)->IsEnabled()) << id;
  EXPECT_TRUE(frame->FindWindow(kIdManageBookmarks)->IsEnabled());
  EXPECT_TRUE(frame->bookmarkChoice->IsEnabled());
}

TEST_F(MainFrameBookmarksTest, ALoadedProfileSetsTheBoxesAndRefreshesOnlyWithRows) {
  MakeFrame();
  // Applying a captured profile and capturing again must give the same serialized text, so the
  // round trip keeps every box.
  const ComparisonProfile before = frame->CaptureProfile();
  frame->ApplyProfile(before);
  EXPECT_EQ(ProfileStore::SerializeProfile(frame->CaptureProfile()), ProfileStore::SerializeProfile(before));

  ComparisonProfile diffsOnly;
  diffsOnly.name = "Diffs only";
  diffsOnly.showOnlyDiffs = true;
  diffsOnly.checkModDates = false;
  diffsOnly.enableAlignment = false;
  // The profile goes into the frame's own store, so the profiles dialog opened below lists it at
  // position 0, where LoadFirstProfile picks.
  ASSERT_TRUE(frame->profileStore.SaveProfile(diffsOnly));

  ScriptedDialogs dialogs;
  // Cancelling the dialog must leave the boxes as they were.
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CANCEL; });
  GuiTest::SendMenu(frame, kIdProfiles);
  EXPECT_FALSE(frame->showOnlyDiffs->GetValue());

  dialogs.ExpectDialog(LoadFirstProfile).ExpectMessage(wxID_OK, "Profile", "Profile \"Diffs only\" loaded.");
  GuiTest::SendMenu(frame, kIdProfiles);
  EXPECT_TRUE(frame->showOnlyDiffs->GetValue());
  EXPECT_FALSE(frame->checkModDates->GetValue());
  EXPECT_TRUE(frame->shownResults.empty());  // no rows: nothing else changes

  // Only-diffs is turned off so the run shows both rows. Loading the profile again turns it on,
  // and the view drops same.txt from 2 rows to 1. started stays at the one run from RunToEnd.
  frame->showOnlyDiffs->SetValue(false);
  RunToEnd({dir / "a", dir / "b"});
  ASSERT_EQ(frame->shownResults.size(), 2u);
  dialogs.ExpectDialog(LoadFirstProfile).ExpectMessage(wxID_OK, "Profile", "Profile \"Diffs only\" loaded.");
  GuiTest::SendMenu(frame, kIdProfiles);
  ASSERT_EQ(frame->shownResults.size(), 1u);  // the view was refreshed with the new boxes
  EXPECT_EQ(frame->shownResults[0].relativePath, "x.txt");
  EXPECT_EQ(started, 1);  // and no run started
}

TEST_F(MainFrameBookmarksTest, ABookmarkedGitRepositoryComparesAgainAfterTheChoice) {
  TestKit::GitTestRepository repository;
  TestKit::MakeSampleHistory(repository);
  {
    // The store is written and destroyed in its own scope before MakeFrame, so the frame reads a
    // complete file when it is built.
    BookmarkStore store(dir / "bookmarks.json");
    NWayBookmark folders;
    folders.name = "Folders";
    folders.sources = {SourceLocation(dir / "a"), SourceLocation(dir / "b")};
    NWayBookmark git;
    git.name = "Releases";
    git.sources = {MakeGitLocation(repository.GitDir(), "v1", GIT_REF_TAG),
                   MakeGitLocation(repository.GitDir(), "main", GIT_REF_BRANCH)};
    store.Add(folders);
    store.Add(git);
    ASSERT_TRUE(store.Save());
  }
  MakeFrame();
  // Three entries: "(None)" at position 0, then the two bookmarks in the order they were added.
  ASSERT_EQ(frame->bookmarkChoice->GetCount(), 3u);
  EXPECT_EQ(frame->bookmarkChoice->GetString(2), wxS("Releases"));
  // The panel is preset to b, a so that choosing "(None)" must leave that order, and choosing
  // "Folders" must replace it with a, b.
  SetSources({dir / "b", dir / "a"});

  Choose(0);  // "(None)"
  EXPECT_EQ(PanelLocations(), (std::vector<std::string>{dir / "b", dir / "a"}));
  Choose(1);
  EXPECT_EQ(PanelLocations(), (std::vector<std::string>{dir / "a", dir / "b"}));
  EXPECT_EQ(started, 0);

  // The Git bookmark fills the panel with repository sources carrying their refs. The run starts
  // only when Compare is pressed.
  Choose(2);
  std::vector<SourceLocation> sources = frame->inputPanel->GetSources();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].type, GIT_REPO);
  EXPECT_EQ(sources[0].gitRepoPath, repository.GitDir());
  EXPECT_EQ(sources[0].gitRef, "v1");
  EXPECT_EQ(sources[1].gitRef, "main");
  GuiTest::SendButton(frame->compareButton);
  WaitForIdle();
  EXPECT_EQ(started, 1);
  // The helper returns end() for a missing path, so each lookup is asserted before it is
  // dereferenced.
  auto row = [&](const std::string& path) {
    return std::find_if(frame->allResults.begin(), frame->allResults.end(),
                        [&](const ComparisonResult& result) { return result.relativePath == path; });
  };
  ASSERT_NE(row("README.md"), frame->allResults.end());
  EXPECT_TRUE(row("README.md")->contentDifferent);  // changed on main since v1
  ASSERT_NE(row("new.txt"), frame->allResults.end());
  // The instances follow the source order: new.txt is missing at v1 (source 0) and present on main
  // (source 1).
  EXPECT_FALSE(row("new.txt")->instances.at(0).exists);
  EXPECT_TRUE(row("new.txt")->instances.at(1).exists);
}

TEST_F(MainFrameBookmarksTest, SaveBookmarkStoresThePanelsSourcesAndTellsTheSession) {
  MakeFrame();
  // The fake session is marked connected so that saving a bookmark sends a message to it.
  auto session = std::make_shared<TestKit::FakeCollabSession>();
  session->connected = true;
  frame->collabSession = session;
  // With one source the command stops at the warning: no editor opens and nothing is stored.
  SetSources({dir / "a"});
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "No Sources", "Please add at least 2 sources before saving as bookmark");
  GuiTest::SendMenu(frame, kIdSaveBookmark);  // and no editor

  SetSources({dir / "a", dir / "b"});
  // Cancelling the editor stores nothing.
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CANCEL; });
  GuiTest::SendMenu(frame, kIdSaveBookmark);
  EXPECT_EQ(frame->bookmarkStore.Count(), 0u);

  // The editor opens with the default name and both sources. The name is set to one with quotes,
  // so the session message and the file must both escape it.
  dialogs.ExpectDialog([&](wxDialog& editor) {
    EXPECT_NE(dynamic_cast<AddBookmarkDialogNWay*>(&editor), nullptr);
    wxTextCtrl* name = ChildrenOf<wxTextCtrl>(&editor).at(0);
    EXPECT_EQ(name->GetValue(), wxS("My Comparison"));
    EXPECT_EQ(ChildrenOf<wxListBox>(&editor).at(0)->GetCount(), 2u);
    name->SetValue(wxS("Say \"when\""));
    return wxID_OK;
  });
  dialogs.ExpectMessage(wxID_OK, "Success", "Bookmark saved successfully!");
  GuiTest::SendMenu(frame, kIdSaveBookmark);
  EXPECT_EQ(session->sent,
            (std::vector<std::string>{R"({"type":"BOOKMARK_CHANGED","action":"add","filename":"Say \"when\""})"}));
  // "(None)" plus the new bookmark.
  EXPECT_EQ(frame->bookmarkChoice->GetCount(), 2u);
  // A fresh store reads the file, so the check is on what reached the disk, not on the frame's
  // memory.
  BookmarkStore reread(dir / "bookmarks.json");
  ASSERT_TRUE(reread.Load());
  ASSERT_EQ(reread.Count(), 1u);
  EXPECT_EQ(reread.Get(0).name, "Say \"when\"");
  ASSERT_EQ(reread.Get(0).sources.size(), 2u);
  EXPECT_EQ(reread.Get(0).sources[1].location, dir / "b");
}

// The frame's store is empty in memory. Saving must first merge what another window wrote, putting
// that bookmark first and the new one after it.
TEST_F(MainFrameBookmarksTest, SaveBookmarkKeepsWhatAnotherWindowSavedAndAnUnreadableFile) {
  MakeFrame();
  SaveFromAnotherWindow();
  SetSources({dir / "a", dir / "b"});
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });
  dialogs.ExpectMessage(wxID_OK, "Success", "Bookmark saved successfully!");
  GuiTest::SendMenu(frame, kIdSaveBookmark);
  BookmarkStore reread(dir / "bookmarks.json");
  ASSERT_TRUE(reread.Load());
  ASSERT_EQ(reread.Count(), 2u);
  EXPECT_EQ(reread.Get(0).name, "From elsewhere");
  EXPECT_EQ(reread.Get(1).name, "My Comparison");
  EXPECT_EQ(frame->bookmarkChoice->GetCount(), 3u);

  // A file the store refuses to load: the save must stop with a message, leave the file byte for
  // byte as it was, and keep the two bookmarks in memory.
  const std::string damaged = "{\"version\": 3, \"bookmarks\": []}";  // a later version's file
  WriteFile(dir / "bookmarks.json", damaged);
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });
  dialogs.ExpectMessage(wxID_OK, "Load Failed");
  GuiTest::SendMenu(frame, kIdSaveBookmark);
  EXPECT_NE(dialogs.SeenDialogs().back().message.find("was not saved"), std::string::npos);
  EXPECT_EQ(TestKit::ReadFile(dir / "bookmarks.json"), damaged);
  EXPECT_EQ(frame->bookmarkStore.Count(), 2u);
}

TEST_F(MainFrameBookmarksTest, AFailedWriteIsNeverReportedAsSaved) {
  // A plain file takes the name of the folder the store needs, so writing
  // blocked/nway_bookmarks.json fails.
  WriteFile(dir / "blocked", "a file where the folder should be");
  MakeFrame();
  frame->bookmarkStore = BookmarkStore(dir / "blocked/nway_bookmarks.json");
  SetSources({dir / "a", dir / "b"});
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });
  dialogs.ExpectMessage(wxID_OK, "Save Failed");
  GuiTest::SendMenu(frame, kIdSaveBookmark);
  // Exactly two dialogs, the editor and then the failure message. The message must name the path,
  // and it must not claim success.
  ASSERT_EQ(dialogs.SeenDialogs().size(), 2u);
  EXPECT_NE(dialogs.SeenDialogs()[1].message.find(dir / "blocked/nway_bookmarks.json"), std::string::npos);
  EXPECT_EQ(frame->bookmarkChoice->GetCount(), 2u);  // still in memory and in the choice
}

// Opening the manager rereads the file even when it is cancelled, so the bookmark saved elsewhere
// appears in the list and in the choice.
TEST_F(MainFrameBookmarksTest, TheManagerReloadsTheFileAndTheChoiceFollowsIt) {
  MakeFrame();
  SaveFromAnotherWindow();
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& manager) {
    EXPECT_NE(dynamic_cast<BookmarkDialogNWay*>(&manager), nullptr);
    wxListBox* list = ChildrenOf<wxListBox>(&manager).at(0);
    EXPECT_EQ(list->GetString(0), wxS("From elsewhere (2 sources)"));
    return wxID_CANCEL;
  });
  GuiTest::SendButton(frame->FindWindow(kIdManageBookmarks));
  ASSERT_EQ(frame->bookmarkChoice->GetCount(), 2u);
  EXPECT_EQ(frame->bookmarkChoice->GetString(1), wxS("From elsewhere"));

  // With an unreadable file, the failure message comes first, then the manager opens on the one
  // bookmark already in memory. SeenDialogs()[1] is that message, because [0] was the first
  // manager.
  WriteFile(dir / "bookmarks.json", "{ not a bookmarks file");
  dialogs.ExpectMessage(wxID_OK, "Load Failed");
  dialogs.ExpectDialog([](wxDialog& manager) {  // on what is in memory
    EXPECT_EQ(ChildrenOf<wxListBox>(&manager).at(0)->GetCount(), 1u);
    return wxID_OK;
  });
  GuiTest::SendMenu(frame, kIdManageBookmarks);
  EXPECT_NE(dialogs.SeenDialogs()[1].message.find(dir / "bookmarks.json"), std::string::npos);
  EXPECT_EQ(frame->bookmarkChoice->GetCount(), 2u);
}

}  // namespace
}  // namespace Tarnwell
