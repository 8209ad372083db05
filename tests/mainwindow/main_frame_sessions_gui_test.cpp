// Saved sessions, the home screen, workspaces, session tabs and the session lock on a real window.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <atomic>
#include <filesystem>

#include "dialogs/home_screen_dialog.h"
#include "fakes/held_provider.h"
#include "fakes/recording_collab_session.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/dual_pane_view.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/model/saved_sessions.h"
#include "mainwindow/workspace_manager.h"

namespace Tarnwell {
namespace {

using GuiTest::ScriptedDialogs;
using TestKit::HeldProvider;
using TestKit::RecordingCollabSession;
using TestKit::ReadFile;
using TestKit::WriteFile;

// Answers a single-choice dialog with the entry at index (after checking the offered lines).
std::function<int(wxDialog&)> Choose(int index, std::vector<std::string>* offered = nullptr) {
  // index and the offered pointer are captured by value. The caller's vector is filled only when
  // the dialog is shown, which happens after Choose returns.
  return [index, offered](wxDialog& dialog) {
    GuiTest::SaveDialogScreenshot(dialog, "choose_session");
    auto* choice = dynamic_cast<wxSingleChoiceDialog*>(&dialog);
    EXPECT_NE(choice, nullptr);
    // Cancels rather than go on with a null cast when a different kind of dialog appears.
    if (choice == nullptr) return wxID_CANCEL;
    if (offered != nullptr) {
      // Cleared, so offered holds only the lines of the latest dialog.
      offered->clear();
      for (wxListBox* list : GuiTest::ChildrenOf<wxListBox>(choice))
        for (const wxString& line : list->GetStrings()) offered->push_back(FromWx(line));
    }
    // The selection is set before OK is returned, so the command reads this index as the choice.
    choice->SetSelection(index);
    return wxID_OK;
  };
}

class MainFrameSessionsTest : public TestKit::MainFrameWindowTest {
 protected:
  // same.txt matches while x.txt differs between a and b, so comparing a with b gives the two
  // results the tests count.
  void SetUp() override {
    WriteFile(dir / "a/same.txt", "same\n");
    WriteFile(dir / "a/x.txt", "one\n");
    WriteFile(dir / "b/same.txt", "same\n");
    WriteFile(dir / "b/x.txt", "two\n");
  }
  std::vector<std::string> PanelLocations() {
    std::vector<std::string> locations;
    for (const SourceLocation& source : frame->inputPanel->GetSources()) locations.push_back(source.location);
    return locations;
  }
  void Menu(int id) { GuiTest::SendMenu(frame, id); }
  WorkspaceManager& Tabs() { return *frame->workspaceManager; }
  // GetPageText takes a size_t index.
  std::string Caption(int index) { return FromWx(Tabs().Notebook()->GetPageText(static_cast<size_t>(index))); }
  void SaveSessionOf(const std::string& name, const std::vector<std::string>& paths) {
    SessionData session;
    session.name = name;
    session.sourcePaths = paths;
    // The second source is stored with the type "github", which the workspace test later sees as a
    // non-local row. A failed ASSERT here returns only from this helper.
    session.sourceTypes = {"local", "github"};
    ASSERT_TRUE(frame->sessionManager.SaveSession(session));
  }
};

TEST_F(MainFrameSessionsTest, ASavedSessionLoadsBackIntoThePanelAndTheSwitches) {
  MakeFrame();
  // Records the messages sent to the other participants, so the test can count them.
  auto session = std::make_shared<RecordingCollabSession>();
  frame->collabSession = session;
  SetSources({dir / "a", dir / "b"});
  frame->deepComparison->SetValue(false);
  frame->ignoreCase->SetValue(true);
  // Of these filters, only "*.o" ends up as the stored exclude filter, as the check on
  // stored.excludeFilter shows.
  frame->options.filters = {{"*.o", false, true}, {"*.h", false, false}};
  {
    ScriptedDialogs dialogs;
    // The typed name contains double quotes; the success message repeats it unchanged.
    dialogs.ExpectTextEntry("Work \"copy\"").ExpectMessage(wxID_OK, "Success", "Session saved: Work \"copy\"");
    Menu(kIdSaveSession);
    // The text entry offers "My Comparison" as its default.
    EXPECT_EQ(dialogs.SeenDialogs().at(0).value, "My Comparison");
  }
  EXPECT_TRUE(frame->currentSessionName.empty());  // saving names nothing

  // These values change after the save, so loading the session back can be seen to restore the
  // panel and both switches.
  SetSources({dir / "other"});
  frame->deepComparison->SetValue(true);
  frame->ignoreCase->SetValue(false);
  std::vector<std::string> offered;
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(Choose(0, &offered));
    Menu(kIdLoadSession);
    EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Load Session");
  }
  // The list names sessions by their files, whose names have no double quotes.
  ASSERT_EQ(offered.size(), 1u);
  // The double quotes become underscores in the file name, and the line adds two spaces and an
  // opening parenthesis after it.
  EXPECT_TRUE(offered[0].starts_with("Work _copy_  (")) << offered[0];
  EXPECT_EQ(PanelLocations(), (std::vector<std::string>{dir / "a", dir / "b"}));
  EXPECT_FALSE(frame->deepComparison->GetValue());
  EXPECT_TRUE(frame->ignoreCase->GetValue());
  // The current name is the file name picked from the list, not the name that was typed.
  EXPECT_EQ(frame->currentSessionName, "Work _copy_");
  // The status bar shows the name as typed, quotes included, which the session keeps inside its
  // file.
  EXPECT_EQ(FromWx(frame->GetStatusBar()->GetStatusText(0)), "Session loaded: Work \"copy\"");
  EXPECT_EQ(session->sent, (std::vector<std::string>{SessionLoadedMessage("Work \"copy\"")}));
  SessionData stored;
  // Sessions are read back by their file name.
  ASSERT_TRUE(frame->sessionManager.ReadSession("Work _copy_", stored));
  EXPECT_EQ(stored.excludeFilter, "*.o");
  GuiTest::SaveScreenshot(frame, "session_loaded");

