// The sync rules dialog's choices reach its summary at once and its record only through "Sync".
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "dialogs/sync_rules_dialog.h"
#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;

// The dialog's controls in the order the user sees them.
struct RulesControls {
  // The controls are gathered by type in creation order. The summary is taken as the last static
  // text, and Sync and Cancel are found by their standard ids. dynamic_cast gives null if the
  // window with that id is not a button.
  explicit RulesControls(wxDialog& dialog)
      : radios(ChildrenOf<wxRadioButton>(&dialog)),
        checks(ChildrenOf<wxCheckBox>(&dialog)),
        summary(ChildrenOf<wxStaticText>(&dialog).back()),
        sync(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))),
        cancel(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))) {}

  // The radios are split by position: the first four form the direction group and the rest form
  // the scope group. This needs at least four radios, because radios.begin() + 4 must not pass the
  // end.
  std::vector<wxRadioButton*> Directions() const { return {radios.begin(), radios.begin() + 4}; }
  std::vector<wxRadioButton*> Scopes() const { return {radios.begin() + 4, radios.end()}; }
  std::string Summary() const { return FromWx(summary->GetLabel()); }

  // A click on a radio button: it becomes the group's choice and tells the dialog.
  static void Choose(wxRadioButton* button) {
    // SetValue sends no event by itself, so the dialog's handler is reached only through the event
    // built below. SetInt(1) marks the button as the checked one.
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(1);
    button->GetEventHandler()->ProcessEvent(event);
  }
  // A click on a check box.
  static void Toggle(wxCheckBox* box) {
    // The value flips before the event is built, so the event carries the new state: a box that
    // was off sends 1.
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
  }

  std::vector<wxRadioButton*> radios;
  std::vector<wxCheckBox*> checks;
  wxStaticText* summary;
  wxButton* sync;
  wxButton* cancel;
};

// Records each button's checked state in order, so a whole group can be compared with one vector.
std::vector<bool> Values(const std::vector<wxRadioButton*>& buttons) {
  std::vector<bool> values;
  for (wxRadioButton* button : buttons) values.push_back(button->GetValue());
  return values;
}

TEST(SyncRulesDialogTest, OpensOnTheRecordAndFollowsEveryChoiceInItsSummary) {
  // Default rules and two folder names with non-ASCII characters, which must appear unchanged in
  // the first direction's label.
  SyncRulesDialog dialog(nullptr, SyncRules{}, "Ünïcode ordner", "目标");
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Sync Rules");
  // The minimum size is given in DIPs, so the check holds at any display scale.
  EXPECT_GE(dialog.GetSize().GetWidth(), dialog.FromDIP(520));
  EXPECT_GE(dialog.GetSize().GetHeight(), dialog.FromDIP(460));
  RulesControls controls(dialog);
  ASSERT_EQ(controls.radios.size(), 7u);
  ASSERT_EQ(controls.checks.size(), 2u);
  EXPECT_EQ(FromWx(controls.radios[0]->GetLabel()), "Source → Target  (Ünïcode ordner → 目标)");
  EXPECT_EQ(FromWx(controls.radios[4]->GetLabel()),
            "All differing files  (including files that exist in both but differ)");
  EXPECT_EQ(FromWx(controls.sync->GetLabel()), "Sync");
  // Default rules select the first direction and the first scope, and leave both check boxes off.
  EXPECT_EQ(Values(controls.Directions()), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Values(controls.Scopes()), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(controls.checks[0]->GetValue());
  EXPECT_FALSE(controls.checks[1]->GetValue());
  EXPECT_EQ(controls.Summary(), "Copy source → target, all differing files");
  EXPECT_EQ(controls.summary->GetForegroundColour(), wxColour(0, 100, 180));

  // Shown and pumped first, so that the screenshot catches a window that has been drawn.
  dialog.Show();
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "sync_rules_dialog");

  RulesControls::Choose(controls.Directions()[3]);
  EXPECT_EQ(controls.Summary(), "Bidirectional (newer wins per file), all differing files");
  // checks[1] adds a two-space " [DRY RUN]" suffix, and the second toggle takes it away again.
  RulesControls::Toggle(controls.checks[1]);  // dry run
  EXPECT_EQ(controls.Summary(), "Bidirectional (newer wins per file), all differing files  [DRY RUN]");
  RulesControls::Toggle(controls.checks[1]);
  EXPECT_EQ(controls.Summary(), "Bidirectional (newer wins per file), all differing files");
  // Scope 2, direction 1 and both boxes on: the summary then joins all four parts in one line.
  RulesControls::Choose(controls.Scopes()[2]);
  RulesControls::Choose(controls.Directions()[1]);
  RulesControls::Toggle(controls.checks[0]);
  RulesControls::Toggle(controls.checks[1]);
  EXPECT_EQ(controls.Summary(),
            "Newer file wins (both directions), only if source is newer, delete orphans  [DRY RUN]");
  EXPECT_EQ(dialog.GetRules(), SyncRules{});  // nothing stored before "Sync"
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "sync_rules_dialog_longest_summary");
  // The label keeps its size; the dialog was made wide enough for the longest summary.
  EXPECT_GE(controls.summary->GetSize().GetWidth(),
            controls.summary->GetTextExtent(controls.summary->GetLabel()).GetWidth());

  // Only Sync stores the choices: direction index 1 becomes NewerWins, scope index 2 becomes
  // SourceNewer, and both flags are true.
  GuiTest::SendButton(controls.sync);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.GetRules(), (SyncRules{SyncDirection::NewerWins, SyncScope::SourceNewer, true, true}));
}

TEST(SyncRulesDialogTest, CancelAfterChangingEveryControlKeepsTheInitialRecord) {
  // A non-default record must open with the third direction, the second scope and the first box
  // checked.
  const SyncRules initial{SyncDirection::LargerWins, SyncScope::MissingOnly, true, false};
  SyncRulesDialog dialog(nullptr, initial, "left", "right");
  RulesControls controls(dialog);
  EXPECT_EQ(Values(controls.Directions()), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Values(controls.Scopes()), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(controls.checks[0]->GetValue());
  EXPECT_EQ(controls.Summary(), "Larger file wins, missing files only, delete orphans");

  dialog.Show();
  GuiTest::Pump();
  // Every control is changed and the summary follows, yet Cancel keeps the record as it was passed
  // in.
  RulesControls::Choose(controls.Directions()[0]);
  RulesControls::Choose(controls.Scopes()[0]);
  RulesControls::Toggle(controls.checks[0]);
  RulesControls::Toggle(controls.checks[1]);
  EXPECT_EQ(controls.Summary(), "Copy source → target, all differing files  [DRY RUN]");
  GuiTest::SendButton(controls.cancel);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.GetRules(), initial);
}

}  // namespace
}  // namespace Tarnwell
