// The main window in its themes and at start: controls that keep their disabled and pressed
// looks through theme switches, the viewer on the theme's background, row colours by class,
// rows opened by double-click, and a start that shows the last run's sources.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/tglbtn.h>

#include <filesystem>
#include <map>

#include "dialogs/directory_input_panel.h"
#include "dialogs/model/source_kind.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/results_model.h"
#include "platform/gui/state_colours.h"
#include "presentation/theme_colour_hex.h"
#include "presentation/theme_manager.h"
#include "presentation/theme_state_colours.h"
#include "sources/git_test_repository.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

using GuiTest::ScriptedDialogs;
using TestKit::WriteFile;

// Each test starts on the light theme and ends on it again, because `ThemeManager` is a shared
// instance: a switch made in one test would otherwise carry over into the next window.
class MainWindowLookTest : public TestKit::MainFrameWindowTest {
 protected:
  // `hasCustom` is cleared only here, so that no custom colours from an earlier test are mixed
  // into the light set.
  MainWindowLookTest() {
    theme.baseTheme = BaseTheme::Light;
    theme.current = MakeLightColours();
    theme.hasCustom = false;
  }
  // Only the base theme and its colours are put back on teardown; whether custom colours are
  // present is left to the next constructor.
  ~MainWindowLookTest() override {
    theme.baseTheme = BaseTheme::Light;
    theme.current = MakeLightColours();
  }
  // The window as the program starts it: built, then given the saved theme.
  MainFrame* StartFrame() {
    MakeFrame();
    // The theme is applied after `MakeFrame` has built and shown the window, as at program start;
    // the pump then lets GTK restyle the widgets, which it does on its next frame.
    theme.ApplyToAllWindows(frame);
    GuiTest::Pump();
    return frame;
  }
  // `SetBaseTheme` alone does not recolour an open window, so each switch is followed by
  // `ApplyToAllWindows` on the frame and a pump.
  void SwitchTo(BaseTheme base) {
    theme.SetBaseTheme(base);
    theme.ApplyToAllWindows(frame);
    GuiTest::Pump();
  }
  // What a disabled button shows: its enabled state, its own colour and the colour GTK draws.
  struct Look {
    // Only disabled buttons are collected, so this is false in every entry; comparing it still
    // catches a button that comes back enabled with a disabled look.
    bool enabled;
    std::string colour;
    // This is the text colour GTK actually renders, which can differ from `colour`, the foreground
    // the button was given.
    std::string drawn;
    // The defaulted equality lets the whole map taken at the end be compared with the one taken at
    // start in a single expectation.
    bool operator==(const Look&) const = default;
  };
  // The map is keyed by label, so two disabled buttons that share a label keep one entry, the last
  // one seen.
  std::map<std::string, Look> DisabledButtonLooks() {
    std::map<std::string, Look> looks;
    for (wxButton* button : GuiTest::ChildrenOf<wxButton>(frame))
      if (!button->IsEnabled())
        looks[FromWx(button->GetLabel())] = {button->IsEnabled(), ColourToHex(button->GetForegroundColour()),
                                             ColourToHex(DrawnTextColour(button))};
    return looks;
  }
  ThemeManager& theme = *ThemeManager::Instance();
};

