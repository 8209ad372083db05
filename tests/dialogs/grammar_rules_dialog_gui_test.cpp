// The grammar rules dialog edits the process-wide registry in place and saves it on request.
#include "dialogs/grammar_rules_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/labelled_control.h"
#include "dialogs/rule_dialog_controls.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::RowCells;
using GuiTest::ScriptedDialogs;
using Row = std::vector<std::string>;

const std::string kSavedRules =
    "# Tarnwell - Grammar Rules (user overrides)\n"
    "[language:C++]\n"
    "rule=rule_1|Comments|^\\\\s*//|ignore|5\n"
    "rule=rule_2|Notes|TODO|weight|3\n"
    "rule=rule_3|Deletes|delete|highlight|5\n";

struct GrammarControls {
  explicit GrammarControls(wxDialog& dialog)
      : choice(ChildrenOf<wxChoice>(&dialog).at(0)),
        list(ChildrenOf<wxListCtrl>(&dialog).at(0)),
        add(Labelled<wxButton>(&dialog, "Add...")),
        edit(Labelled<wxButton>(&dialog, "Edit...")),
        remove(Labelled<wxButton>(&dialog, "Remove")),
        toggle(Labelled<wxButton>(&dialog, "Enable/Disable")),
        save(Labelled<wxButton>(&dialog, "Save")),
        close(Labelled<wxButton>(&dialog, "Close")) {}

  // Neither helper is the negation of the other: a mix of enabled and disabled row buttons fails
  // both.
  bool RowButtonsEnabled() const { return edit->IsEnabled() && remove->IsEnabled() && toggle->IsEnabled(); }
  bool RowButtonsDisabled() const { return !edit->IsEnabled() && !remove->IsEnabled() && !toggle->IsEnabled(); }

  wxChoice* choice;
  wxListCtrl* list;
  wxButton *add, *edit, *remove, *toggle, *save, *close;
};

// Fills the rule editor as a user would, checking its title, and answers with answer.
std::function<int(wxDialog&)> FillEditor(std::string title, std::string expectedId, std::string pattern,
                                         std::string actionLabel, int weight, int answer = wxID_OK) {
  // Captures by value because the returned function runs later, when a button handler opens the
  // editor.
  return [=](wxDialog& editor) {
    EXPECT_EQ(FromWx(editor.GetTitle()), title);
    // The first three text fields are taken in order as ID, Description and Pattern.
    const std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&editor);
    EXPECT_EQ(FromWx(fields.at(0)->GetValue()), expectedId);
    fields.at(1)->SetValue(wxS("edited in the window"));
    fields.at(2)->SetValue(ToWx(pattern));
    Labelled<wxRadioButton>(&editor, actionLabel)->SetValue(true);
    ChildrenOf<wxSpinCtrl>(&editor).at(0)->SetValue(weight);
    for (const char* label : {"ID:", "Description:", "Pattern:", "Action:", "Weight:", "Weight", "Highlight", "Ignore"})
      EXPECT_NO_THROW(Labelled<wxWindow>(&editor, label)) << label;
    editor.Show();  // drawn only for the screenshot; the hook answers without showing it
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&editor, "grammar_rule_editor");
    editor.Hide();
    return answer;
  };
}

