// The main window's command table and its run and view commands, on a real window.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/fswatcher.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/treelist.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>

#include "core/comparison_status.h"
#include "gui_support/scripted_dialogs.h"
#include "mainwindow/held_provider.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/results_model.h"
#include "sources/local_file_provider.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;
using TestKit::WriteFile;

// The kind decides how Send delivers a row's event and how IsDisabled looks up its control.
enum class Kind { Button, Menu, Toggle, Choice, Text, UpdateUi, Timer, Watcher };

// A row's kind and id together form the key into the reactions map, so the same id may appear
// under more than one kind.
struct TableRow {
  Kind kind;
  int id;
};

// The command table, row by row.
const TableRow kCommandTable[] = {
    {Kind::Button, 6000}, {Kind::Button, 6001}, {Kind::Button, 6003}, {Kind::Button, 6004}, {Kind::Button, 6005},
    {Kind::Button, 6054}, {Kind::Toggle, 6021}, {Kind::Toggle, 6022}, {Kind::Toggle, 6023}, {Kind::Toggle, 6024},
    {Kind::Button, 6006}, {Kind::Menu, 6000},   {Kind::Menu, 6003},   {Kind::Menu, 6004},   {Kind::Menu, 6005},
    {Kind::Menu, 6006},   {Kind::Button, 6007}, {Kind::Menu, 6007},   {Kind::Choice, 6008}, {Kind::Menu, 6009},
    {Kind::Text, 6010},   {Kind::Menu, 5014},   {Kind::Menu, 6019},   {Kind::Menu, 6020},   {Kind::Menu, 6025},
    {Kind::Menu, 6011},   {Kind::Menu, 6012},   {Kind::Menu, 6013},   {Kind::Menu, 6014},   {Kind::Menu, 6015},
    {Kind::Menu, 6016},   {Kind::Menu, 6017},   {Kind::Menu, 6018},   {Kind::Menu, 6026},   {Kind::Menu, 6027},
    {Kind::Menu, 6028},   {Kind::Menu, 6029},   {Kind::Menu, 6030},   {Kind::Menu, 6031},   {Kind::Menu, 6032},
    {Kind::Menu, 6033},   {Kind::Menu, 6034},   {Kind::Menu, 6035},   {Kind::Menu, 6036},   {Kind::Menu, 6037},
    {Kind::Menu, 6038},   {Kind::Menu, 6079},   {Kind::Menu, 6039},   {Kind::Menu, 6040},   {Kind::Menu, 6041},
    {Kind::Menu, 6042},   {Kind::Menu, 6043},   {Kind::Menu, 6002},   {Kind::Menu, 6044},   {Kind::Menu, 6045},
    {Kind::Menu, 6046},   {Kind::Menu, 6047},   {Kind::Menu, 6048},   {Kind::Menu, 6049},   {Kind::Menu, 6050},
    {Kind::Menu, 6051},   {Kind::Menu, 6106},   {Kind::Menu, 6107},   {Kind::Menu, 6109},   {Kind::Menu, 6110},
    {Kind::Menu, 6111},   {Kind::Menu, 6072},   {Kind::Menu, 6073},   {Kind::Menu, 6074},   {Kind::Menu, 6075},
    {Kind::Menu, 6076},   {Kind::Menu, 6112},   {Kind::Menu, 6113},   {Kind::Menu, 6055},   {Kind::Menu, 6056},
    {Kind::Menu, 6057},   {Kind::Menu, 6058},   {Kind::Menu, 6059},   {Kind::Menu, 6060},   {Kind::Menu, 6061},
    {Kind::Menu, 6062},   {Kind::Menu, 6063},   {Kind::Menu, 6064},   {Kind::Menu, 6065},   {Kind::Menu, 6066},
    {Kind::Menu, 6078},   {Kind::Menu, 6077},   {Kind::Menu, 6096},   {Kind::Menu, 6097},   {Kind::Menu, 6098},
    {Kind::Menu, 6099},   {Kind::Menu, 6100},   {Kind::Menu, 6101},   {Kind::Menu, 6102},   {Kind::Menu, 6103},
    {Kind::UpdateUi, 6103}, {Kind::Menu, 6104}, {Kind::Menu, 6105},   {Kind::Menu, 6114},   {Kind::Menu, 6115},
    {Kind::Menu, 6116},   {Kind::Menu, 6117},   {Kind::Menu, 5000},   {Kind::Menu, 6118},   {Kind::Watcher, wxID_ANY},
    {Kind::Timer, 6119},  {Kind::Menu, 5006},
};

// Used only to label failures in SCOPED_TRACE. The trailing return covers a value outside the
// enum.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Button: return "button";
    case Kind::Menu: return "menu";
    case Kind::Toggle: return "toggle button";
    case Kind::Choice: return "choice";
    case Kind::Text: return "text";
    case Kind::UpdateUi: return "update UI";
    case Kind::Timer: return "timer";
    case Kind::Watcher: return "file-system watcher";
  }
  return "";
}