TEST_F(MainWindowLookTest, DisabledButtonsAndThePressedToggleKeepTheirLooksThroughThemeSwitches) {
  StartFrame();
  // GTK restyles a widget at its next frame, not at once.
  auto settle = [this] {
    // The expected colours are read from `theme.current` each time the lambda runs, so `settle`
    // must come after the switch it waits for.
    const std::string disabled = ColourToHex(DisabledTextColour(theme.current.btntxt, theme.current.btnbg));
    const std::string accent = ColourToHex(theme.current.accent);
    // This waits until both conditions hold: the Stop button is drawn in the disabled text colour
    // and the first quick filter is drawn in the accent. A pump that times out fails with the
    // theme's name.
    EXPECT_TRUE(GuiTest::PumpUntil([&] {
      return ColourToHex(DrawnTextColour(frame->stopButton)) == disabled &&
             ColourToHex(DrawnBackgroundColour(frame->quickFilterToggles[0])) == accent;
    })) << theme.GetBaseThemeName();
  };
  settle();
  // This is a snapshot taken in the light theme before any switch; the loop below ends on light,
  // so the final comparison checks the round trip.
  const std::map<std::string, Look> atStart = DisabledButtonLooks();
  ASSERT_TRUE(atStart.contains("Stop"));
  // Stop and the result buttons are disabled before any run, so fewer than three entries would
  // mean a button was missed by the walk.
  ASSERT_GE(atStart.size(), 3u);  // Stop, the result buttons, ...
  for (BaseTheme base : {BaseTheme::Dark, BaseTheme::Colorblind, BaseTheme::Light}) {
    SwitchTo(base);
    settle();
    const std::string enabledText = ColourToHex(DrawnTextColour(frame->compareButton));
    const std::string disabledText = ColourToHex(DrawnTextColour(frame->stopButton));
    EXPECT_NE(disabledText, enabledText) << theme.GetBaseThemeName();
    // The disabled colour is derived from the theme's button text over the button background, not
    // taken from a fixed palette entry.
    EXPECT_EQ(disabledText, ColourToHex(DisabledTextColour(theme.current.btntxt, theme.current.btnbg)));
    // The pressed quick filter ("All") stands out from the released ones.
    wxToggleButton* pressed = frame->quickFilterToggles[0];
    // The first quick filter is "All", which is pressed at start; the check against
    // `quickFilterToggles[1]` shows that the accent marks only the pressed one.
    ASSERT_TRUE(pressed->GetValue());
    EXPECT_EQ(ColourToHex(DrawnBackgroundColour(pressed)), ColourToHex(theme.current.accent)) << theme.GetBaseThemeName();
    EXPECT_NE(ColourToHex(DrawnBackgroundColour(frame->quickFilterToggles[1])), ColourToHex(theme.current.accent));
    if (base == BaseTheme::Dark) GuiTest::SaveScreenshot(frame, "look_dark_start");
  }
  EXPECT_EQ(DisabledButtonLooks(), atStart);
}

TEST_F(MainWindowLookTest, TheLayoutEntryStaysDisabledWithoutAnAlternatePanel) {
  StartFrame();
  // Without an alternate panel there is nothing to switch the results layout to, so its menu entry
  // must stay disabled.
  EXPECT_EQ(frame->alternatePanel, nullptr);
  EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(kIdToggleResultsLayout));
}

TEST_F(MainWindowLookTest, RowsAreColouredByClassAndFoldersByTheStrongestRowTheyHold) {
  StartFrame();
  WriteFile(dir / "a/same.txt", "x\n");
  WriteFile(dir / "b/same.txt", "x\n");
  WriteFile(dir / "a/sub/changed.txt", "one\n");
  WriteFile(dir / "b/sub/changed.txt", "other\n");
  WriteFile(dir / "a/sub/only.txt", "x\n");
  // Deep comparison is set before the run so that files are compared by content, giving the three
  // classes of row that are checked below.
  frame->deepComparison->SetValue(true);
  // The switch comes before the run, so the rows are built while the dark colours are current.
  SwitchTo(BaseTheme::Dark);
  RunToEnd({dir / "a", dir / "b"});
  // The flat view is turned off so that the folder `sub` gets its own node, whose colour and
  // status are checked.
  frame->flatView->SetValue(false);
  frame->RefreshResults();
  std::map<std::string, std::pair<std::string, std::string>> rows;  // name -> background, status
  for (const auto& node : frame->resultsModel->Tree().nodes) {
    wxDataViewItemAttr attr;
    // Every node, folder or file, must yield an attribute, and all of them use the list text
    // colour; only the background tells the classes apart.
    ASSERT_TRUE(frame->resultsModel->RowAttr(*node, attr)) << node->name;
    EXPECT_EQ(ColourToHex(attr.GetColour()), ColourToHex(theme.current.listtxt));
    rows[node->name] = {ColourToHex(attr.GetBackgroundColour()), FromWx(frame->resultsModel->CellText(*node, 2))};
  }
  EXPECT_EQ(rows["same.txt"].first, ColourToHex(theme.current.rowidentical));
  EXPECT_EQ(rows["changed.txt"].first, ColourToHex(theme.current.rowcontentdiff));
  EXPECT_EQ(rows["only.txt"].first, ColourToHex(theme.current.rowmissing));
  // `sub` holds `changed.txt` (differ) and `only.txt` (missing), so its status counts both, and it
  // takes the content-diff background as the stronger of the two.
  EXPECT_EQ(rows["sub"], std::make_pair(ColourToHex(theme.current.rowcontentdiff), std::string("1 differ, 1 missing")));
  // The status column is wide enough for the texts it shows.
  wxDataViewColumn* status = frame->resultsView->GetColumn(2);
  // Each status text, folder summaries included, must fit its column at the current font, so that
  // none is cut off.
  for (const auto& [name, row] : rows)
    EXPECT_LE(frame->resultsView->GetTextExtent(ToWx(row.second)).GetWidth(), status->GetWidth()) << name;
  GuiTest::SaveScreenshot(frame, "look_dark_results");
}

