// The N-way bookmark manager and editor on real windows, editing a store over a bookmarks file
// in a temp folder.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "dialogs/ftp_connection_picker.h"
#include "dialogs/labelled_control.h"
#include "engine/bookmark_store.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "support/log_capture.h"
#include "support/test_support.h"
#include "viewer/add_bookmark_dialog_nway.h"
#include "viewer/add_source_dialog.h"
#include "viewer/bookmark_dialog_nway.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;

// A list box's lines, and a click on one of them.
std::vector<std::string> Lines(wxListBox* list) {
  // Reads every row as UTF-8 so comparisons with non-ASCII names work.
  std::vector<std::string> lines;
  for (unsigned i = 0; i < list->GetCount(); ++i) lines.push_back(FromWx(list->GetString(i)));
  return lines;
}
// SetSelection raises no event, so the list event is sent by hand. The manager's handler is what
// enables Edit and Remove.
void Select(wxListBox* list, int row) {
  list->SetSelection(row);
  wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
  event.SetEventObject(list);
  event.SetInt(row);
  list->GetEventHandler()->ProcessEvent(event);
}
// The event carries the current selection, so Select must run first.
void DoubleClick(wxListBox* list) {
  wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
  event.SetEventObject(list);
  event.SetInt(list->GetSelection());
  list->GetEventHandler()->ProcessEvent(event);
}

// Each folder string becomes a source, and the editor lists these as local paths.
NWayBookmark Bookmark(const std::string& name, const std::vector<std::string>& folders) {
  NWayBookmark bookmark;
  bookmark.name = name;
  for (const std::string& folder : folders) bookmark.sources.emplace_back(folder);
  return bookmark;
}

// Loads a separate store from the file, so a check passes only when the dialog really wrote to
// disk.
std::vector<std::string> NamesInFile(const std::string& path) {
  BookmarkStore store(path);
  EXPECT_TRUE(store.Load());
  std::vector<std::string> names;
  for (size_t i = 0; i < store.Count(); ++i) names.push_back(store.Get(i).name);
  return names;
}

class BookmarkDialogsTest : public ::testing::Test {
 protected:
  // Three bookmarks are saved so the file exists. The second carries a filter, which the editor
  // shows nowhere and must keep.
  void SetUp() override {
    store.Add(Bookmark("Nightly", {"/srv/a", "/srv/b"}));
    NWayBookmark filtered = Bookmark("Release", {"/rel/1", "/rel/2", "/rel/3"});
    filtered.filters.push_back(FilterRule{"*.o", false, true});
    store.Add(filtered);
    store.Add(Bookmark("Docs", {"/usr/share/doc"}));
    ASSERT_TRUE(store.Save());
  }

  // The manager, shown without a modal loop, and its controls.
  struct Manager {
    // Buttons are found by their labels, mnemonic included, and the list is the first list box.
    explicit Manager(BookmarkStore& store)
        : dialog(new BookmarkDialogNWay(nullptr, store, PickFtpConnection)),
          list(ChildrenOf<wxListBox>(dialog).at(0)),
          add(Labelled<wxButton>(dialog, "&Add")),
          edit(Labelled<wxButton>(dialog, "&Edit")),
          remove(Labelled<wxButton>(dialog, "&Remove")),
          close(Labelled<wxButton>(dialog, "&Close")) {
      dialog->Show();
      GuiTest::Pump();
    }
    ~Manager() { dialog->Destroy(); }
    BookmarkDialogNWay* dialog;
    wxListBox* list;
    wxButton *add, *edit, *remove, *close;
  };

  TestKit::ScopedTempDir dir;
  // Declared after dir, so the temp folder exists before the store path is built from it.
  BookmarkStore store{dir / "nway_bookmarks.json"};
};