class MainFrameCommandsTest : public TestKit::MainFrameWindowTest {
 protected:
  // x.txt differs only in content here ("one" and "two" have the same size), while same.txt is
  // identical.
  void SetUp() override {
    WriteFile(dir / "a/same.txt", "same\n");
    WriteFile(dir / "a/x.txt", "one\n");
    WriteFile(dir / "b/same.txt", "same\n");
    WriteFile(dir / "b/x.txt", "two\n");
  }

  // Delivers the row's event as the toolkit would: from the control that carries the id, or to
  // the window for menu, timer, watcher and update-UI events.
  void Send(const TableRow& row) {
    // Menu rows whose entry is checkable go through SendCheck with the opposite of the current
    // check, as a click would. Every other menu row is sent as a plain command.
    switch (row.kind) {
      case Kind::Button:
        GuiTest::SendButton(frame->FindWindow(row.id));
        break;
      case Kind::Toggle:
        GuiTest::SendToggle(frame->FindWindow(row.id), true);
        break;
      case Kind::Choice:
        GuiTest::SendChoice(frame->FindWindow(row.id), 0);
        break;
      case Kind::Text:
        frame->searchBox->SetValue(wxS("x"));  // the control sends its text event
        break;
      case Kind::Menu: {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(row.id);
        if (item != nullptr && item->IsCheckable()) {
          SendCheck(row.id, !item->IsChecked());
        } else {
          GuiTest::SendMenu(frame, row.id);
        }
        break;
      }
      case Kind::UpdateUi: {
        wxUpdateUIEvent event(row.id);
        frame->ProcessWindowEvent(event);
        break;
      }
      case Kind::Timer: {
        // The timer is never started. It exists only so the event carries the frame as owner and
        // the row's id.
        wxTimer timer(frame, row.id);
        wxTimerEvent event(timer);
        frame->ProcessWindowEvent(event);
        break;
      }
      case Kind::Watcher: {
        wxFileSystemWatcherEvent event(wxFSW_EVENT_MODIFY, wxFileName(ToWx(dir / "a/x.txt")),
                                       wxFileName(ToWx(dir / "a/x.txt")));
        event.SetId(4321);  // any id reaches the handler
        frame->ProcessWindowEvent(event);
        break;
      }
    }
  }

  // The entry, button or choice that carries the row's id is there and disabled.
  bool IsDisabled(const TableRow& row) {
    // Menu and update-UI rows are looked up in the menu bar, and the others as child windows by
    // id. A missing entry or control counts as not disabled, so an unbound row with nothing behind
    // it fails the check.
    if (row.kind == Kind::Menu || row.kind == Kind::UpdateUi) {
      wxMenuItem* item = frame->GetMenuBar()->FindItem(row.id);
      return item != nullptr && !item->IsEnabled();
    }
    wxWindow* control = frame->FindWindow(row.id);
    return control != nullptr && !control->IsEnabled();
  }
};

