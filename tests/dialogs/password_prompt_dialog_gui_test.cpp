// The password prompt on a real window: OK refuses an empty field inside the dialog, and Cancel
// leaves what the last OK stored.
#include "dialogs/password_prompt_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::SaveScreenshot;
using GuiTest::SendButton;

// A prompt shown without a modal loop, as a test drives it, with its controls.
struct Prompt {
  // Shows the dialog without a modal loop and pumps events so its controls are laid out and
  // visible before they are queried. Buttons are then pressed by sending events, not through
  // ShowModal.
  Prompt() : dialog(nullptr, wxS("Open Archive"), wxS("Password for secret.zip:"), wxS("Use for every entry")) {
    dialog.Show();
    Pump();
  }
  wxTextCtrl* Field() { return ChildrenOf<wxTextCtrl>(&dialog).at(0); }
  wxCheckBox* Option() { return ChildrenOf<wxCheckBox>(&dialog).at(0); }
  // Relies on the error line being the second wxStaticText that ChildrenOf finds in the dialog.
  wxStaticText* Error() { return ChildrenOf<wxStaticText>(&dialog).at(1); }
  // Finds the button by its standard id, wxID_OK or wxID_CANCEL, and sends it a click.
  void Press(int id) { SendButton(dialog.FindWindow(id)); }

  PasswordPromptDialog dialog;
};

TEST(PasswordPromptDialog, OkWithAnEmptyFieldStaysOpenAndBlanksArePassword) {
  Prompt prompt;
  EXPECT_TRUE(prompt.Field()->HasFlag(wxTE_PASSWORD));
  EXPECT_FALSE(prompt.Error()->IsShown());

  prompt.Option()->SetValue(true);
  prompt.Press(wxID_OK);
  EXPECT_TRUE(prompt.dialog.IsShown());
  EXPECT_TRUE(prompt.Error()->IsShown());
  EXPECT_EQ(prompt.Error()->GetLabel(), wxS("Please enter a password"));
  // The error line must fit inside the client area, so showing it cannot push it below the bottom
  // edge.
  EXPECT_LE(prompt.Error()->GetRect().GetBottom(), prompt.dialog.GetClientSize().GetHeight());
  Pump();
  SaveScreenshot(&prompt.dialog, "password_prompt_refused");

  // ChangeValue sets the text without a change event. Two spaces count as a password: blanks are
  // not trimmed to empty.
  prompt.Field()->ChangeValue(wxS("  "));
  prompt.Press(wxID_OK);
  EXPECT_FALSE(prompt.dialog.IsShown());
  EXPECT_EQ(prompt.dialog.GetReturnCode(), wxID_OK);
  EXPECT_TRUE(prompt.dialog.OptionChecked());
  EXPECT_EQ(prompt.dialog.TakePassword(), "  ");
  EXPECT_EQ(prompt.dialog.TakePassword(), "");  // the dialog keeps no copy once taken
}

TEST(PasswordPromptDialog, CancelLeavesWhatTheLastOkStored) {
  // With no earlier OK, Cancel stores nothing: neither the typed text nor the checked option is
  // kept.
  Prompt untouched;
  untouched.Field()->ChangeValue(wxS("typed"));
  untouched.Option()->SetValue(true);
  untouched.Press(wxID_CANCEL);
  EXPECT_FALSE(untouched.dialog.IsShown());
  EXPECT_EQ(untouched.dialog.GetReturnCode(), wxID_CANCEL);
  EXPECT_EQ(untouched.dialog.TakePassword(), "");
  EXPECT_FALSE(untouched.dialog.OptionChecked());

  Prompt refused;
  refused.Option()->SetValue(true);
  // This OK is refused because the field is empty, yet it records the checked option. The later
  // Cancel neither clears that true nor stores the typed text.
  refused.Press(wxID_OK);
  refused.Field()->ChangeValue(wxS("typed"));
  refused.Option()->SetValue(false);
  refused.Press(wxID_CANCEL);
  EXPECT_EQ(refused.dialog.GetReturnCode(), wxID_CANCEL);
  EXPECT_EQ(refused.dialog.TakePassword(), "");
  EXPECT_TRUE(refused.dialog.OptionChecked());
}

}  // namespace
}  // namespace Tarnwell