TEST(GrammarRulesDialogTest, EditsTheRegistryInPlaceAndSavesIt) {
  const std::string path = RoamingAppDataFolder() + "/grammar_rules.conf";
  TestKit::WriteFile(path, kSavedRules);
  GrammarRulesDialog dialog(nullptr);
  dialog.Show();
  GuiTest::Pump();
  GrammarControls controls(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Grammar Rules");
  EXPECT_NO_THROW(Labelled<wxWindow>(&dialog, "Language:"));
  EXPECT_EQ(GuiTest::ColumnTitles(controls.list), (Row{"Enabled", "ID", "Description", "Action", "Weight", "Pattern"}));
  ASSERT_EQ(controls.choice->GetCount(), 27u);
  EXPECT_EQ(FromWx(controls.choice->GetStringSelection()), "C++");
  ASSERT_EQ(controls.list->GetItemCount(), 3);
  EXPECT_EQ(RowCells(controls.list, 0), (Row{"Yes", "rule_1", "Comments", "Ignore", "5", "^\\s*//"}));
  EXPECT_TRUE(controls.RowButtonsDisabled());
  // The registry is the same process-wide instance the dialog edits, so its scores change as soon
  // as a rule changes.
  GrammarRuleRegistry& registry = GrammarRuleRegistry::Instance();
  EXPECT_EQ(registry.ScoreLine("hpp", "  // TODO"), 3);

  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(FillEditor("Add Rule", "rule_4", "TODO", "Highlight", 5));
    GuiTest::SendButton(controls.add);
    // A second Add offers the next free ID, rule_5, and is cancelled. The row count of 4 below
    // shows a cancelled editor adds nothing.
    dialogs.ExpectDialog(FillEditor("Add Rule", "rule_5", "never", "Weight", 1, wxID_CANCEL));
    GuiTest::SendButton(controls.add);
  }
  ASSERT_EQ(controls.list->GetItemCount(), 4);
  EXPECT_EQ(RowCells(controls.list, 3), (Row{"Yes", "rule_4", "edited in the window", "Highlight", "5", "TODO"}));
  EXPECT_EQ(registry.ScoreLine("cpp", "// TODO"), 10);  // at once, without saving

  GuiTest::SelectRow(controls.list, 1);
  GuiTest::Pump();
  EXPECT_TRUE(controls.RowButtonsEnabled());
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(FillEditor("Edit Rule", "rule_2", "FIXME", "Weight", 9));
    GuiTest::SendButton(controls.edit);
    dialogs.ExpectDialog(FillEditor("Edit Rule", "rule_2", "lost", "Ignore", 0, wxID_CANCEL));
    // Activating the row opens the same editor. Cancelling it leaves the values from the first
    // Edit in place.
    GuiTest::ActivateRow(controls.list, 1);
  }
  EXPECT_EQ(RowCells(controls.list, 1), (Row{"Yes", "rule_2", "edited in the window", "Weight", "9", "FIXME"}));
  EXPECT_EQ(controls.list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
  EXPECT_EQ(registry.ScoreLine("cpp", "FIXME"), 9);  // the edited pattern is compiled afresh

  // Toggle acts on the selected row 1 (rule_2) and shows "No" in its first cell.
  GuiTest::SendButton(controls.toggle);
  EXPECT_EQ(RowCells(controls.list, 1)[0], "No");
  GuiTest::SaveScreenshot(&dialog, "grammar_rules_dialog");

  GuiTest::SelectRow(controls.list, 2);
  {
    ScriptedDialogs dialogs;
    // Answering No keeps all four rows. Yes removes rule_3, so rule_4 moves up to row 2.
    dialogs.ExpectMessage(wxID_NO, "Confirm", "Remove rule 'rule_3'?");
    GuiTest::SendButton(controls.remove);
    EXPECT_EQ(controls.list->GetItemCount(), 4);
    dialogs.ExpectMessage(wxID_YES, "Confirm", "Remove rule 'rule_3'?");
    GuiTest::SendButton(controls.remove);
    EXPECT_EQ(controls.list->GetItemCount(), 3);
    EXPECT_EQ(RowCells(controls.list, 2)[1], "rule_4");

    dialogs.ExpectMessage(wxID_OK, "Saved", "Grammar rules saved.");
    GuiTest::SendButton(controls.save);
  }
  const std::string saved = TestKit::ReadFile(path);
  // Only the C++ section is compared, up to the next section header. The disabled rule_2 and the
  // removed rule_3 do not appear in it.
  EXPECT_EQ(saved.substr(0, saved.find("[language:C]\n")),
            "# Tarnwell - Grammar Rules (user overrides)\n"
            "[language:C++]\n"
            "rule=rule_1|Comments|^\\\\s*//|ignore|5\n"
            "rule=rule_4|edited in the window|TODO|highlight|5\n");

  // A row is selected first, so the language switch must clear that selection and disable the row
  // buttons.
  GuiTest::SelectRow(controls.list, 0);
  controls.choice->SetSelection(2);  // Python: no rules, so no selection
  // SetSelection sends no event, so the choice event is sent as well to run the dialog's handler.
  GuiTest::SendChoice(controls.choice, 2);
  EXPECT_EQ(controls.list->GetItemCount(), 0);
  EXPECT_TRUE(controls.RowButtonsDisabled());
  GuiTest::SendButton(controls.close);
  EXPECT_FALSE(dialog.IsShown());
}

TEST(GrammarRulesDialogTest, AFailedSaveIsReportedWithThePath) {
  // A plain file at the folder's path makes writing grammar_rules.conf inside it fail.
  TestKit::WriteFile(RoamingAppDataFolder(), "a file where the folder should be");
  GrammarRulesDialog dialog(nullptr);
  dialog.Show();
  GuiTest::Pump();
  ScriptedDialogs dialogs;
  // Only the title is checked here. The message text is read from SeenDialogs below and must name
  // the full path.
  dialogs.ExpectMessage(wxID_OK, "Save Failed");
  GuiTest::SendButton(Labelled<wxButton>(&dialog, "Save"));
  ASSERT_EQ(dialogs.SeenDialogs().size(), 1u);
  EXPECT_NE(dialogs.SeenDialogs()[0].message.find(RoamingAppDataFolder() + "/grammar_rules.conf"), std::string::npos)
      << dialogs.SeenDialogs()[0].message;
}

}  // namespace
}  // namespace Tarnwell