// Each row in table order either has a reaction (its check is built before the event and run after
// it) or must be disabled and do nothing. The queued dialog answers below must keep pace with the
// rows, so reordering the table or the queue breaks both.
TEST_F(MainFrameCommandsTest, EveryRowOfTheCommandTableReachesItsHandlerOrIsDisabled) {
  MakeFrame();
  SetSources({dir / "a", dir / "b"});
  ScriptedDialogs dialogs;  // the dialogs the rows open, in table order
  // Most dialogs are dismissed with Cancel, so their commands end without changing anything.
  auto cancel = [](wxDialog&) { return wxID_CANCEL; };
  dialogs.ExpectSaveFile("", wxID_CANCEL);  // the exports, the filters and the exclusions
  dialogs.ExpectDialog(cancel);
  dialogs.ExpectMessage(wxID_OK, "Exclude Folders");
  dialogs.ExpectMessage(wxID_OK, "Info", "No results to sync");  // the Sync button
  dialogs.ExpectSaveFile("", wxID_CANCEL);
  dialogs.ExpectDialog(cancel);
  dialogs.ExpectMessage(wxID_OK, "Info", "No results to sync");  // the Sync menu entry
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });     // the bookmark manager, button and menu
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });
  dialogs.ExpectDialog(cancel);                                // Save Bookmark's editor
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });     // About
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CLOSE; });  // Help
  dialogs.ExpectMessage(wxID_OK, "Documentation Not Found");   // no guide beside the test program
  dialogs.ExpectDialog(cancel);                                // bug report
  dialogs.ExpectMessage(wxID_OK, "Info");
  dialogs.ExpectMessage(wxID_OK, "Info");
  dialogs.ExpectDialog(cancel);                                // GitHub token
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });     // plugin manager
  dialogs.ExpectMessage(wxID_OK, "Theme Changed");
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CANCEL; });
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CLOSE; });
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CLOSE; });
  dialogs.ExpectDialog(cancel);  // the specific files, the CSV dialog and the tool windows
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CLOSE; });
  dialogs.ExpectMessage(wxID_OK, "Generate Patch");  // the results were cleared
  dialogs.ExpectOpenFile("", wxID_CANCEL).ExpectOpenFile("", wxID_CANCEL).ExpectOpenFile("", wxID_CANCEL);
  dialogs.ExpectDialog(cancel);  // the home screen
  dialogs.ExpectFolder(dir / "a", wxID_CANCEL);
  dialogs.ExpectOpenFile("", wxID_CANCEL);
  dialogs.ExpectDialog(cancel);
  dialogs.ExpectDialog(cancel);                                  // clipboard texts
  dialogs.ExpectMessage(wxID_OK, "No Files");                    // find in files: no rows
  dialogs.ExpectDialog(cancel);                                  // text replacement rules
  dialogs.ExpectDialog(cancel);                                  // folder snapshots
  dialogs.ExpectOpenFile("", wxID_CANCEL);                       // Run Script's picker
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CLOSE; });  // grammar rules
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CLOSE; });  // Scheduled Scripts
  dialogs.ExpectTextEntry("", wxID_CANCEL);  // rename the tab
  dialogs.ExpectMessage(wxID_OK, "No File Selected");            // backup versions
  dialogs.ExpectDialog(cancel);                                  // versioning settings
  dialogs.ExpectTextEntry("", wxID_CANCEL);  // the sessions
  dialogs.ExpectMessage(wxID_OK, "Info", "No saved sessions found.");
  dialogs.ExpectMessage(wxID_OK, "Info", "No saved sessions found.");
  dialogs.ExpectDialog(cancel);                                  // restore from history
  dialogs.ExpectMessage(wxID_NO, "Clear History");
  dialogs.ExpectMessage(wxID_OK, "No Results");  // the report, the info, the columns
  dialogs.ExpectMessage(wxID_OK, "Compare Info");
  dialogs.ExpectDialog(cancel);
  dialogs.ExpectMessage(wxID_OK, "No Sessions");                 // the workspaces
  dialogs.ExpectOpenFile("", wxID_CANCEL);
  dialogs.ExpectOpenFile("", wxID_CANCEL);                       // images: no row selected
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CLOSE; });  // history
  dialogs.ExpectMessage(wxID_YES, "Same Folder");                // the parents of a and b are one folder
  dialogs.ExpectDialog(cancel);  // the two sync directions preview the parent folders' rows
  dialogs.ExpectDialog(cancel);
  dialogs.ExpectDialog(cancel);                                  // profiles
  dialogs.ExpectOpenFile("", wxID_CANCEL);                       // version resources
  dialogs.ExpectOpenFile("", wxID_CANCEL);                       // media
  dialogs.ExpectMessage(wxID_CANCEL, "Install Shell Integration");
  dialogs.ExpectDialog(cancel);  // the sync rules
  dialogs.ExpectMessage(wxID_OK, "Suggest Ignore Patterns");
  dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; });  // change heatmap
  dialogs.ExpectDialog(cancel);                              // diff of diffs, step 1
  // Three levels fit the reactions map. The outer call takes the title; the middle level is the
  // factory called before the event; the innermost checks, after the event, that the latest dialog
  // seen carried that title.
  auto lastDialog = [&dialogs](const std::string& title) {
    return [&dialogs, title] {
      return [&dialogs, title] {
        ASSERT_FALSE(dialogs.SeenDialogs().empty());
        EXPECT_EQ(dialogs.SeenDialogs().back().title, title);
      };
    };
  };
  // The four quick-filter toggles sit at kIdQuickFilterAll + 0 to + 3. After a toggle row, exactly
  // the toggle whose id was sent must be on and the other three off.
  auto onlyToggleOn = [this](int id) {
    return [this, id] {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(frame->quickFilterToggles[i]->GetValue(), kIdQuickFilterAll + i == id);
    };
  };
  // A row that shows nothing and leaves the status as it was.
  auto unchanged = [&] {
    // The init-captures take the status and the dialog count when the factory runs, before the
    // event, so the check proves the event changed neither.
    return [&, status = Status(), seen = dialogs.SeenDialogs().size()] {
      EXPECT_EQ(Status(), status);
      EXPECT_EQ(dialogs.SeenDialogs().size(), seen);
    };
  };
  // The run count is read before the event. After the frame goes idle, exactly one more run must
  // have started.
  auto oneRun = [this] {
    int before = started;
    return [this, before] {
      WaitForIdle();
      EXPECT_EQ(started, before + 1);
    };
  };
  // What each bound row does, checked right after its event.
  std::map<std::pair<Kind, int>, std::function<std::function<void()>()>> reactions = {
      {{Kind::Button, 6000}, oneRun},
      {{Kind::Menu, 6000}, oneRun},
      {{Kind::Menu, 5000}, oneRun},
      {{Kind::Timer, 6119}, oneRun},  // a change is pending from the watcher row
      {{Kind::Button, 6001},
       [this] {
         // The flag is set even with no run going. The loop resets it after each reacting row so
         // it cannot stop a later run.
         return [this] {
           EXPECT_EQ(frame->cancelRequested.load(), 1);
           EXPECT_EQ(Status(), "Stopping...");
         };
       }},
      {{Kind::Button, 6004}, [this] { return [this] { EXPECT_EQ(Status(), "Results cleared"); }; }},
      {{Kind::Menu, 6004}, [this] { return [this] { EXPECT_EQ(Status(), "Results cleared"); }; }},
      {{Kind::Toggle, 6021}, [&] { return onlyToggleOn(6021); }},
      {{Kind::Toggle, 6022}, [&] { return onlyToggleOn(6022); }},
      {{Kind::Toggle, 6023}, [&] { return onlyToggleOn(6023); }},
      {{Kind::Toggle, 6024}, [&] { return onlyToggleOn(6024); }},
      {{Kind::Text, 6010}, [this] { return [this] { EXPECT_TRUE(Status().starts_with("Showing ")) << Status(); }; }},
      {{Kind::Menu, 6015}, lastDialog("Theme Changed")},
      {{Kind::Menu, 6016}, lastDialog("Colour Settings")},
      {{Kind::Menu, 6037}, lastDialog("Find Similar Files")},
      {{Kind::Menu, 6038}, lastDialog("Find All Duplicates")},
      {{Kind::Menu, 5014}, lastDialog("About Tarnwell")},
      {{Kind::Menu, 6019}, lastDialog("Tarnwell - Help")},
      {{Kind::Menu, 6020}, lastDialog("Documentation Not Found")},
      {{Kind::Menu, 6025}, lastDialog("Submit Bug Report / Feedback")},
      {{Kind::Menu, 6013}, lastDialog("GitHub Authentication")},
      {{Kind::Menu, 6014}, lastDialog("Plugin Manager")},
      {{Kind::Menu, 6047}, lastDialog("Compare Clipboard Text")},
      {{Kind::Menu, 6048}, lastDialog("No Files")},
      {{Kind::Menu, 6049}, lastDialog("Text Replacement Rules")},
      {{Kind::Menu, 6050}, lastDialog("Folder Snapshots")},
      {{Kind::Menu, 6106}, lastDialog("Grammar Rules")},
      {{Kind::Menu, 6072}, lastDialog("No File Selected")},
      {{Kind::Menu, 6073}, lastDialog("File Versioning Settings")},
      {{Kind::Menu, 6066}, lastDialog("Select first image")},
      {{Kind::Menu, 6077}, lastDialog("Comparison History")},
      {{Kind::Menu, 6101}, lastDialog("Select files to compare versions")},
      {{Kind::Button, 6007}, lastDialog("Manage N-Way Bookmarks")},
      {{Kind::Menu, 6007}, lastDialog("Manage N-Way Bookmarks")},
      {{Kind::Choice, 6008}, [&] { return [&, before = dialogs.SeenDialogs().size()] {  // "(None)"
         // Choosing position 0 opens nothing and leaves the second source at b.
         EXPECT_EQ(dialogs.SeenDialogs().size(), before);
         EXPECT_EQ(frame->inputPanel->GetSources().at(1).location, dir / "b");
       }; }},
      {{Kind::Menu, 6009}, lastDialog("Add/Edit N-Way Bookmark")},
      {{Kind::Menu, 6100}, lastDialog("Profiles")},
      {{Kind::Menu, 6102}, lastDialog("Select media files to compare")},
      {{Kind::Menu, 6078},
       [this] {
         // The benchmark window is found among the top-level windows by its parent and label, then
         // destroyed, so it does not stay open behind the later rows.
         return [this] {  // shown without waiting
           wxWindow* benchmark = nullptr;
           for (wxWindow* window : wxTopLevelWindows)
             if (window->GetParent() == frame && window->GetLabel() == wxS("Hashing Performance Benchmark"))
               benchmark = window;
           ASSERT_NE(benchmark, nullptr);
           benchmark->Destroy();
         };
       }},
      {{Kind::Menu, 6051}, lastDialog("Open Script File")},
      {{Kind::Menu, 6107}, lastDialog("Scheduled Scripts")},
      {{Kind::Menu, 6017}, [this] { return [this] { EXPECT_TRUE(frame->compactLayout); }; }},
      {{Kind::Menu, 6018}, [this] { return [this] { EXPECT_TRUE(frame->dualPaneMode); }; }},
      {{Kind::Menu, 6059}, [this] { return [this] { EXPECT_TRUE(frame->filtersSuppressed); }; }},
      {{Kind::Menu, 6028}, [&] { return [&, before = dialogs.SeenDialogs().size()] {  // no row is selected
         EXPECT_EQ(dialogs.SeenDialogs().size(), before);
       }; }},
      {{Kind::Menu, 6034}, [&] { return [&, before = dialogs.SeenDialogs().size()] {  // no row is selected
         EXPECT_EQ(dialogs.SeenDialogs().size(), before);
       }; }},
      {{Kind::Menu, 6035}, [&] { return [&, before = dialogs.SeenDialogs().size()] {
         EXPECT_EQ(dialogs.SeenDialogs().size(), before);
       }; }},
      {{Kind::Menu, 6036}, [&] { return [&, before = dialogs.SeenDialogs().size()] {
         EXPECT_EQ(dialogs.SeenDialogs().size(), before);
       }; }},
      {{Kind::Menu, 6079}, lastDialog("Compare Specific Files (N-Way)")},
      {{Kind::Menu, 6039}, lastDialog("CSV/TSV Comparison")},
      {{Kind::Menu, 6040}, lastDialog("Generate Patch")},
      {{Kind::Menu, 6041}, lastDialog("Open Patch File")},
      {{Kind::Menu, 6042}, lastDialog("Open File for Hex View")},
      {{Kind::Menu, 6043}, lastDialog("Open File in Text Editor")},
      {{Kind::Menu, 6044}, lastDialog("Select BASE directory")},
      {{Kind::Menu, 6045}, lastDialog("Open first Excel file")},
      {{Kind::Menu, 6046}, lastDialog("Registry Toolkit")},
      {{Kind::Menu, 6118}, [this] { return [this] { EXPECT_NE(frame->fileWatcher, nullptr); }; }},
      {{Kind::Watcher, wxID_ANY}, [this] { return [this] { EXPECT_TRUE(frame->changePending); }; }},
      {{Kind::Button, 6003}, lastDialog("Export Results")},
      {{Kind::Menu, 6003}, lastDialog("Export Results")},
      {{Kind::Button, 6005}, lastDialog("Filter Patterns")},
      {{Kind::Menu, 6005}, lastDialog("Filter Patterns")},
      {{Kind::Button, 6054}, lastDialog("Exclude Folders")},
      {{Kind::Menu, 6011}, lastDialog("Info")},
      {{Kind::Menu, 6012}, lastDialog("Info")},
      {{Kind::Menu, 6060}, lastDialog("No Results")},
      {{Kind::Menu, 6061}, lastDialog("Compare Info")},
      {{Kind::Menu, 6062}, lastDialog("Customise Columns")},
      {{Kind::Menu, 6097},
       [this] {
         // This row compares the parent folders instead. The sources are set back to a and b so
         // the rows after it work on the original pair.
         int before = started;
         return [this, before] {
           WaitForIdle();
           EXPECT_EQ(started, before + 1);  // the parents of a and b
           SetSources({dir / "a", dir / "b"});
         };
       }},
      {{Kind::Menu, 6002}, lastDialog("Tarnwell")},
      {{Kind::Menu, 6109},
       [this] {
         // A new session opens as the second tab, index 1.
         return [this] {
           EXPECT_EQ(Status(), "New session created.");
           EXPECT_EQ(frame->shownTab, 1);
         };
       }},
      {{Kind::Menu, 6110},
       [this] {
         return [this] {  // the new tab, unchanged, closes without a question
           EXPECT_EQ(Status(), "Session: Session 1");
           EXPECT_EQ(frame->shownTab, 0);
           EXPECT_EQ(frame->inputPanel->GetSources().at(0).location, dir / "a");
         };
       }},
      {{Kind::Menu, 6111}, lastDialog("Rename Session")},
      {{Kind::Menu, 6074}, lastDialog("Save Session")},
      {{Kind::Menu, 6075}, lastDialog("Info")},
      {{Kind::Menu, 6076}, lastDialog("Info")},
      {{Kind::Menu, 6064}, lastDialog("No Sessions")},
      {{Kind::Menu, 6065}, lastDialog("Open Workspace")},
      {{Kind::Menu, 6096},
       [this] {
         // While locked, Compare is disabled. The lock is then turned off again and the status
         // must confirm it.
         return [this] {
           EXPECT_EQ(Status(), "Session locked");
           EXPECT_FALSE(frame->compareButton->IsEnabled());
           SendCheck(kIdToggleSessionLock, false);  // the rows after it run comparisons
           EXPECT_EQ(Status(), "Session unlocked");
         };
       }},
      {{Kind::Menu, 6114},
       [this] { return [this] { EXPECT_EQ(Status(), "No more unreviewed differences."); }; }},
      {{Kind::Menu, 6115}, lastDialog("Suggest Ignore Patterns")},
      {{Kind::Menu, 6112}, lastDialog("Comparison History")},
      {{Kind::Menu, 6113}, lastDialog("Clear History")},
      {{Kind::Menu, 6116}, lastDialog("Change Heatmap — Most Frequently Differing Files")},
      {{Kind::Menu, 6117}, lastDialog("Diff of Diffs — Step 1 of 2")},
      {{Kind::Menu, 5006},
       [this] {
         // The id is taken before pumping, because the frame pointer dangles once the window is
         // destroyed. PumpUntil waits until no window has that id. Clearing frame makes the loop
         // and the final check treat the window as gone.
         return [this] {
           wxWindowID id = frame->GetId();
           EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindWindowById(id) == nullptr; }));
           frame = nullptr;  // closed and destroyed by its own handler
         };
       }},
      // Sync, rename, select, undo and the file manager's verbs, with no rows yet.
      {{Kind::Button, 6006}, lastDialog("Info")},
      {{Kind::Menu, 6006}, lastDialog("Info")},
      {{Kind::Menu, 6098}, lastDialog("Sync Preview")},
      {{Kind::Menu, 6099}, lastDialog("Sync Preview")},
      {{Kind::Menu, 6104}, lastDialog("Install Shell Integration")},
      {{Kind::Menu, 6105}, lastDialog("Sync Rules")},
      {{Kind::Menu, 6063}, [this] { return [this] { EXPECT_EQ(Status(), "Select a file to rename."); }; }},
      {{Kind::Menu, 6055}, unchanged},
      {{Kind::Menu, 6056}, unchanged},
      {{Kind::Menu, 6057}, unchanged},
      {{Kind::Menu, 6058}, unchanged},
      {{Kind::Menu, 6103}, unchanged},  // nothing to undo
      // Copy, merge, properties and the open commands: no row is selected.
      {{Kind::Menu, 6026}, unchanged},
      {{Kind::Menu, 6027}, unchanged},
      {{Kind::Menu, 6029}, unchanged},
      {{Kind::Menu, 6030}, unchanged},
      {{Kind::Menu, 6031}, unchanged},
      {{Kind::Menu, 6032}, unchanged},
      {{Kind::Menu, 6033}, unchanged},
      {{Kind::UpdateUi, 6103},
       [this] {
         // The check sends its own undo update event and reads back what the handler set: enabled
         // explicitly set to false, and the entry's label with its shortcut.
         return [this] {
           wxUpdateUIEvent event(kIdUndo);
           frame->ProcessWindowEvent(event);
           EXPECT_TRUE(event.GetSetEnabled());
           EXPECT_FALSE(event.GetEnabled());
           EXPECT_EQ(FromWx(event.GetText()), "&Undo\tCtrl+Z");
         };
       }},
  };

  // The trace names each row's kind and id, so a failure points to the row that caused it.
  for (const TableRow& row : kCommandTable) {
    SCOPED_TRACE(std::string(KindName(row.kind)) + " " + std::to_string(row.id));
    auto reaction = reactions.find({row.kind, row.id});
    // Rows without a reaction are still sent. They must be disabled, start no run and leave the
    // status as it was, which proves nothing is bound to them.
    if (reaction == reactions.end()) {
      EXPECT_TRUE(IsDisabled(row));
      int before = started;
      std::string status = Status();
      Send(row);
      GuiTest::Pump();
      EXPECT_EQ(started, before);
      EXPECT_EQ(Status(), status);
      continue;
    }
    // The factory runs before Send, so every value captured for comparison is taken before the
    // event changes anything.
    std::function<void()> check = reaction->second();
    Send(row);
    check();
    // The stop flag is cleared after each reacting row so a Stop row cannot cancel runs started by
    // later rows.
    if (frame != nullptr) frame->cancelRequested.store(0);
  }
  EXPECT_EQ(frame, nullptr);  // Exit, the last row, closed the window
}

