// Saving edited panes of the N-way viewer: the Save buttons and Ctrl+S write the file back.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/viewer_dialog_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::ScriptedDialogs;

// The pane's text with its first from replaced by to, set as a user's edit would.
void EditPane(wxTextCtrl* pane, const std::string& from, const std::string& to) {
  std::string text = FromWx(pane->GetValue());
  // Callers include the "| " that the pane shows before each line's text, so the match lands at
  // the start of a line; the saved files below hold the text without it.
  const size_t at = text.find(from);
  // A fatal assertion inside a helper returns only from EditPane, so the test goes on and the edit
  // is simply not made.
  ASSERT_NE(at, std::string::npos) << from;
  pane->SetValue(ToWx(text.replace(at, from.size(), to)));
}

using ViewerSaveTest = ViewerDialogFixture;

// The two files differ in line endings and in the final newline: CRLF with a trailing newline
// against LF without one. Each pane must be saved back with its own form.
TEST_F(ViewerSaveTest, SaveButtonAndCtrlSWriteTheEditedPanesBack) {
  const std::string first = File("1/s.txt", "a\r\nb\r\nc\r\n");
  const std::string second = File("2/s.txt", "a\nx\nc");
  NWayDiffViewerDialog* dialog = Open({first, second}, "s.txt");
  const wxString title = dialog->GetTitle();

  EditPane(dialog->sourcePanes[0].text, "| b", "| B");
  EditPane(dialog->sourcePanes[1].text, "| x", "| X");
  // Any modified pane puts "* " before the window title.
  ASSERT_EQ(dialog->GetTitle(), wxS("* ") + title);

  GuiTest::SendButton(dialog->sourcePanes[0].saveButton);
  EXPECT_EQ(TestKit::ReadFile(first), "a\r\nB\r\nc\r\n");
  // After a save, the pane's stored content is the bytes just written, so the pane no longer
  // counts as modified.
  EXPECT_EQ(dialog->sourcePanes[0].content, "a\r\nB\r\nc\r\n");
  EXPECT_FALSE(dialog->sourcePanes[0].saveButton->IsEnabled());
  EXPECT_EQ(dialog->GetTitle(), wxS("* ") + title);  // the second pane is still modified
  EXPECT_EQ(FromWx(dialog->caretStatusLabel->GetLabel()), "Saved: s.txt");

  // Ctrl+S saves the pane that has focus, so focus moves to the second pane before the key is
  // sent.
  dialog->sourcePanes[1].text->SetFocus();
  GuiTest::SendCharHook(dialog, 'S', wxMOD_CONTROL);
  EXPECT_EQ(TestKit::ReadFile(second), "a\nX\nc");
  EXPECT_FALSE(dialog->sourcePanes[1].saveButton->IsEnabled());
  // The "* " goes only once no pane is left modified.
  EXPECT_EQ(dialog->GetTitle(), title);
}

// The byte 0xE9 on its own is not valid UTF-8. Saving must write that same single byte back rather
// than re-encode the line.
TEST_F(ViewerSaveTest, AWindows1252FileIsSavedBackAsWindows1252) {
  const std::string path = File("1/w.txt", "caf\xE9\nx\n");
  NWayDiffViewerDialog* dialog = Open({path, File("2/w.txt", "caf\xE9\ny\n")}, "w.txt");
  EditPane(dialog->sourcePanes[0].text, "| x", "| X");
  GuiTest::SendButton(dialog->sourcePanes[0].saveButton);
  EXPECT_EQ(TestKit::ReadFile(path), "caf\xE9\nX\n");
}

TEST_F(ViewerSaveTest, AFailedSaveKeepsThePaneModified) {
  const std::string gone = File("1/r.txt", "a\nb\n");
  NWayDiffViewerDialog* dialog = Open({gone, File("2/r.txt", "a\nc\n")}, "r.txt");
  // The folder is removed after the dialog has loaded the file, so loading works and only the
  // later write fails.
  std::filesystem::remove_all(std::filesystem::path(gone).parent_path());  // its folder went away
  EditPane(dialog->sourcePanes[0].text, "| b", "| B");

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Save Failed", "Failed to open file for writing:\n" + gone);
  GuiTest::SendButton(dialog->sourcePanes[0].saveButton);
  // A failed write leaves the Save button enabled and the "* " in the title, so the edit can still
  // be saved.
  EXPECT_TRUE(dialog->sourcePanes[0].saveButton->IsEnabled());
  EXPECT_TRUE(dialog->GetTitle().StartsWith(wxS("* ")));
}

TEST_F(ViewerSaveTest, PanesShowingInvisibleCharactersAreNotWrittenBack) {
  const std::string path = File("1/i.txt", "a b\n");
  NWayDiffViewerDialog* dialog = Open({path, File("2/i.txt", "a c\n")}, "i.txt");
  // The option is set directly on the dialog, so RunComparison must run to rebuild the panes with
  // it.
  dialog->options.showInvisible = true;
  dialog->RunComparison();
  EXPECT_FALSE(dialog->sourcePanes[0].text->IsEditable());
  // AppendText writes even to a read-only control, which gives SaveSourcePane a modified pane to
  // refuse.
  dialog->sourcePanes[0].text->AppendText(wxS("typed"));  // a program's write still marks it

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Save Failed",
                        "The pane shows its text changed by \"Show Invisible Characters\"; switch that option "
                        "off to edit and save it.");
  dialog->SaveSourcePane(0);
  // The refusal leaves the file's bytes unchanged.
  EXPECT_EQ(TestKit::ReadFile(path), "a b\n");
}

}  // namespace
}  // namespace Tarnwell