  // From the home screen: loaded without a message to the others; a missing one is named.
  SetSources({dir / "other"});
  // Action 1 loads a session by the name as typed, quotes included.
  frame->RunHomeScreenAction(1, "Work \"copy\"");
  EXPECT_EQ(PanelLocations(), (std::vector<std::string>{dir / "a", dir / "b"}));
  // The home screen load sends no second message.
  EXPECT_EQ(session->sent.size(), 1u);
  frame->RunHomeScreenAction(1, "");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Error", "Failed to load session: gone");
    // A name with no saved session is reported in an error that names it.
    frame->RunHomeScreenAction(1, "gone");
  }
  {
    ScriptedDialogs dialogs;
    // The manage command picks the first session, confirms the delete with Yes, then reports
    // success.
    dialogs.ExpectDialog(Choose(0))
        .ExpectMessage(wxID_YES, "Confirm Delete", "Delete session 'Work _copy_'?")
        .ExpectMessage(wxID_OK, "Success", "Session deleted.");
    Menu(kIdManageSessions);
    // With the only session deleted, the load command finds nothing to offer.
    dialogs.ExpectMessage(wxID_OK, "Info", "No saved sessions found.");
    Menu(kIdLoadSession);
  }
  // Neither the failed load of "gone" nor the delete changed it.
  EXPECT_EQ(frame->currentSessionName, "Work \"copy\"");  // the name the home screen gave
  EXPECT_EQ(started, 0);  // loading never runs a comparison
}