// Live watch is on, a change is pending and there are last sources, so the right timer would start
// a run. An unbound menu id, a timer with another id and an undo update event must start nothing,
// and they must leave the pending change and the status as they were.
TEST_F(MainFrameCommandsTest, UnknownCommandsAndOtherTimersReachNothing) {
  MakeFrame();
  SetSources({dir / "a", dir / "b"});
  frame->lastSources = {SourceLocation(dir / "a")};
  SendCheck(kIdToggleLiveWatch, true);
  frame->changePending = true;
  std::string status = Status();
  GuiTest::SendMenu(frame, 6200);
  wxTimer other(frame, 6120);
  wxTimerEvent tick(other);
  frame->ProcessWindowEvent(tick);
  wxUpdateUIEvent undoUi(kIdUndo);
  frame->ProcessWindowEvent(undoUi);
  // The pause gives any queued handler time to run before the checks.
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(frame->changePending);
  EXPECT_EQ(Status(), status);
}

TEST_F(MainFrameCommandsTest, TheMenuBarCarriesTheSessionAndEditEntriesAndTheCheckMarks) {
  MakeFrame();
  wxMenuBar* bar = frame->GetMenuBar();
  int session = bar->FindMenu(wxS("Session"));
  ASSERT_NE(session, wxNOT_FOUND);
  EXPECT_NE(bar->GetMenu(session)->FindItem(wxS("&Lock Session")), wxNOT_FOUND);
  EXPECT_NE(bar->GetMenu(session)->FindItem(wxS("Save Session...")), wxNOT_FOUND);
  int edit = bar->FindMenu(wxS("Edit"));
  ASSERT_NE(edit, wxNOT_FOUND);
  EXPECT_NE(bar->GetMenu(edit)->FindItem(kIdUndo), nullptr);
  // These are the entries Send drives through SendCheck; each must exist and be checkable.
  for (int id : {kIdToggleResultsLayout, kIdToggleDualPane, kIdToggleFiltersSuppressed, kIdToggleSessionLock,
                 kIdToggleLiveWatch}) {
    ASSERT_NE(bar->FindItem(id), nullptr) << id;
    EXPECT_TRUE(bar->FindItem(id)->IsCheckable()) << id;
  }
  // Every menu row of the table must have an entry in the bar, so disabled menu rows are really
  // present and not just missing.
  for (const TableRow& row : kCommandTable) {
    if (row.kind == Kind::Menu) {
      EXPECT_NE(bar->FindItem(row.id), nullptr) << row.id;
    }
  }
  EXPECT_TRUE(frame->compareButton->IsEnabled());
  EXPECT_TRUE(frame->FindWindow(kIdExportCsv)->IsEnabled());
  GuiTest::SaveScreenshot(frame, "main_window_with_menus");
}

