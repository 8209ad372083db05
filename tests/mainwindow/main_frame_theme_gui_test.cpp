// The main window's theme commands re-colour the open windows: the colour settings only after
// OK, the next theme at once.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/panel.h>

#include <stdexcept>
#include <string>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame.h"
#include "platform/gui/text_edge.h"
#include "presentation/colour_settings_model.h"
#include "presentation/theme_colour_hex.h"
#include "presentation/windows/theme_gui_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;

// Index of the entry that the first test picks in the colour settings dialog's first choice
// control; the test then checks that the stored base theme became Dark, so the index and the
// preset order must stay in step.
constexpr int kDark = 1;

// Clicks the dialog's button whose label matches exactly. It throws rather than returning quietly,
// so a renamed or missing button fails the scripted step at once.
void Press(wxDialog& dialog, const std::string& label) {
  for (wxButton* button : ChildrenOf<wxButton>(&dialog))
    if (FromWx(button->GetLabel()) == label) return GuiTest::SendButton(button);
  throw std::runtime_error("no button " + label);
}

class MainFrameThemeTest : public ThemeGuiTest {
 protected:
  // Builds a real main frame whose history database, sessions folder and bookmarks file all sit
  // under the fixture's dir rather than in a user profile. The pump lets the shown frame handle
  // its pending events before a test calls a command handler.
  MainFrameThemeTest() {
    MainFrameServices services;
    services.historyPath = dir / "history.db";
    services.sessionsFolder = dir / "sessions";
    services.bookmarksPath = dir / "bookmarks.json";
    frame = new MainFrame(std::move(services));
    frame->Show();
    GuiTest::Pump();
  }
  ~MainFrameThemeTest() override {
    // Destroy on a top-level window only queues it for deletion, so the pump that follows lets the
    // frame actually go before the base fixture tears down.
    frame->Destroy();
    GuiTest::Pump();
  }

  // The frame and a few of its controls in the colours of the Dark preset.
  void ExpectDarkWindow() const {
    EXPECT_EQ(ColourToHex(frame->GetBackgroundColour()), "1E1E1E");
    EXPECT_EQ(ColourToHex(frame->mainPanel->GetBackgroundColour()), "252526");
    EXPECT_EQ(ColourToHex(frame->compareButton->GetBackgroundColour()), "2D2D30");
    EXPECT_EQ(ColourToHex(frame->compareButton->GetForegroundColour()), "DCDCDC");
  }

  // A default command event, handed straight to the handlers so that the commands run without
  // going through the menu.
  wxCommandEvent command;
  MainFrame* frame = nullptr;
};

TEST_F(MainFrameThemeTest, ColourSettingsReColourTheWindowsOnlyAfterOk) {
  ScriptedDialogs dialogs;
  // Apply stores Dark, Cancel ends the dialog: nothing is re-coloured.
  dialogs.ExpectDialog([this](wxDialog& dialog) {
    EXPECT_EQ(FromWx(dialog.GetTitle()), "Colour Settings");
    EXPECT_EQ(dialog.GetParent(), frame);
    // The first choice control in the dialog is taken to be the theme preset picker.
    wxChoice* choice = ChildrenOf<wxChoice>(&dialog).at(0);
    // SetSelection changes the control without sending an event, so SendChoice then delivers the
    // selection to the dialog's handler.
    choice->SetSelection(kDark);
    GuiTest::SendChoice(choice, kDark);
    Press(dialog, "Apply");
    Press(dialog, "Cancel");
    return wxID_CANCEL;
  });
  // The script also expects the message box raised during the dialog, answered with OK, with the
  // fixture's caption and text.
  dialogs.ExpectMessage(wxID_OK, kAppliedCaption, kAppliedMessage);
  frame->OnColourSettings(command);
  // The stored theme already reads Dark after Apply, yet the colours below must still differ from
  // the Dark preset, because only OK re-colours the windows.
  EXPECT_EQ(theme.baseTheme, BaseTheme::Dark);
  EXPECT_NE(ColourToHex(frame->GetBackgroundColour()), "1E1E1E");
  EXPECT_NE(ColourToHex(frame->mainPanel->GetBackgroundColour()), "252526");

  // OK re-colours the frame and every other shown window.
  wxFrame* other = new wxFrame(nullptr, wxID_ANY, wxS("Other"), wxPoint(1300, 0));
  // A second, unrelated top-level frame, placed away from the main one, shows that OK reaches
  // every shown window and not only the main frame.
  other->Show();
  GuiTest::Pump();
  // Dark is already stored from the first round, so this dialog only has to press OK.
  dialogs.ExpectDialog([](wxDialog& dialog) {
    Press(dialog, "OK");
    return wxID_OK;
  });
  frame->OnColourSettings(command);
  ExpectDarkWindow();
  EXPECT_EQ(ColourToHex(other->GetBackgroundColour()), "1E1E1E");
  GuiTest::SaveScreenshot(frame, "main_window_dark");
  // Destroy only queues the extra frame for deletion; the fixture's destructor pumps it away.
  other->Destroy();
}

TEST_F(MainFrameThemeTest, NextThemeSwitchesReColoursAndNamesTheTheme) {
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Theme Changed",
                        "Dark theme applied! Restart the application or reopen dialogs to see full effect.");
  // Starting from the fixture's theme, one step of the cycle lands on Dark, and the windows change
  // at once with no OK to press.
  frame->OnNextTheme(command);
  EXPECT_EQ(theme.baseTheme, BaseTheme::Dark);
  ExpectDarkWindow();

  dialogs.ExpectMessage(wxID_OK, "Theme Changed",
                        "Colorblind-Friendly theme applied! Restart the application or reopen dialogs to see full "
                        "effect.");
  // A second step moves to the colour-blind theme, whose frame and panel backgrounds are checked
  // against its own values.
  frame->OnNextTheme(command);
  EXPECT_EQ(ColourToHex(frame->GetBackgroundColour()), "F0F0F0");
  EXPECT_EQ(ColourToHex(frame->mainPanel->GetBackgroundColour()), "FFFFFF");
}

}  // namespace
}  // namespace Tarnwell