// Every pane on the theme's text background, its keyword "return" readable on it.
void ExpectThemedPanes(const NWayDiffViewerDialog& viewer, const ThemeColours& colours) {
  // `sourcePanes` holds one pane for each source, so two here.
  for (const SourcePane& pane : viewer.sourcePanes) {
    ASSERT_NE(pane.text, nullptr);
    EXPECT_EQ(ColourToHex(pane.text->GetBackgroundColour()), ColourToHex(colours.textbg));
    // Both sources contain `return`, and `Find` gives the index of its first occurrence in each
    // pane.
    const long keyword = pane.text->GetValue().Find(wxS("return"));
    ASSERT_NE(keyword, wxNOT_FOUND);
    wxTextAttr style;
    // The style is read one character into the word, so that the position is surely inside the
    // keyword's styled range and not on its edge.
    ASSERT_TRUE(pane.text->GetStyle(keyword + 1, style));
    ASSERT_TRUE(style.GetTextColour().IsOk());
    // 4.5 is the WCAG AA contrast ratio for normal text, so the keyword colour must stay readable
    // on the dark text background.
    EXPECT_GE(ContrastRatio(style.GetTextColour(), colours.textbg), 4.5)
        << ColourToHex(style.GetTextColour());
  }
}

TEST_F(MainWindowLookTest, ADoubleClickOpensTheRowInTheViewerOnTheThemesBackground) {
  StartFrame();
  // The two files differ only in their return value, so the row is a differing file and both panes
  // contain the keyword.
  WriteFile(dir / "a/main.cpp", "int main() {\n  return 0;\n}\n");
  WriteFile(dir / "b/main.cpp", "int main() {\n  return 1;\n}\n");
  SwitchTo(BaseTheme::Dark);
  RunToEnd({dir / "a", dir / "b"});
  // `SelectResult` asserts that the row is selected, which the activation event below relies on
  // for its item.
  SelectResult("main.cpp");
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    auto* viewer = dynamic_cast<NWayDiffViewerDialog*>(&dialog);
    EXPECT_NE(viewer, nullptr);
    // Returning early keeps the script from dereferencing a null pointer when some other dialog
    // opens; the `EXPECT_NE` above has already failed the test.
    if (viewer == nullptr) return wxID_CANCEL;
    // The panes are checked before the dialog is shown, so their colours come from the viewer's
    // own setup and not from a later repaint.
    ExpectThemedPanes(*viewer, theme.current);
    dialog.Show();
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&dialog, "look_dark_viewer");
    dialog.Hide();
    return wxID_CANCEL;
  });
  // An activation event on the current selection is what a double-click sends, so dispatching it
  // opens the viewer through the scripted dialog above.
  wxDataViewEvent activated(wxEVT_DATAVIEW_ITEM_ACTIVATED, frame->resultsView, frame->resultsView->GetSelection());
  frame->resultsView->ProcessWindowEvent(activated);
}