// Clearing with no rows must still publish results_cleared once.
TEST_F(MainFrameCommandsTest, ClearEmptiesRowsAndViewsAndTellsTheStatusRecord) {
  MakeFrame();
  std::vector<std::map<std::string, std::string>> cleared;
  int subscription =
      EventBus::Instance().Subscribe("results_cleared", [&](const BusEvent& event) { cleared.push_back(event.data); });
  GuiTest::SendButton(frame->FindWindow(kIdClearResults));  // with no rows
  EXPECT_EQ(cleared.size(), 1u);

  RunToEnd({dir / "a", dir / "b"});
  ASSERT_EQ(frame->allResults.size(), 2u);
  // The taskbar progress set by the run must be gone after the clear.
  ASSERT_TRUE(taskbar->bar.has_value());
  GuiTest::SendMenu(frame, kIdClearResults);
  // The subscriber captures the local vector by reference, so it is removed before the test can
  // end.
  EventBus::Instance().Unsubscribe(subscription);
  EXPECT_TRUE(frame->allResults.empty());
  EXPECT_TRUE(frame->shownResults.empty());
  EXPECT_TRUE(frame->resultsModel->TopLevel().empty());
  EXPECT_EQ(frame->summaryCards->GetItemCount(), 0);
  EXPECT_TRUE(frame->resultsText->IsEmpty());
  for (wxButton* button : frame->resultButtons) EXPECT_FALSE(button->IsEnabled());
  EXPECT_EQ(frame->progressGauge->GetValue(), 0);
  EXPECT_EQ(Status(), "Results cleared");
  EXPECT_EQ(FromWx(frame->GetStatusBar()->GetStatusText(0)), "Results cleared");
  EXPECT_FALSE(taskbar->bar.has_value());
  // The shared status record goes back to idle, with all six counters at zero.
  ComparisonStatus status = ComparisonStatusStore::Instance().Get();
  EXPECT_EQ(status.state, "idle");
  EXPECT_EQ(status.counters, (std::array<int32_t, 6>{}));
  ASSERT_EQ(cleared.size(), 2u);
  EXPECT_EQ(cleared[1], (std::map<std::string, std::string>{{"message", "Results cleared"}}));
}