TEST_F(MainFrameSessionsTest, SaveRefusesOneSourceAndAnEmptyName) {
  MakeFrame();
  ScriptedDialogs dialogs;
  SetSources({dir / "a"});  // and an empty second row, which is no source
  dialogs.ExpectMessage(wxID_OK, "No Sources", "Please add at least 2 sources before saving a session.");
  // An empty second row is not counted, so a single source is refused.
  Menu(kIdSaveSession);
  SetSources({dir / "a", dir / "b"});
  // An empty name is refused.
  dialogs.ExpectTextEntry("").ExpectMessage(wxID_OK, "Error", "Session name cannot be empty.");
  Menu(kIdSaveSession);
  // A name of spaces only is accepted, so the empty check does not trim.
  dialogs.ExpectTextEntry("   ").ExpectMessage(wxID_OK, "Success", "Session saved:    ");
  Menu(kIdSaveSession);
  // Only the blank-named save was written; the two refused attempts left nothing behind.
  EXPECT_EQ(frame->sessionManager.ListSessions().size(), 1u);
}

TEST_F(MainFrameSessionsTest, HomeActionsRunTheirCommandsAndTheOthersChangeNothing) {
  MakeFrame();
  RunToEnd({dir / "a", dir / "b"});
  SelectResult("x.txt");
  ScriptedDialogs dialogs;
  const std::vector<std::string> before = PanelLocations();
  // Each of these actions, including the out-of-range -1, opens no dialog and leaves the panel as
  // it was.
  for (int32_t action : {0, 2, 5, 8, -1}) frame->RunHomeScreenAction(action, "ignored");
  EXPECT_TRUE(dialogs.SeenDialogs().empty());
  EXPECT_EQ(PanelLocations(), before);

  auto close = [](wxDialog&) { return wxID_CANCEL; };
  dialogs.ExpectMessage(wxID_OK);  // 3: the selected row's file is no archive
  // Actions 4, 6 and 7 each open a window, which is cancelled.
  dialogs.ExpectDialog(close).ExpectDialog(close).ExpectDialog(close);
  for (int32_t action : {3, 4, 6, 7}) frame->RunHomeScreenAction(action, "");
  std::vector<std::string> titles;
  for (const ScriptedDialogs::Seen& seen : dialogs.SeenDialogs()) titles.push_back(seen.title);
  ASSERT_EQ(titles.size(), 4u);
  // The first title belongs to the message for action 3 and is not checked; the rest come in the
  // order of the actions.
  EXPECT_EQ(std::vector<std::string>(titles.begin() + 1, titles.end()),
            (std::vector<std::string>{"CSV/TSV Comparison", "Find All Duplicates", "Generate Patch File"}));

  // The menu entry shows the home screen and carries out what it returns.
  dialogs.ExpectDialog([](wxDialog& dialog) {
    auto* home = dynamic_cast<HomeScreenDialog*>(&dialog);
    EXPECT_NE(home, nullptr);
    if (home == nullptr) return wxID_CANCEL;
    // The dialog returns its choice through the action field; kHomeCsvTable makes the frame open
    // the CSV window.
    home->action = kHomeCsvTable;
    return wxID_OK;
  });
  dialogs.ExpectDialog(close);
  Menu(kIdHomeScreen);
  EXPECT_EQ(dialogs.SeenDialogs().back().title, "CSV/TSV Comparison");
  // The one comparison is the RunToEnd above; none of the home actions started another.
  EXPECT_EQ(started, 1);
}