TEST_F(MainWindowLookTest, ARestartShowsTheLastRunsSourcesAndOptionsWithoutItsRows) {
  StartFrame();
  WriteFile(dir / "left/x.txt", "1\n");
  WriteFile(dir / "right/x.txt", "2\n");
  frame->deepComparison->SetValue(true);
  frame->ignoreCase->SetValue(true);
  RunToEnd({dir / "left", dir / "right"});
  // The pointer is cleared so that `TearDown` does not destroy the first window a second time.
  frame->Destroy();
  frame = nullptr;
  GuiTest::Pump();

  // The new window uses the same temp folder, and so the same history database and sessions folder
  // that the first run saved into.
  StartFrame();  // a second window over the same folders, as the program starts
  std::vector<std::string> shown;
  for (const SourceLocation& source : frame->inputPanel->GetSources()) shown.push_back(source.location);
  EXPECT_EQ(shown, (std::vector<std::string>{dir / "left", dir / "right"}));
  EXPECT_TRUE(frame->deepComparison->GetValue());
  EXPECT_TRUE(frame->ignoreCase->GetValue());
  // Sources and options are restored, but the results list stays empty until a new run fills it.
  EXPECT_TRUE(frame->allResults.empty());
}

// The files are written before the window starts; `one` alone holds `only-here.txt`, so some rows
// are missing in two of the sources.
TEST_F(MainWindowLookTest, ThreeSourcesWithTheirSizesAndTimesFitTheWindow) {
  for (const char* name : {"one", "two", "three"}) {
    WriteFile(dir / (std::string(name) + "/docs/readme.txt"), std::string("about ") + name + "\n");
    WriteFile(dir / (std::string(name) + "/same.txt"), "same\n");
  }
  WriteFile(dir / "one/only-here.txt", "x\n");
  StartFrame();
  for (BaseTheme base : {BaseTheme::Light, BaseTheme::Dark}) {
    SwitchTo(base);
    RunToEnd({dir / "one", dir / "two", dir / "three"});
    int columns = 0;
    // The widths of all columns, including a size and a time column for each of the three sources,
    // are summed and must fit the client area with no horizontal scrolling.
    for (unsigned i = 0; i < frame->resultsView->GetColumnCount(); ++i) columns += frame->resultsView->GetColumn(i)->GetWidth();
    EXPECT_LE(columns, frame->resultsView->GetClientSize().GetWidth()) << theme.GetBaseThemeName();
    GuiTest::SaveScreenshot(frame, "look_three_sources_" + theme.GetBaseThemeName());
  }
}

// This is a GLib log handler: each message fails the test with its text and also counts it through
// the `int` passed as user data.
void CountToolkitWarning(const gchar*, GLogLevelFlags, const gchar* message, gpointer count) {
  ADD_FAILURE() << message;
  ++*static_cast<int*>(count);
}

TEST_F(MainWindowLookTest, TheColourSettingsOpenWithoutToolkitWarnings) {
  StartFrame();
  int warnings = 0;
  // Only the "Gtk" domain is caught, and only at the warning and critical levels; the handler
  // returns an id, which is needed to remove it.
  const guint handler = g_log_set_handler(
      "Gtk", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), CountToolkitWarning, &warnings);
  for (BaseTheme base : {BaseTheme::Light, BaseTheme::Dark}) {
    SwitchTo(base);
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([&](wxDialog& dialog) {
      dialog.Show();
      GuiTest::Pump();
      // `at(0)` throws if the dialog has no notebook, which ends this script with an error rather
      // than a silent pass.
      wxNotebook* pages = GuiTest::ChildrenOf<wxNotebook>(&dialog).at(0);
      for (size_t page = 0; page < pages->GetPageCount(); ++page) {
        // Every page is selected in turn, since GTK builds and styles a page's widgets when it is
        // first shown, which is where warnings would come from.
        pages->SetSelection(page);
        GuiTest::Pump();
        GuiTest::SaveScreenshot(&dialog, "look_colour_settings_" + theme.GetBaseThemeName() + "_" + std::to_string(page));
      }
      dialog.Hide();
      return wxID_CANCEL;
    });
    // The menu command opens the colour settings, and `dialogs` answers the dialog with the script
    // above.
    GuiTest::SendMenu(frame, kIdColourSettings);
  }
  // The handler is removed before `warnings` goes out of scope, so that no later log message
  // writes through a dangling pointer.
  g_log_remove_handler("Gtk", handler);
  EXPECT_EQ(warnings, 0);
}