// In identity mode the clear empties the tree list and the summary cards but keeps both identity
// group lists at their previous size.
TEST_F(MainFrameCommandsTest, ClearAfterAnIdentityRunEmptiesTheListsButKeepsTheGroups) {
  MakeFrame();
  frame->matchByIdentity->SetValue(true);
  RunToEnd({dir / "a", dir / "b"});
  ASSERT_FALSE(frame->allIdentityResults.empty());
  ASSERT_NE(frame->identityList->GetFirstItem(), wxTreeListItem());
  size_t groups = frame->allIdentityResults.size();
  GuiTest::SendButton(frame->FindWindow(kIdClearResults));
  EXPECT_FALSE(frame->identityList->GetFirstItem().IsOk());
  EXPECT_EQ(frame->summaryCards->GetItemCount(), 0);
  EXPECT_EQ(frame->allIdentityResults.size(), groups);
  EXPECT_EQ(frame->shownIdentityResults.size(), groups);
}

using TestKit::HeldProvider;

// The provider sets listing once the run reaches it and waits for release, so Stop is pressed
// while a run is surely active.
TEST_F(MainFrameCommandsTest, StopSaysStoppingUntilTheCompletionSaysWhatWasFound) {
  std::atomic<bool> listing{false};
  std::atomic<bool> release{false};
  MainFrameServices services;
  services.makeProvider = [&](const SourceLocation&) { return std::make_unique<HeldProvider>(&listing, &release); };
  MakeFrame(services);
  SetSources({dir / "a", dir / "b"});
  GuiTest::SendButton(frame->compareButton);
  ASSERT_TRUE(PumpUntil([&] { return listing.load(); }));
  ASSERT_TRUE(frame->stopButton->IsEnabled());
  GuiTest::SendButton(frame->stopButton);
  EXPECT_EQ(frame->cancelRequested.load(), 1);
  EXPECT_FALSE(frame->stopButton->IsEnabled());
  // For the 100 ms pause the run is still held, so the status must stay at "Stopping..." until
  // release lets the run end.
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(Status(), "Stopping...");
  release.store(true);
  WaitForIdle();
  EXPECT_TRUE(Status().starts_with("Comparison stopped (")) << Status();
}

