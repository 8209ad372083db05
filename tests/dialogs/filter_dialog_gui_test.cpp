// The filter dialog's controls reach its working rule list, and the list reaches the caller
// only through OK.
#include "dialogs/filter_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "dialogs/labelled_control.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::ScriptedDialogs;

// The dialog's controls, found as a user would find them.
struct FilterControls {
  // Takes the first list box, choice and text field by type. The rest are found by their labels,
  // mnemonic ampersands included.
  explicit FilterControls(wxDialog& dialog)
      : list(ChildrenOf<wxListBox>(&dialog).at(0)),
        choice(ChildrenOf<wxChoice>(&dialog).at(0)),
        field(ChildrenOf<wxTextCtrl>(&dialog).at(0)),
        regex(Labelled<wxCheckBox>(&dialog, "&Regular Expression")),
        exclude(Labelled<wxCheckBox>(&dialog, "&Exclude")),
        addSelected(Labelled<wxButton>(&dialog, "Add Selected")),
        addCustom(Labelled<wxButton>(&dialog, "&Add Custom Pattern")),
        remove(Labelled<wxButton>(&dialog, "Re&move Selected")),
        clearAll(Labelled<wxButton>(&dialog, "Clear &All")) {}

  // Returns the list box's display strings, such as "Exclude: *.tmp", not the rules themselves.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const wxString& row : list->GetStrings()) rows.push_back(FromWx(row));
    return rows;
  }

  // Picks a quick-pick entry and presses Add Selected. The test expects the choice back at entry 0
  // afterwards.
  void QuickAdd(int entry) const {
    choice->SetSelection(entry);
    GuiTest::SendButton(addSelected);
  }

  // Sets both checkboxes before the text, so the field's live regex check already sees the regex
  // setting, then presses Add Custom Pattern.
  void AddCustom(const std::string& pattern, bool isRegex, bool isExclude) const {
    regex->SetValue(isRegex);
    exclude->SetValue(isExclude);
    field->SetValue(ToWx(pattern));
    GuiTest::SendButton(addCustom);
  }

  wxListBox* list;
  wxChoice* choice;
  wxTextCtrl* field;
  wxCheckBox* regex;
  wxCheckBox* exclude;
  wxButton* addSelected;
  wxButton* addCustom;
  wxButton* remove;
  wxButton* clearAll;
};

// Reduces rules to their pattern strings, so lists can be compared without the regex and exclude
// flags.
std::vector<std::string> Patterns(const std::vector<FilterRule>& rules) {
  std::vector<std::string> patterns;
  for (const FilterRule& rule : rules) patterns.push_back(rule.pattern);
  return patterns;
}

