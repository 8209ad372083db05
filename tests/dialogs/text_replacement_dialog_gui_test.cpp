// The text replacement dialog edits a private copy of the store; only OK replaces and saves it.
#include "dialogs/text_replacement_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "analysis/text_replacement_store.h"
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

// One tab-separated line per rule: id, description, pattern, replacement and three numeric flags.
// rule_1 opens as an enabled regex, and rule_2 as disabled plain text with an empty replacement.
const std::string kSavedRules =
    "rule_1\tDates\t[0-9]{4}-[0-9]{2}-[0-9]{2}\tDATE\t1\t0\t1\n"
    "rule_2\tBuild numbers\tbuild \t\t0\t0\t0\n";

// The tests write and read the store's file directly at this path.
std::string FilePath() { return RoamingAppDataFolder() + "/text_replacements.txt"; }

struct ReplacementControls {
  explicit ReplacementControls(wxDialog& dialog)
      : list(ChildrenOf<wxListCtrl>(&dialog).at(0)),
        add(Labelled<wxButton>(&dialog, "Add...")),
        edit(Labelled<wxButton>(&dialog, "Edit...")),
        remove(Labelled<wxButton>(&dialog, "Remove")),
        toggle(Labelled<wxButton>(&dialog, "Toggle On/Off")),
        ok(Labelled<wxButton>(&dialog, "OK")),
        cancel(Labelled<wxButton>(&dialog, "Cancel")) {}

  std::vector<Row> Rows() const { return GuiTest::AllRowCells(list); }

  wxListCtrl* list;
  wxButton *add, *edit, *remove, *toggle, *ok, *cancel;
};

// Fills the rule editor as a user would, checking its title, and answers with answer.
std::function<int(wxDialog&)> FillEditor(std::string title, std::string description, std::string pattern,
                                         std::string replacement, bool isRegex, int answer = wxID_OK) {
  // Everything is captured by value, so the hook can run after FillEditor has returned. The text
  // fields are description, pattern and replacement, in that order.
  return [=](wxDialog& editor) {
    EXPECT_EQ(FromWx(editor.GetTitle()), title);
    for (const char* label : {"Description:", "Find pattern:", "Replace with:"})
      EXPECT_NO_THROW(Labelled<wxWindow>(&editor, label)) << label;
    const std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&editor);
    fields.at(0)->SetValue(ToWx(description));
    fields.at(1)->SetValue(ToWx(pattern));
    fields.at(2)->SetValue(ToWx(replacement));
    Labelled<wxCheckBox>(&editor, "Regular expression")->SetValue(isRegex);
    editor.Show();  // drawn only for the screenshot; the hook answers without showing it
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&editor, "replacement_rule_editor");
    editor.Hide();
    return answer;
  };
}

// The dialog over the saved rules, shown as a user sees it.
struct OpenDialog {
  OpenDialog() {
    dialog.Show();
    GuiTest::Pump();
  }
  // Members are built in declaration order, so the comma expression writes the file before the
  // dialog loads the store. Show runs after the controls have been found.
  bool saved = (TestKit::WriteFile(FilePath(), kSavedRules), true);  // before the store's first use
  TextReplacementDialog dialog{nullptr};
  ReplacementControls controls{dialog};
};

TEST(TextReplacementDialogTest, OkReplacesTheStoreWithTheEditedListAndSavesIt) {
  OpenDialog open;
  ReplacementControls& controls = open.controls;
  EXPECT_EQ(FromWx(open.dialog.GetTitle()), "Text Replacement Rules");
  EXPECT_NO_THROW(Labelled<wxWindow>(&open.dialog,
                                     "Rules are applied to file content before diffing.\n"
                                     "Use them to suppress noise: timestamps, build numbers, GUIDs."));
  EXPECT_EQ(GuiTest::ColumnTitles(controls.list), (Row{"On", "Description", "Pattern", "Replace with", "Mode"}));
  // U+2714 marks an enabled rule in the On column, and a disabled rule's cell is empty.
  EXPECT_EQ(controls.Rows(), (std::vector<Row>{{"\u2714", "Dates", "[0-9]{4}-[0-9]{2}-[0-9]{2}", "DATE", "Regex"},
                                               {"", "Build numbers", "build ", "", "Text"}}));
  {
    ScriptedDialogs dialogs;
    // Both adds go to the end of the list. Activating row 0 opens the edit editor, just as Edit...
    // does, and replaces the rule in place.
    dialogs.ExpectDialog(FillEditor("Add Replacement Rule", "GUIDs", "[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}", "GUID", true));
    GuiTest::SendButton(controls.add);
    dialogs.ExpectDialog(FillEditor("Add Replacement Rule", "Second", "x", "y", false));
    GuiTest::SendButton(controls.add);
    dialogs.ExpectDialog(FillEditor("Edit Replacement Rule", "Calendar dates", "[0-9]{4}-[0-9]{2}-[0-9]{2}", "D", true));
    GuiTest::ActivateRow(controls.list, 0);
  }
  // Row 1, Build numbers, is turned on. Row 3, "Second", is then removed.
  GuiTest::SelectRow(controls.list, 1);
  GuiTest::SendButton(controls.toggle);
  EXPECT_EQ(RowCells(controls.list, 1)[0], "\u2714");
  GuiTest::SelectRow(controls.list, 3);
  GuiTest::SendButton(controls.remove);  // at once, without a question
  EXPECT_EQ(controls.Rows(), (std::vector<Row>{{"\u2714", "Calendar dates", "[0-9]{4}-[0-9]{2}-[0-9]{2}", "D", "Regex"},
                                               {"\u2714", "Build numbers", "build ", "", "Text"},
                                               {"\u2714", "GUIDs", "[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}", "GUID",
                                                "Regex"}}));
  GuiTest::SaveScreenshot(&open.dialog, "text_replacement_dialog");
  EXPECT_EQ(TextReplacementStore::Instance().Rules().size(), 2u);  // nothing before OK

  GuiTest::SendButton(controls.ok);
  EXPECT_FALSE(open.dialog.IsShown());
  EXPECT_EQ(open.dialog.GetReturnCode(), wxID_OK);
  const std::vector<TextReplacementRule>& rules = TextReplacementStore::Instance().Rules();
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules[0].id, "rule_1");  // edited rules keep their ids
  EXPECT_EQ(rules[1].id, "rule_2");
  // A new rule gets an id made of "rule_" and at least one more character.
  EXPECT_TRUE(rules[2].id.starts_with("rule_") && rules[2].id.size() > 6) << rules[2].id;
  // Three lines are written in list order. The middle line is not checked here.
  const std::vector<std::string> lines = TestKit::Lines(TestKit::ReadFile(FilePath()));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "rule_1\tCalendar dates\t[0-9]{4}-[0-9]{2}-[0-9]{2}\tD\t1\t0\t1");
  EXPECT_EQ(lines[2], rules[2].id + "\tGUIDs\t[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\tGUID\t1\t0\t1");
  // The enabled rules applied in order: the date becomes D, "build " becomes nothing, and the GUID
  // becomes GUID, giving "on D 7 ran GUID".
  EXPECT_EQ(ApplyTextReplacements(rules, "on 2026-03-14 build 7 ran 6f9619ff-8b86-d011-b42d-00c04fc964ff"),
            "on D 7 ran GUID");
}

