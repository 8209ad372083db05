// "Find in Files" over real files: the search field, the two boxes and the button reach the
// search, its results reach the list and the status, and an activated row opens its file.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/find_in_files_dialog.h"
#include "dialogs/labelled_control.h"
#include "dialogs/rule_dialog_controls.h"
#include "fakes/recording_launcher.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// A global environment registered at static initialisation gives every test in this binary the
// private user folders.
const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::RowCells;
using GuiTest::ScriptedDialogs;

struct FindView {
  // The field is the first text control and the status is the last static text.
  explicit FindView(wxDialog& dialog)
      : field(ChildrenOf<wxTextCtrl>(&dialog).at(0)),
        regex(Labelled<wxCheckBox>(&dialog, "Regex")),
        caseSensitive(Labelled<wxCheckBox>(&dialog, "Case sensitive")),
        search(Labelled<wxButton>(&dialog, "Search")),
        list(ChildrenOf<wxListCtrl>(&dialog).at(0)),
        status(ChildrenOf<wxStaticText>(&dialog).back()) {}

  // ChangeValue sets the text without a text event; a search runs only on the button or on Enter.
  void Type(const std::string& text) const { field->ChangeValue(ToWx(text)); }
  // Sends a text-enter event from the field, as pressing Enter would, which runs a search just as
  // the button does.
  void PressEnter() const {
    wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
    event.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(event);
  }
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (long row = 0; row < list->GetItemCount(); ++row) rows.push_back(RowCells(list, row));
    return rows;
  }
  std::string Status() const { return FromWx(status->GetLabel()); }

  wxTextCtrl* field;
  wxCheckBox* regex;
  wxCheckBox* caseSensitive;
  wxButton* search;
  wxListCtrl* list;
  wxStaticText* status;
};

class FindInFilesDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // one.txt has CRLF line ends, yet its hits read "abc one" without the carriage return.
    // two.txt's second line is 246 'z's followed by "abc", and it is shown cut to 200 'z's plus
    // "...".
    TestKit::WriteFile(dir / "one.txt", "abc one\r\nnothing here\r\naBc two\r\n");
    TestKit::WriteFile(dir / "two.txt", "ABC three\n" + std::string(246, 'z') + "abc\n");
    paths = {dir / "one.txt", dir / "two.txt"};
  }

  TestKit::ScopedTempDir dir;
  std::vector<std::string> paths;
  std::shared_ptr<TestKit::RecordingLauncher> launcher = std::make_shared<TestKit::RecordingLauncher>();
};

TEST_F(FindInFilesDialogTest, SearchesListsAndOpensAHit) {
  // Only the first path has a display name, so hits in the second file show its full path.
  FindInFilesDialog dialog(nullptr, paths, {"left/one.txt"}, launcher);
  FindView view(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Find in Files");
  EXPECT_EQ(dialog.GetSize(), wxSize(800, 550));
  EXPECT_EQ(GuiTest::ColumnTitles(view.list), (std::vector<std::string>{"File", "Line", "Content"}));
  EXPECT_FALSE(view.regex->GetValue());
  EXPECT_FALSE(view.caseSensitive->GetValue());
  EXPECT_EQ(view.list->GetItemCount(), 0);
  EXPECT_EQ(view.Status(), "");
  dialog.Show();
  GuiTest::Pump();

  // "ABC" without case sensitivity finds four hits in two files.
  view.Type("ABC");
  GuiTest::SendButton(view.search);
  const std::string cut = std::string(200, 'z') + "...";
  EXPECT_EQ(view.Rows(), (std::vector<std::vector<std::string>>{{"left/one.txt", "1", "abc one"},
                                                                {"left/one.txt", "3", "aBc two"},
                                                                {paths[1], "1", "ABC three"},
                                                                {paths[1], "2", cut}}));
  EXPECT_EQ(view.Status(), "4 match(es) in 2 file(s)");
  // The list paints its rows a moment later; the picture is for reviewers only.
  const auto painted = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  GuiTest::PumpUntil([&] { return std::chrono::steady_clock::now() > painted; });
  GuiTest::SaveScreenshot(&dialog, "find_in_files_dialog");

  // With case sensitivity on, the Enter key reruns the search and only "ABC three" matches.
  view.caseSensitive->SetValue(true);
  view.PressEnter();
  EXPECT_EQ(view.Rows(), (std::vector<std::vector<std::string>>{{paths[1], "1", "ABC three"}}));
  EXPECT_EQ(view.Status(), "1 match(es) in 1 file(s)");

  view.Type("");  // an empty text leaves the list and the status as they are
  GuiTest::SendButton(view.search);
  EXPECT_EQ(view.list->GetItemCount(), 1);
  EXPECT_EQ(view.Status(), "1 match(es) in 1 file(s)");

  // An anchored, case-insensitive regex matches "abc one" and "aBc two". "ABC three" fails the
  // (one|two) part, so only one file counts.
  view.regex->SetValue(true);
  view.caseSensitive->SetValue(false);
  view.Type("^a.c (one|two)$");
  GuiTest::SendButton(view.search);
  EXPECT_EQ(view.Status(), "2 match(es) in 1 file(s)");

  // Row 1 is "aBc two" from one.txt. Activating it opens the real path, not the display name.
  GuiTest::ActivateRow(view.list, 1);
  ASSERT_EQ(launcher->launched.size(), 1u);
  EXPECT_EQ(launcher->launched[0], (std::vector<std::string>{"xdg-open", paths[0]}));

  {
    // An invalid pattern shows a message box, empties the list and sets the status to zeros.
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_OK, "Find in Files", "Invalid regular expression.");
    view.Type("(unclosed");
    GuiTest::SendButton(view.search);
  }
  EXPECT_EQ(view.list->GetItemCount(), 0);
  EXPECT_EQ(view.Status(), "0 match(es) in 0 file(s)");
  GuiTest::ActivateRow(view.list, 0);  // no row: nothing opens
  EXPECT_EQ(launcher->launched.size(), 1u);

  // Close ends the dialog with wxID_CLOSE as its return code.
  GuiTest::SendButton(Labelled<wxButton>(&dialog, "Close"));
  EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE);
}

}  // namespace
}  // namespace Tarnwell