TEST_F(MainFrameSessionsTest, TabsKeepTheirOwnRunsAndAskBeforeDroppingOne) {
  MakeFrame();
  RunToEnd({dir / "a", dir / "b"});
  ASSERT_EQ(frame->allResults.size(), 2u);
  ScriptedDialogs dialogs;

  Menu(kIdNewSessionTab);
  EXPECT_EQ(Tabs().TabCount(), 2);
  EXPECT_EQ(frame->shownTab, 1);
  EXPECT_EQ(Caption(1), "Session 2");
  EXPECT_EQ(Status(), "New session created.");
  // The new tab starts with two blank source rows and no results.
  EXPECT_EQ(PanelLocations(), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(frame->allResults.empty());
  EXPECT_TRUE(frame->resultsModel->TopLevel().empty());
  const SessionTab* first = Tabs().GetTab(0);
  // On leaving, the first tab keeps its own sources and results and is marked modified.
  EXPECT_TRUE(first->modified);
  EXPECT_EQ(first->sources.size(), 2u);
  EXPECT_EQ(first->allResults.size(), 2u);
  GuiTest::SaveScreenshot(frame, "session_tab_new");

  // The blank name is refused and the caption stays; the second name is trimmed to "Mine".
  dialogs.ExpectTextEntry("   ").ExpectTextEntry("  Mine ");
  Menu(kIdRenameSessionTab);
  EXPECT_EQ(Caption(1), "Session 2");
  // The rename entry is filled with the current caption.
  EXPECT_EQ(dialogs.SeenDialogs().back().value, "Session 2");
  Menu(kIdRenameSessionTab);
  EXPECT_EQ(Caption(1), "Mine");
  // Renaming does not mark the tab modified.
  EXPECT_FALSE(Tabs().GetTab(1)->modified);

  // The user picks the first tab: the window shows its run again, the second keeps what it had.
  SetSources({dir / "a", dir / "b"});
  Tabs().Notebook()->SetSelection(0);
  // Pumping lets the notebook's page change be handled before the checks.
  GuiTest::Pump();
  EXPECT_EQ(frame->shownTab, 0);
  EXPECT_EQ(frame->allResults.size(), 2u);
  EXPECT_FALSE(frame->resultsModel->TopLevel().empty());
  EXPECT_EQ(Status(), "Session: Session 1");
  EXPECT_TRUE(Tabs().GetTab(1)->modified);
  // Leaving the second tab stored its state: modified, and no sources, since blank rows are not
  // sources.
  EXPECT_TRUE(Tabs().GetTab(1)->sources.empty());

  // Closing the modified first tab: Cancel keeps it, a failed write keeps it with its path, and
  // the next Yes writes there without asking for a file.
  dialogs.ExpectMessage(wxID_CANCEL, "Close Session", "Session 'Session 1' has unsaved changes. Save before closing?");
  Menu(kIdCloseSessionTab);
  EXPECT_EQ(Tabs().TabCount(), 2);
  const std::string path = dir / "saved/one.twlsession";
  std::filesystem::create_directories(path);  // a folder in the way: the write fails
  // Yes opens a save-file picker, since the tab has never been saved.
  dialogs.ExpectMessage(wxID_YES, "Close Session").ExpectSaveFile(path);
  dialogs.ExpectMessage(wxID_OK, "Save Session", "The session could not be saved to " + path + ". The tab stays open.");
  Menu(kIdCloseSessionTab);
  // The picker suggested the caption plus ".twlsession".
  EXPECT_EQ(dialogs.SeenDialogs()[dialogs.SeenDialogs().size() - 2].value, "Session 1.twlsession");
  EXPECT_EQ(Tabs().TabCount(), 2);
  // The path is kept even though the write failed, and the tab stays modified.
  EXPECT_EQ(Tabs().GetTab(0)->filePath, path);
  EXPECT_TRUE(Tabs().GetTab(0)->modified);
  // With the folder gone, the next write can succeed.
  std::filesystem::remove(path);
  // Only the Yes answer is queued: the tab writes to its kept path without a picker.
  dialogs.ExpectMessage(wxID_YES, "Close Session");
  Menu(kIdCloseSessionTab);
  // The file holds a header line, the name, then one source line for each source, in order.
  EXPECT_EQ(ReadFile(path), "# Tarnwell session\nname=Session 1\nsource=" + (dir / "a") + "\nsource=" + (dir / "b") + "\n");
  ASSERT_EQ(Tabs().TabCount(), 1);
  EXPECT_EQ(frame->shownTab, 0);
  EXPECT_EQ(Caption(0), "Mine");
  EXPECT_EQ(Status(), "Session: Mine");
  EXPECT_TRUE(frame->allResults.empty());
  EXPECT_EQ(PanelLocations(), (std::vector<std::string>{dir / "a", dir / "b"}));  // the tab had no sources

  // The last tab can never be closed.
  dialogs.ExpectMessage(wxID_OK, "Close Tab", "Cannot close the last session tab.");
  Menu(kIdCloseSessionTab);
  EXPECT_EQ(Tabs().TabCount(), 1);
}

TEST_F(MainFrameSessionsTest, TheDualPaneBrowserFollowsTheShownTab) {
  MakeFrame();
  // The dual pane is turned on before the run so that the run fills its rows.
  SendCheck(kIdToggleDualPane, true);
  RunToEnd({dir / "a", dir / "b"});
  ASSERT_NE(frame->dualPaneView, nullptr);
  ASSERT_FALSE(frame->dualPaneView->Rows().empty());
  Menu(kIdNewSessionTab);  // rows of another run must not stay to be copied between folders
  EXPECT_TRUE(frame->dualPaneView->Rows().empty());
  Tabs().Notebook()->SetSelection(0);
  // SetSelection alone is enough for the view to show the first run's two rows again; no pumping
  // is needed.
  EXPECT_EQ(frame->dualPaneView->Rows().size(), 2u);
  GuiTest::SaveScreenshot(frame, "session_tab_dual_pane");
}

// A click on a tab of the strip: the strip sends the changing event, which the notebook itself
// must still receive to switch the page.
void ClickTab(wxAuiNotebook* notebook, int index) {
  std::vector<wxAuiTabCtrl*> strips = GuiTest::ChildrenOf<wxAuiTabCtrl>(notebook);
  // A failed ASSERT returns only from ClickTab; the test goes on.
  ASSERT_EQ(strips.size(), 1u);
  wxAuiTabCtrl* strip = strips.front();
  // Built as the strip would send it, with the strip's id and the strip as the event object.
  wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CHANGING, strip->GetId());
  event.SetSelection(index);
  // The strip's active page becomes the old selection, as in a real click.
  event.SetOldSelection(strip->GetActivePage());
  event.SetEventObject(strip);
  // Handled by the strip; as a command event it then goes up through the parent windows, which is
  // how the notebook receives it.
  strip->GetEventHandler()->ProcessEvent(event);
  GuiTest::Pump();
}