TEST(TextReplacementDialogTest, CancelLeavesTheStoreAndTheFileAsTheyWere) {
  OpenDialog open;
  ReplacementControls& controls = open.controls;
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(FillEditor("Add Replacement Rule", "New", "x", "y", false));
    GuiTest::SendButton(controls.add);
    // The editor answers Cancel, so its typed values are dropped.
    dialogs.ExpectDialog(FillEditor("Edit Replacement Rule", "Changed", "z", "w", false, wxID_CANCEL));
    GuiTest::SelectRow(controls.list, 0);
    GuiTest::SendButton(controls.edit);
  }
  EXPECT_EQ(RowCells(controls.list, 0)[1], "Dates");  // a cancelled edit changes nothing
  // Row 0 is still selected, so Toggle turns Dates off. A removal follows, then Cancel, and the
  // store and file stay unchanged.
  GuiTest::SendButton(controls.toggle);
  GuiTest::SelectRow(controls.list, 1);
  GuiTest::SendButton(controls.remove);
  GuiTest::SendButton(controls.cancel);
  EXPECT_FALSE(open.dialog.IsShown());
  const std::vector<TextReplacementRule>& rules = TextReplacementStore::Instance().Rules();
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_TRUE(rules[0].enabled);
  EXPECT_EQ(rules[1].description, "Build numbers");
  // The file keeps the very bytes it was given.
  EXPECT_EQ(TestKit::ReadFile(FilePath()), kSavedRules);
}

TEST(TextReplacementDialogTest, OkWithAnUnchangedListRewritesTheFileAndReportsAFailedSave) {
  {
    OpenDialog open;
    // The file is deleted before OK. OK writes the list even though nothing changed, and the file
    // comes back with the same contents.
    std::remove(FilePath().c_str());
    GuiTest::SendButton(open.controls.ok);
    EXPECT_EQ(TestKit::ReadFile(FilePath()), kSavedRules);
  }
  // A plain file stands where the folder should be, so the save cannot write.
  std::remove(FilePath().c_str());
  rmdir(RoamingAppDataFolder().c_str());
  TestKit::WriteFile(RoamingAppDataFolder(), "a file where the folder should be");
  TextReplacementDialog dialog(nullptr);
  dialog.Show();
  GuiTest::Pump();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Save Failed");
  GuiTest::SendButton(Labelled<wxButton>(&dialog, "OK"));
  EXPECT_FALSE(dialog.IsShown());
  ASSERT_EQ(dialogs.SeenDialogs().size(), 1u);
  // The error message names the file path, and the dialog still closes.
  EXPECT_NE(dialogs.SeenDialogs()[0].message.find(FilePath()), std::string::npos) << dialogs.SeenDialogs()[0].message;
}

TEST(TextReplacementDialogTest, TextsThatAreNotUtf8SurviveTheEditorUnchanged) {
  const std::string saved = "rule_1\tcaf\xe9\tna\xefve\t\xb5s\t0\t0\t1\n";  // Windows-1252 bytes
  TestKit::WriteFile(FilePath(), saved);
  TextReplacementDialog dialog(nullptr);
  dialog.Show();
  GuiTest::Pump();
  ReplacementControls controls(dialog);
  // The description shows decoded rather than empty. The untouched fields are written back as
  // their original bytes, and only the typed replacement is new.
  EXPECT_EQ(RowCells(controls.list, 0)[1], "caf\u00e9");  // shown decoded, never empty
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([](wxDialog& editor) {
      ChildrenOf<wxTextCtrl>(&editor).at(2)->SetValue(wxS("\u00b5m"));  // only the replacement is typed
      return wxID_OK;
    });
    GuiTest::ActivateRow(controls.list, 0);
  }
  GuiTest::SendButton(controls.ok);
  EXPECT_EQ(TestKit::ReadFile(FilePath()), "rule_1\tcaf\xe9\tna\xefve\t\u00b5m\t0\t0\t1\n");
}

}  // namespace
}  // namespace Tarnwell