TEST_F(BookmarkDialogsTest, EditingTheFirstOfThreeMovesItToTheEndAndSavesAtOnce) {
  Manager manager(store);
  EXPECT_EQ(manager.dialog->GetTitle(), wxS("Manage N-Way Bookmarks"));
  EXPECT_EQ(Lines(manager.list),
            (std::vector<std::string>{"Nightly (2 sources)", "Release (3 sources)", "Docs (1 sources)"}));
  EXPECT_FALSE(manager.edit->IsEnabled());
  EXPECT_FALSE(manager.remove->IsEnabled());
  // Close has the OK id, so it ends the dialog like an OK button.
  EXPECT_EQ(manager.close->GetId(), wxID_OK);
  GuiTest::SaveScreenshot(manager.dialog, "bookmark_manager");

  Select(manager.list, 0);
  EXPECT_TRUE(manager.edit->IsEnabled());
  EXPECT_TRUE(manager.remove->IsEnabled());
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& editor) {
    EXPECT_EQ(editor.GetTitle(), wxS("Add/Edit N-Way Bookmark"));
    wxTextCtrl* name = ChildrenOf<wxTextCtrl>(&editor).at(0);
    EXPECT_EQ(name->GetValue(), wxS("Nightly"));
    EXPECT_EQ(Lines(ChildrenOf<wxListBox>(&editor).at(0)),
              (std::vector<std::string>{"[Local] /srv/a", "[Local] /srv/b"}));
    // The non-ASCII mark checks that the name survives saving and reloading as UTF-8.
    name->SetValue(wxS("Nightly ✓"));
    return wxID_OK;
  });
  SendButton(manager.edit);
  // The edited bookmark moves from the top to the end of the list.
  EXPECT_EQ(Lines(manager.list),
            (std::vector<std::string>{"Release (3 sources)", "Docs (1 sources)", "Nightly ✓ (2 sources)"}));
  // The selection is cleared after the edit, so Edit is disabled again.
  EXPECT_FALSE(manager.edit->IsEnabled());
  EXPECT_EQ(NamesInFile(store.FilePath()), (std::vector<std::string>{"Release", "Docs", "Nightly ✓"}));

  Select(manager.list, 0);  // a double click edits too; the edited bookmark keeps its filters
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });
  DoubleClick(manager.list);
  // Release moved to index 2 after the double-click edit, with its filter intact.
  EXPECT_EQ(store.Get(2).name, "Release");
  ASSERT_EQ(store.Get(2).filters.size(), 1u);
  EXPECT_EQ(store.Get(2).filters[0].pattern, "*.o");

  Select(manager.list, 0);  // Cancel changes nothing
  dialogs.ExpectDialog([](wxDialog& editor) {
    ChildrenOf<wxTextCtrl>(&editor).at(0)->SetValue(wxS("Gone"));
    return wxID_CANCEL;
  });
  SendButton(manager.edit);
  // Docs is still first, so the cancelled edit neither renamed nor moved anything.
  EXPECT_EQ(store.Get(0).name, "Docs");
}

TEST_F(BookmarkDialogsTest, DeleteAsksAndAddBuildsABookmarkFromSources) {
  Manager manager(store);
  ScriptedDialogs dialogs;
  Select(manager.list, 1);
  // Answering No keeps the bookmark; Yes then removes it and saves at once.
  dialogs.ExpectMessage(wxID_NO, "Confirm Delete", "Delete bookmark 'Release'?");
  SendButton(manager.remove);
  EXPECT_EQ(store.Count(), 3u);
  dialogs.ExpectMessage(wxID_YES, "Confirm Delete", "Delete bookmark 'Release'?");
  SendButton(manager.remove);
  EXPECT_EQ(NamesInFile(store.FilePath()), (std::vector<std::string>{"Nightly", "Docs"}));

  // The editor's callback queues the answers for the source dialogs before pressing Add Source, so
  // those dialogs open while the editor is running.
  dialogs.ExpectDialog([&](wxDialog& editor) {
    EXPECT_EQ(ChildrenOf<wxTextCtrl>(&editor).at(0)->GetValue(), wxString());
    wxListBox* sources = ChildrenOf<wxListBox>(&editor).at(0);
    EXPECT_EQ(sources->GetCount(), 0u);
    ChildrenOf<wxTextCtrl>(&editor).at(0)->SetValue(wxS("Fresh"));
    dialogs.ExpectDialog([](wxDialog& source) {  // a local folder, named by its path
      EXPECT_NE(dynamic_cast<AddSourceDialog*>(&source), nullptr);
      // Only a location is given, so the line shows the path.
      ChildrenOf<wxTextCtrl>(&source).at(0)->SetValue(wxS("/srv/one"));
      return wxID_OK;
    });
    SendButton(Labelled<wxButton>(&editor, "Add Source"));
    dialogs.ExpectDialog([](wxDialog& source) {
      wxChoice* type = ChildrenOf<wxChoice>(&source).at(0);
      // Index 6 is the web kind, and the line shows its display name rather than the address.
      type->SetSelection(6);
      GuiTest::SendChoice(type, 6);
      ChildrenOf<wxTextCtrl>(&source).at(0)->SetValue(wxS("https://example.com/project"));
      ChildrenOf<wxTextCtrl>(&source).at(1)->SetValue(wxS("Project page"));
      return wxID_OK;
    });
    SendButton(Labelled<wxButton>(&editor, "Add Source"));
    EXPECT_EQ(Lines(sources), (std::vector<std::string>{"[Local] /srv/one", "[Web] Project page"}));
    return wxID_OK;
  });
  SendButton(manager.add);
  EXPECT_EQ(Lines(manager.list),
            (std::vector<std::string>{"Nightly (2 sources)", "Docs (1 sources)", "Fresh (2 sources)"}));
  BookmarkStore reread(store.FilePath());
  ASSERT_TRUE(reread.Load());
  ASSERT_EQ(reread.Get(2).sources.size(), 2u);
  // The web source is saved with its kind and address, not only its display name.
  EXPECT_EQ(reread.Get(2).sources[1].type, WEB_URL);
  EXPECT_EQ(reread.Get(2).sources[1].location, "https://example.com/project");
}