TEST_F(MainFrameSessionsTest, AClickOnATabShowsThatTab) {
  MakeFrame();
  RunToEnd({dir / "a", dir / "b"});
  Menu(kIdNewSessionTab);
  ASSERT_EQ(frame->shownTab, 1);
  // The simulated click switches both the notebook and the frame's shown tab, and the first run's
  // results come back.
  ClickTab(Tabs().Notebook(), 0);
  EXPECT_EQ(Tabs().GetActiveIndex(), 0);
  EXPECT_EQ(frame->shownTab, 0);
  EXPECT_EQ(frame->allResults.size(), 2u);
  EXPECT_EQ(Status(), "Session: Session 1");
  ClickTab(Tabs().Notebook(), 1);
  EXPECT_EQ(frame->shownTab, 1);
  EXPECT_TRUE(frame->allResults.empty());
}

TEST_F(MainFrameSessionsTest, TabsStayPutWhileARunIsInProgress) {
  std::atomic<bool> release{false};
  MainFrameServices services;
  // Each provider waits on release, which keeps the comparison running until the test sets it.
  services.makeProvider = [&](const SourceLocation&) { return std::make_unique<HeldProvider>(&release); };
  MakeFrame(services);
  // The second tab is made before the run, so there is another tab to try to switch to.
  Menu(kIdNewSessionTab);
  ASSERT_EQ(Tabs().TabCount(), 2);
  SetSources({dir / "a", dir / "b"});
  GuiTest::SendButton(frame->compareButton);
  ASSERT_TRUE(frame->IsRunning());
  wxMenuBar* bar = frame->GetMenuBar();
  EXPECT_FALSE(bar->IsEnabled(kIdNewSessionTab));
  EXPECT_FALSE(bar->IsEnabled(kIdCloseSessionTab));
  // While the run is going, both commands and both ways of choosing another tab are ignored.
  Menu(kIdNewSessionTab);
  Menu(kIdCloseSessionTab);
  Tabs().Notebook()->SetSelection(0);
  ClickTab(Tabs().Notebook(), 0);
  EXPECT_EQ(Tabs().TabCount(), 2);
  EXPECT_EQ(Tabs().GetActiveIndex(), 1);
  EXPECT_EQ(frame->shownTab, 1);
  release.store(true);
  // Waits for the released run to finish and its results to arrive.
  WaitForIdle();
  EXPECT_EQ(frame->allResults.size(), 2u);
  EXPECT_TRUE(bar->IsEnabled(kIdNewSessionTab));
  // The run's results went to the tab that started it; the first tab received none of them.
  EXPECT_TRUE(Tabs().GetTab(0)->allResults.empty());
}