// Two existing instances of size 5 each give an identical row. Callers change one size to make the
// row differ.
ComparisonResult RowAt(const std::string& path) {
  ComparisonResult row;
  row.relativePath = path;
  for (int i = 0; i < 2; ++i) {
    FileInstance instance;
    instance.exists = true;
    instance.size = 5;
    row.instances.push_back(instance);
  }
  row.status = row.GetStatusText();
  return row;
}

// Ten rows, two of which differ. With identical rows hidden, the view shows 2, and the search
// narrows that set further.
TEST_F(MainFrameCommandsTest, SearchShowsMatchingPathsThatPassTheViewFilter) {
  MakeFrame();
  frame->lastSources = {SourceLocation(dir / "a"), SourceLocation(dir / "b")};
  for (const char* path : {"src/Alpha.cpp", "src/beta.cpp", "docs/ALPHA.md", "docs/b.md", "alphabet.txt", "c1", "c2",
                           "c3", "c4", "c5"}) {
    frame->allResults.push_back(RowAt(path));
  }
  frame->allResults[0].instances[1].size = 6;  // src/Alpha.cpp differs
  frame->allResults[2].instances[1].size = 6;  // docs/ALPHA.md differs
  frame->filterIdentical->SetValue(true);     // the view filter hides the identical rows
  frame->RefreshResults();
  ASSERT_EQ(frame->shownResults.size(), 2u);

  // Matching ignores case: "aLPHa" matches three paths, but alphabet.txt is identical. The status
  // counts against all 10 rows.
  frame->searchBox->SetValue(wxS("aLPHa"));  // both must match: alphabet.txt stays hidden
  std::vector<std::string> shown;
  for (const ComparisonResult& row : frame->shownResults) shown.push_back(row.relativePath);
  EXPECT_EQ(shown, (std::vector<std::string>{"src/Alpha.cpp", "docs/ALPHA.md"}));
  EXPECT_EQ(Status(), "Showing 2 of 10 items");
  frame->resultsNotebook->SetSelection(1);
  GuiTest::Pump();
  GuiTest::SaveScreenshot(frame, "search_results");

  // src/beta.cpp matches but is identical, so nothing shows. Clearing both the filter and the
  // search brings back all 10.
  frame->searchBox->SetValue(wxS("beta"));
  EXPECT_TRUE(frame->shownResults.empty());
  EXPECT_EQ(Status(), "Showing 0 of 10 items");
  frame->filterIdentical->SetValue(false);
  frame->searchBox->SetValue(wxString());
  EXPECT_EQ(frame->shownResults.size(), 10u);
  EXPECT_EQ(Status(), "Showing 10 of 10 items");
}

