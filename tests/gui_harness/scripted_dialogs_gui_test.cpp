// The dialog hook the window tests answer modal dialogs with.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <cstdlib>
#include <filesystem>

#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ScriptedDialogs;

// The expectation names both a title and a message, so the hook compares each with what the box
// shows; wxMessageBox turns the scripted wxID_YES into wxYES.
TEST(ScriptedDialogsTest, AnswersMessageBoxesAndRecordsWhatTheyShowed) {
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_YES, "Caption", "Hello");
  EXPECT_EQ(wxMessageBox(wxS("Hello"), wxS("Caption"), wxYES_NO), wxYES);
  ASSERT_EQ(dialogs.SeenDialogs().size(), 1u);
  EXPECT_EQ(dialogs.SeenDialogs()[0].title, "Caption");
  EXPECT_EQ(dialogs.SeenDialogs()[0].message, "Hello");
}

TEST(ScriptedDialogsTest, AnswersTextEntryFileAndFolderDialogs) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "in put.txt", "x");
  std::filesystem::create_directories(dir / "chosen");
  ScriptedDialogs dialogs;
  // Expectations are used in the order they are queued, so the four dialogs below must open in
  // exactly this order; each Expect call returns the same object so the calls chain.
  dialogs.ExpectTextEntry("typed text")
      .ExpectOpenFile(dir / "in put.txt")
      .ExpectSaveFile(dir / "out.txt")
      .ExpectFolder(dir / "chosen");

  wxTextEntryDialog entry(nullptr, wxS("Name:"), wxS("Entry"));
  ASSERT_EQ(entry.ShowModal(), wxID_OK);
  EXPECT_EQ(FromWx(entry.GetValue()), "typed text");

  wxFileDialog open(nullptr, wxS("Open"), ToWx(dir.Path()), wxString(), wxS("*"), wxFD_OPEN);
  ASSERT_EQ(open.ShowModal(), wxID_OK);
  EXPECT_EQ(FromWx(open.GetPath()), dir / "in put.txt");

  wxFileDialog save(nullptr, wxS("Save"), ToWx(dir.Path()), wxString(), wxS("*"), wxFD_SAVE);
  ASSERT_EQ(save.ShowModal(), wxID_OK);
  EXPECT_EQ(FromWx(save.GetPath()), dir / "out.txt");

  wxDirDialog folder(nullptr, wxS("Folder"), ToWx(dir.Path()));
  ASSERT_EQ(folder.ShowModal(), wxID_OK);
  EXPECT_EQ(FromWx(folder.GetPath()), dir / "chosen");
}

// With nothing queued, the hook fails the test and answers wxID_CANCEL, which wxMessageBox reports
// as wxCANCEL; EXPECT_NONFATAL_FAILURE catches that failure so this test itself passes.
TEST(ScriptedDialogsTest, AnUnexpectedDialogFailsTheTestAndIsCancelled) {
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        answer = wxMessageBox(wxS("Surprise"), wxS("Unplanned"), wxYES_NO);
      },
      "unexpected message box");
  EXPECT_EQ(answer, wxCANCEL);
}

// The destructor reports each expectation still queued, so leaving the scope without any dialog
// shown is a failure.
TEST(ScriptedDialogsTest, AnUnusedExpectationFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        dialogs.ExpectMessage(wxID_OK);
      },
      "was never shown");
}

TEST(ApplicationStartTest, NoSecondSettingsFileIsCreated) {
  // wx classes asking for the configuration object must not make $XDG_CONFIG_HOME/Tarnwell.conf.
  EXPECT_EQ(wxConfigBase::Get(), nullptr);
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // The checks need XDG_CONFIG_HOME to know where a stray file would appear; without it the test
  // stops here.
  ASSERT_NE(config, nullptr);
  EXPECT_FALSE(std::filesystem::exists(std::string(config) + "/Tarnwell.conf"));
  EXPECT_FALSE(std::filesystem::exists(std::string(config) + "/tests_gui_harness_gui.conf"));
}

}  // namespace
}  // namespace Tarnwell