TEST_F(MainWindowLookTest, TheSameFolderTwiceIsAskedAboutBeforeTheRun) {
  StartFrame();
  WriteFile(dir / "a/x.txt", "1\n");
  // The symlink makes the second source name the same folder through a different path, which the
  // window must still recognise.
  std::filesystem::create_directory_symlink(dir / "a", dir / "link");
  SetSources({dir / "a", dir / "link"});
  ScriptedDialogs dialogs;
  // Answering No must cancel the run: `started` counts only `comparison_started` events, so it
  // stays at 0.
  dialogs.ExpectMessage(wxID_NO, "Same Folder", "Source 1 and Source 2 are the same folder. Compare anyway?");
  GuiTest::SendButton(frame->compareButton);
  // The pause gives a run that was wrongly started time to post its event before the count is
  // checked.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(started, 0);
  dialogs.ExpectMessage(wxID_YES, "Same Folder");
  GuiTest::SendButton(frame->compareButton);
  WaitForIdle();
  // After Yes, exactly one run starts, from the second click alone.
  EXPECT_EQ(started, 1);
}

TEST_F(MainWindowLookTest, EveryRowCanBeRemovedOnceThereAreMoreThanTwoAndAKindChangeKeepsAFittingPath) {
  StartFrame();
  // Only `a` exists; the other three sources are missing folders, which the panel still shows as
  // rows.
  std::filesystem::create_directories(dir / "a");
  SetSources({dir / "a", dir / "b", dir / "c", dir / "d"});
  auto removeButtons = [&] {
    std::vector<bool> enabled;
    for (wxButton* button : GuiTest::ChildrenOf<wxButton>(frame->inputPanel))
      if (button->GetLabel() == wxS("Remove")) enabled.push_back(button->IsEnabled());
    return enabled;
  };
  // With four rows every Remove button is enabled; with two, both are disabled, so a comparison
  // never has fewer than two sources.
  EXPECT_EQ(removeButtons(), std::vector<bool>(4, true));
  SetSources({dir / "a", dir / "b"});
  EXPECT_EQ(removeButtons(), std::vector<bool>(2, false));

  wxChoice* kind = GuiTest::ChildrenOf<wxChoice>(frame->inputPanel).at(0);
  wxComboBox* path = GuiTest::ChildrenOf<wxComboBox>(frame->inputPanel).at(0);
  // `SetSelection` sends no event, so `SendChoice` is needed to run the panel's handler for the
  // kind change.
  kind->SetSelection(static_cast<int>(SourceKind::Git));
  GuiTest::SendChoice(kind, static_cast<int>(SourceKind::Git));
  // An existing folder still suits the Git kind, so the path is kept; a GitHub source needs a web
  // address, so the same path is cleared.
  EXPECT_EQ(FromWx(path->GetValue()), dir / "a");  // a folder is still a folder
  kind->SetSelection(static_cast<int>(SourceKind::GitHub));
  GuiTest::SendChoice(kind, static_cast<int>(SourceKind::GitHub));
  EXPECT_EQ(FromWx(path->GetValue()), "");  // but no GitHub address
}

TEST_F(MainWindowLookTest, ABranchRefreshReportsItsCountInTheStatusLine) {
  StartFrame();
  TestKit::GitTestRepository repository;
  repository.Write("a.txt", "a\n");
  repository.CommitAll("first");
  // The repository then has two branches: the one created by the first commit, and `develop`.
  repository.Git("branch develop");
  SetSources({repository.GitDir(), dir / "b"});
  wxChoice* kind = GuiTest::ChildrenOf<wxChoice>(frame->inputPanel).at(0);
  kind->SetSelection(static_cast<int>(SourceKind::Git));
  GuiTest::SendChoice(kind, static_cast<int>(SourceKind::Git));
  wxButton* refresh = nullptr;
  for (wxButton* button : GuiTest::ChildrenOf<wxButton>(frame->inputPanel))
    if (button->GetLabel() == wxS("Refresh Branches") && refresh == nullptr) refresh = button;
  ASSERT_NE(refresh, nullptr);
  // No dialog is scripted, so the branch count must reach the user through the status line alone.
  ScriptedDialogs dialogs;  // no box
  GuiTest::SendButton(refresh);
  EXPECT_EQ(Status(), "Found 2 branches");
}

}  // namespace
}  // namespace Tarnwell