TEST(FilterDialogTest, EditsTheWorkingListThroughItsControls) {
  // One plain excluding rule, which the list shows as "Exclude: *.tmp".
  FilterDialog dialog(nullptr, {{"*.tmp", false, true}});
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Filter Patterns");
  FilterControls controls(dialog);
  EXPECT_EQ(controls.Rows(), (std::vector<std::string>{"Exclude: *.tmp"}));
  // Twenty entries: the placeholder at index 0 and nineteen patterns.
  ASSERT_EQ(controls.choice->GetCount(), 20u);
  EXPECT_EQ(FromWx(controls.choice->GetString(0)), "-- Select a common pattern --");
  EXPECT_TRUE(controls.exclude->GetValue());
  EXPECT_FALSE(controls.regex->GetValue());

  controls.QuickAdd(0);  // the placeholder adds nothing
  controls.QuickAdd(5);  // ".git (Git folder)"
  EXPECT_EQ(controls.choice->GetSelection(), 0);
  // A regex include is listed with a "(regex)" suffix, and a successful add clears the field.
  controls.AddCustom("^src/", true, false);
  EXPECT_TRUE(controls.field->IsEmpty());
  // The stored pattern keeps its two leading spaces but loses the trailing ones, becoming "
  // *.log". The row shows it after "Exclude: ".
  controls.AddCustom("  *.log  ", false, true);
  EXPECT_EQ(controls.Rows(), (std::vector<std::string>{"Exclude: *.tmp", "Exclude: .git", "Include: ^src/ (regex)",
                                                       "Exclude:   *.log"}));

  // The live check colours the field while a regular expression is typed.
  controls.regex->SetValue(true);
  // An unbalanced "(" turns the field light red and "(a)" turns it light green. Clearing the field
  // drops the custom background.
  controls.field->SetValue(wxS("("));
  EXPECT_EQ(controls.field->GetBackgroundColour(), wxColour(255, 200, 200));
  controls.field->SetValue(wxS("(a)"));
  EXPECT_EQ(controls.field->GetBackgroundColour(), wxColour(200, 255, 200));
  controls.field->Clear();
  EXPECT_FALSE(controls.field->UseBackgroundColour());

  {
    // Whitespace-only text is refused with "Please enter a pattern". "[" as a regex is refused
    // with a message beginning "Invalid regular expression:\n". Neither adds a row.
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_OK, "Info", "Please enter a pattern");
    controls.AddCustom("   ", false, true);
    boxes.ExpectMessage(wxID_OK, "Regex Error");
    controls.AddCustom("[", true, true);
    ASSERT_EQ(boxes.SeenDialogs().size(), 2u);
    EXPECT_EQ(boxes.SeenDialogs()[1].message.rfind("Invalid regular expression:\n", 0), 0u);
  }
  // A refused pattern stays in the field, still red, and the list keeps its four rows.
  EXPECT_EQ(FromWx(controls.field->GetValue()), "[");
  EXPECT_EQ(controls.field->GetBackgroundColour(), wxColour(255, 200, 200));
  EXPECT_EQ(controls.list->GetCount(), 4u);

  dialog.Show();
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "filter_dialog");

  GuiTest::SendButton(controls.remove);  // nothing selected
  // Removing row 1 drops ".git". GetFilters already returns the working list, before OK is
  // pressed.
  controls.list->SetSelection(1);
  GuiTest::SendButton(controls.remove);
  EXPECT_EQ(controls.Rows(), (std::vector<std::string>{"Exclude: *.tmp", "Include: ^src/ (regex)", "Exclude:   *.log"}));
  EXPECT_EQ(Patterns(dialog.GetFilters()), (std::vector<std::string>{"*.tmp", "^src/", "  *.log"}));

  {
    ScriptedDialogs boxes;
    // Answering No keeps all three rules. Yes empties both the rule list and the list box.
    boxes.ExpectMessage(wxID_NO, "Confirm", "Remove all filters?");
    GuiTest::SendButton(controls.clearAll);
    EXPECT_EQ(dialog.GetFilters().size(), 3u);
    boxes.ExpectMessage(wxID_YES, "Confirm", "Remove all filters?");
    GuiTest::SendButton(controls.clearAll);
    EXPECT_TRUE(dialog.GetFilters().empty());
    EXPECT_TRUE(controls.list->IsEmpty());
    GuiTest::SendButton(controls.clearAll);  // an empty list asks nothing
  }

  // OK hides the dialog.
  GuiTest::SendButton(dialog.FindWindow(wxID_OK));
  EXPECT_FALSE(dialog.IsShown());
}

// What the main window's filter command does with the dialog.
std::vector<FilterRule> EditFilters(std::vector<FilterRule> rules) {
  // Works on a copy of the rules. Unless the dialog ends with OK, the caller's list comes back
  // unchanged.
  FilterDialog dialog(nullptr, rules);
  if (dialog.ShowModal() == wxID_OK) rules = dialog.GetFilters();
  return rules;
}

// The same edits run once ending with OK and once with Cancel; only OK returns the edited list. An
// empty list opens an empty dialog and comes back empty.
TEST(FilterDialogTest, OnlyOkHandsTheEditedListBack) {
  const std::vector<FilterRule> callers = {{"a", false, true}, {"b", false, true}};
  for (int answer : {wxID_OK, wxID_CANCEL}) {
    ScriptedDialogs dialogs;
    // Runs inside ShowModal. It removes "a", adds entry 16 twice (duplicates are kept), and closes
    // with the given answer.
    dialogs.ExpectDialog([answer](wxDialog& dialog) {
      FilterControls controls(dialog);
      controls.list->SetSelection(0);
      GuiTest::SendButton(controls.remove);
      controls.QuickAdd(16);  // "bin/ (Binary output)"
      controls.QuickAdd(16);
      return answer;
    });
    const std::vector<FilterRule> after = EditFilters(callers);
    if (answer == wxID_OK) {
      EXPECT_EQ(Patterns(after), (std::vector<std::string>{"b", "bin/", "bin/"}));
    } else {
      EXPECT_EQ(Patterns(after), Patterns(callers));
    }
  }
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& dialog) {
    EXPECT_TRUE(FilterControls(dialog).list->IsEmpty());
    return wxID_OK;
  });
  EXPECT_TRUE(EditFilters({}).empty());
}

}  // namespace
}  // namespace Tarnwell