TEST_F(BookmarkDialogsTest, AFailedWriteIsReportedAndTheListStillShowsTheChange) {
  TestKit::WriteFile(dir / "file", "not a folder");
  // One folder in this path is a regular file, so saving fails.
  BookmarkStore unwritable(dir / "file/nway_bookmarks.json");
  unwritable.Add(Bookmark("Kept", {"/a", "/b"}));
  Manager manager(unwritable);
  TestKit::LogCapture log;
  ScriptedDialogs dialogs;
  Select(manager.list, 0);
  // Two answers are queued in order: the delete confirmation and then the save-failure message.
  dialogs.ExpectMessage(wxID_YES, "Confirm Delete");
  dialogs.ExpectMessage(wxID_OK, "Save Failed");
  SendButton(manager.remove);
  // The list shows the deletion even though the write failed.
  EXPECT_EQ(manager.list->GetCount(), 0u);
  ASSERT_EQ(dialogs.SeenDialogs().size(), 2u);
  // The failure message names the path that could not be written.
  EXPECT_NE(dialogs.SeenDialogs()[1].message.find(dir / "file/nway_bookmarks.json"), std::string::npos);
  EXPECT_TRUE(log.HasLine("ERROR", "BookmarkStore: failed to write "));
}

TEST_F(BookmarkDialogsTest, TheEditorEditsAndRemovesSourcesOnItsOwnCopy) {
  NWayBookmark initial = Bookmark("Mixed", {"/srv/a"});
  SourceLocation tag;
  tag.type = GIT_REPO;
  tag.location = "git:///repos/app/.git#v1";
  tag.displayName = "app @ v1";
  tag.gitRepoPath = "/repos/app/.git";
  tag.gitRef = "v1";
  tag.gitRefKind = GIT_REF_TAG;
  initial.sources.push_back(tag);
  SourceLocation bucket;
  bucket.type = S3_BUCKET;
  bucket.displayName = "bucket";
  // The bucket has no location, and the editor lists it under an unknown-kind label.
  initial.sources.push_back(bucket);
  initial.filters.push_back(FilterRule{"*.tmp", false, true});

  // The editor is built directly on the stack with a caller's bookmark and shown without a modal
  // loop.
  AddBookmarkDialogNWay editor(nullptr, initial, PickFtpConnection);
  editor.Show();
  GuiTest::Pump();
  wxListBox* sources = ChildrenOf<wxListBox>(&editor).at(0);
  wxButton* editSource = Labelled<wxButton>(&editor, "Edit Source");
  wxButton* removeSource = Labelled<wxButton>(&editor, "Remove Source");
  EXPECT_EQ(Lines(sources), (std::vector<std::string>{"[Local] /srv/a", "[Git Tag] app @ v1", "[?] bucket"}));
  EXPECT_FALSE(editSource->IsEnabled());
  EXPECT_FALSE(removeSource->IsEnabled());
  GuiTest::SaveScreenshot(&editor, "bookmark_editor");

  ScriptedDialogs dialogs;
  Select(sources, 1);
  EXPECT_TRUE(editSource->IsEnabled());
  dialogs.ExpectDialog([](wxDialog& source) {
    EXPECT_EQ(ChildrenOf<wxChoice>(&source).at(0)->GetSelection(), 2);  // "Git Repository"
    // The second text field is the display name, so only the label changes and the git ref stays.
    ChildrenOf<wxTextCtrl>(&source).at(1)->SetValue(wxS("release"));
    return wxID_OK;
  });
  SendButton(editSource);
  EXPECT_EQ(Lines(sources), (std::vector<std::string>{"[Local] /srv/a", "[Git Tag] release", "[?] bucket"}));

  Select(sources, 0);
  dialogs.ExpectMessage(wxID_NO, "Confirm", "Remove this source?");
  // Answering No leaves all three sources.
  SendButton(removeSource);
  EXPECT_EQ(sources->GetCount(), 3u);
  dialogs.ExpectMessage(wxID_YES, "Confirm", "Remove this source?");
  SendButton(removeSource);
  EXPECT_EQ(Lines(sources), (std::vector<std::string>{"[Git Tag] release", "[?] bucket"}));
  // No row is selected after the removal, so Remove is disabled.
  EXPECT_FALSE(removeSource->IsEnabled());

  const NWayBookmark result = editor.GetBookmark();
  EXPECT_EQ(result.name, "Mixed");
  ASSERT_EQ(result.sources.size(), 2u);
  // The edited source kept its tag ref and kind, and only its display name changed.
  EXPECT_EQ(result.sources[0].gitRef, "v1");
  EXPECT_EQ(result.sources[0].gitRefKind, GIT_REF_TAG);
  EXPECT_EQ(result.filters.size(), 1u);
  EXPECT_EQ(initial.sources.size(), 3u);  // the caller's bookmark is untouched
}

}  // namespace
}  // namespace Tarnwell