TEST_F(MainFrameCommandsTest, TheLayoutEntrySwitchesTheResultPanelsAndKeepsItsCheckMark) {
  MakeFrame();
  // Plain panels stand in for both views so the test can check which one the layout entry shows.
  frame->resultsPanel = new wxPanel(frame->mainPanel);
  frame->alternatePanel = new wxPanel(frame->mainPanel);
  SendCheck(kIdToggleResultsLayout, true);
  EXPECT_TRUE(frame->compactLayout);
  EXPECT_TRUE(frame->resultsPanel->IsShown());
  EXPECT_FALSE(frame->alternatePanel->IsShown());
  EXPECT_TRUE(frame->GetMenuBar()->IsChecked(kIdToggleResultsLayout));
  SendCheck(kIdToggleResultsLayout, false);
  EXPECT_FALSE(frame->compactLayout);
  EXPECT_FALSE(frame->resultsPanel->IsShown());
  EXPECT_TRUE(frame->alternatePanel->IsShown());
  EXPECT_FALSE(frame->GetMenuBar()->IsChecked(kIdToggleResultsLayout));
}

// With one source the swap does nothing and starts no run. With two it swaps them, runs once, and
// lastSources records the swapped order.
TEST_F(MainFrameCommandsTest, SwapNeedsTwoSourcesAndThenRunsWithThemSwapped) {
  MakeFrame();
  SetSources({dir / "a"});
  frame->SwapFirstTwoSources();
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(started, 0);
  EXPECT_EQ(frame->inputPanel->GetSources()[0].location, dir / "a");

  SetSources({dir / "a", dir / "b"});
  frame->SwapFirstTwoSources();
  WaitForIdle();
  EXPECT_EQ(started, 1);
  std::vector<SourceLocation> sources = frame->inputPanel->GetSources();
  EXPECT_EQ(sources[0].location, dir / "b");
  EXPECT_EQ(sources[1].location, dir / "a");
  ASSERT_EQ(frame->lastSources.size(), 2u);
  EXPECT_EQ(frame->lastSources[0].location, dir / "b");
}

TEST_F(MainFrameCommandsTest, APairOpensInTheViewerLabelledBySourcePosition) {
  MakeFrame();
  ScriptedDialogs dialogs;
  // The viewer must get both paths in source order, with the frame as parent, and each pane header
  // must carry its "Source N" label, counted from 1.
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    auto* viewer = dynamic_cast<NWayDiffViewerDialog*>(&dialog);
    EXPECT_NE(viewer, nullptr);
    if (viewer == nullptr) return wxID_CANCEL;
    EXPECT_EQ(viewer->filePaths, (std::vector<std::string>{dir / "a/x.txt", dir / "b/x.txt"}));
    EXPECT_EQ(viewer->fileName, "x.txt");
    EXPECT_EQ(viewer->GetParent(), frame);
    std::vector<std::string> headers;
    for (const SourcePane& pane : viewer->sourcePanes) headers.push_back(FromWx(pane.header->GetLabel()));
    EXPECT_EQ(headers.size(), 2u);
    for (size_t i = 0; i < headers.size(); ++i) {
      const std::string label = "Source " + std::to_string(i + 1);
      EXPECT_NE(headers[i].find(label), std::string::npos) << headers[i];
    }
    EXPECT_NE(viewer->FindWindowByLabel(wxS("Important Difference")), nullptr);  // the minor flag is off
    return wxID_CANCEL;
  });
  frame->OpenPairInViewer(dir / "a/x.txt", dir / "b/x.txt", "x.txt");
}

}  // namespace
}  // namespace Tarnwell