TEST_F(MainFrameSessionsTest, TheLockFreezesTheInputSideAndTwiceEndsUnlocked) {
  MakeFrame();
  // Locking resets the gauge to 0.
  frame->progressGauge->SetValue(40);
  SendCheck(kIdToggleSessionLock, true);
  EXPECT_TRUE(frame->sessionLocked);
  EXPECT_FALSE(frame->inputPanel->IsEnabled());
  EXPECT_FALSE(frame->compareButton->IsEnabled());
  EXPECT_TRUE(frame->GetMenuBar()->IsChecked(kIdToggleSessionLock));
  EXPECT_EQ(Status(), "Session locked");
  EXPECT_EQ(frame->progressGauge->GetValue(), 0);
  GuiTest::SaveScreenshot(frame, "session_locked");
  SendCheck(kIdToggleSessionLock, false);
  EXPECT_FALSE(frame->sessionLocked);
  // Unlocking enables the input panel and the compare button again.
  EXPECT_TRUE(frame->inputPanel->IsEnabled());
  EXPECT_TRUE(frame->compareButton->IsEnabled());
  EXPECT_FALSE(frame->GetMenuBar()->IsChecked(kIdToggleSessionLock));
  EXPECT_EQ(Status(), "Session unlocked");
}

TEST_F(MainFrameSessionsTest, AWorkspaceNamesTheTickedSessionsAndOpensOneOfThem) {
  MakeFrame();
  ScriptedDialogs dialogs;
  // With no sessions saved, the command stops with this message before any picker opens.
  dialogs.ExpectMessage(wxID_OK, "No Sessions",
                        "No saved sessions to bundle into a workspace.\n\nSave at least one session first (Session > "
                        "Save Session...).");
  Menu(kIdSaveWorkspace);

  SaveSessionOf("first", {dir / "a", dir / "b"});
  // A name with quotes and three sources, the second stored as "github".
  SaveSessionOf("second \"q\"", {dir / "b", dir / "a", dir / "c"});
  auto tick = [](std::vector<int> chosen) {
    return [chosen](wxDialog& dialog) {
      auto* multi = dynamic_cast<wxMultiChoiceDialog*>(&dialog);
      EXPECT_NE(multi, nullptr);
      if (multi == nullptr) return wxID_CANCEL;
      GuiTest::SaveDialogScreenshot(dialog, "workspace_sessions");
      // Copies the initial ticks into the dialog's selections so that they can be counted.
      multi->TransferDataFromWindow();  // what its OK button does
      EXPECT_EQ(multi->GetSelections().size(), 2u);  // all ticked at the start
      wxArrayInt selections;
      for (int index : chosen) selections.Add(index);
      multi->SetSelections(selections);
      // SetSelections only ticks the boxes; transferring again puts the new ticks into what
      // GetSelections returns.
      multi->TransferDataFromWindow();
      return wxID_OK;
    };
  };
  // With nothing ticked, the save stops with a message.
  dialogs.ExpectDialog(tick({})).ExpectMessage(wxID_OK, "Save Workspace", "No sessions selected.");
  Menu(kIdSaveWorkspace);

  const std::string path = dir / "team.workspace";
  // A name of spaces only is accepted and stored as "Workspace".
  dialogs.ExpectDialog(tick({0, 1})).ExpectTextEntry("  ").ExpectSaveFile(path);
  dialogs.ExpectMessage(wxID_OK, "Workspace Saved", "Workspace saved with 2 session(s):\n" + path);
  Menu(kIdSaveWorkspace);
  EXPECT_EQ(dialogs.SeenDialogs().back().title, "Workspace Saved");
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find("  \"name\": \"Workspace\",\n"), std::string::npos) << text;
  // The workspace lists sessions by their file names, with underscores for quotes.
  EXPECT_NE(text.find("    \"second _q_\""), std::string::npos) << text;
  EXPECT_NE(text.find("    \"first\""), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\"\n  ]\n}\n")) << text;
  const std::vector<SessionInfo> listed = frame->sessionManager.ListSessions();  // newest first
  // The list order decides the index of "second _q_", so it is read from the list instead of
  // assumed.
  const int second = listed.at(0).name == "second _q_" ? 0 : 1;

  std::filesystem::create_directories(dir / "blocked.workspace");  // a folder in the way
  // The write into the folder fails and an error is shown.
  dialogs.ExpectDialog(tick({0})).ExpectTextEntry("x").ExpectSaveFile(dir / "blocked.workspace");
  dialogs.ExpectMessage(wxID_OK, "Error", "Could not write workspace file.");
  Menu(kIdSaveWorkspace);

  frame->ignoreCase->SetValue(true);
  // Set beforehand to show that opening a workspace session changes neither the switch nor the
  // current name.
  frame->currentSessionName = "kept";
  std::vector<std::string> offered;
  dialogs.ExpectOpenFile(path).ExpectDialog(Choose(second, &offered));
  Menu(kIdOpenWorkspace);
  EXPECT_EQ(offered.size(), 2u);
  std::vector<SourceLocation> sources = frame->inputPanel->GetSources();
  ASSERT_EQ(sources.size(), 3u);
  // The sources come back in their saved order, starting with b.
  EXPECT_EQ(sources[0].location, dir / "b");
  EXPECT_NE(sources[1].type, LOCAL_PATH);  // "github": the panel shows a GitHub row
  // The status names the session as typed, quotes included.
  EXPECT_EQ(Status(), "Workspace session loaded: second \"q\"");
  EXPECT_TRUE(frame->ignoreCase->GetValue());
  EXPECT_EQ(frame->currentSessionName, "kept");

  ASSERT_TRUE(frame->sessionManager.DeleteSession("first"));
  // "first" is still listed in the workspace, but its session is gone, so loading it fails with a
  // message.
  dialogs.ExpectOpenFile(path).ExpectDialog(Choose(1 - second));
  dialogs.ExpectMessage(wxID_OK, "Load Failed",
                        "Session 'first' could not be loaded.\n\nIt may have been deleted or renamed.");
  Menu(kIdOpenWorkspace);

  // A workspace with a name but no sessions list.
  WriteFile(dir / "empty.workspace", "{\"name\": \"x\"}\n");
  dialogs.ExpectOpenFile(dir / "empty.workspace");
  dialogs.ExpectMessage(wxID_OK, "Load Workspace", "No sessions found in this workspace file.");
  Menu(kIdOpenWorkspace);
  // None of the session or workspace commands started a comparison.
  EXPECT_EQ(started, 0);
}

}  // namespace
}  // namespace Tarnwell
