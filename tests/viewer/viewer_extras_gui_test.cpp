// The viewer's notes, find, print and spreadsheet export, worked through their buttons, keys and
// dialogs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/fdrepdlg.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/printdlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <regex>

#include "fakes/recording_launcher.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "viewer/pane_probes.h"
#include "viewer/viewer_dialog_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::ScriptedDialogs;

// Lines "line 1" … "line <count>", with the lines in `changed` (1-based) altered.
std::string Numbered(int count, std::initializer_list<int> changed = {}) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    const bool alter = std::find(changed.begin(), changed.end(), i) != changed.end();
    text += "line " + std::to_string(i) + (alter ? " changed" : "") + "\n";
  }
  return text;
}

class ViewerExtrasTest : public ViewerDialogFixture {
 protected:
  NWayDiffViewerDialog* OpenThreeDifferences() {
    return Open({File("1/n.txt", Numbered(30)), File("2/n.txt", Numbered(30, {2, 12, 24}))}, "n.txt",
                {dir_ / "1", dir_ / "2"});
  }
  static void DoubleClickNote(NWayDiffViewerDialog* dialog, int index) {
    dialog->notesList->SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX_DCLICK, dialog->notesList->GetId());
    event.SetEventObject(dialog->notesList);
    event.SetInt(index);
    dialog->notesList->GetEventHandler()->ProcessEvent(event);
  }
  // The single-choice dialog of "Edit / Delete", answered with choice (or cancelled).
  static std::function<int(wxDialog&)> Choose(int choice) {
    return [choice](wxDialog& dialog) {
      auto* question = dynamic_cast<wxSingleChoiceDialog*>(&dialog);
      EXPECT_NE(question, nullptr);
      if (question == nullptr) return int{wxID_CANCEL};
      EXPECT_EQ(FromWx(question->GetTitle()), "Edit Annotation");
      EXPECT_EQ(question->GetSelection(), 0);
      std::vector<std::string> labels;
      for (wxStaticText* text : GuiTest::ChildrenOf<wxStaticText>(question)) labels.push_back(Label(text));
      EXPECT_NE(std::find(labels.begin(), labels.end(), "What do you want to do?"), labels.end());
      if (choice < 0) return int{wxID_CANCEL};
      question->SetSelection(choice);
      return int{wxID_OK};
    };
  }
  // The notes pane's caption as GTK's expander shows it (wx keeps no copy to read back).
  static std::string Caption(NWayDiffViewerDialog* dialog) {
    const gchar* label = gtk_expander_get_label(GTK_EXPANDER(dialog->notesPane->GetHandle()));
    return label != nullptr ? label : "";
  }
  static std::vector<std::string> NoteLines(NWayDiffViewerDialog* dialog) {
    std::vector<std::string> lines;
    for (unsigned i = 0; i < dialog->notesList->GetCount(); ++i) lines.push_back(FromWx(dialog->notesList->GetString(i)));
    return lines;
  }

  // Types text into the open find dialog, sets its direction and clicks its Find button.
  static void Search(NWayDiffViewerDialog* dialog, const std::string& text, bool down) {
    ASSERT_NE(dialog->findDialog, nullptr);
    GuiTest::ChildrenOf<wxTextCtrl>(dialog->findDialog).at(0)->SetValue(ToWx(text));
    GuiTest::ChildrenOf<wxRadioBox>(dialog->findDialog).at(0)->SetSelection(down ? 1 : 0);
    for (wxButton* button : GuiTest::ChildrenOf<wxButton>(dialog->findDialog))
      if (button->GetId() == wxID_FIND) return GuiTest::SendButton(button);
    ADD_FAILURE() << "the find dialog has no Find button";
  }
  static std::pair<long, long> Selection(wxTextCtrl* pane) {
    long from = 0, to = 0;
    pane->GetSelection(&from, &to);
    return {from, to};
  }
  static std::string ExportedFile(const std::string& path) { return TestKit::ReadFile(path); }

  std::shared_ptr<TestKit::RecordingLauncher> launcher = std::make_shared<TestKit::RecordingLauncher>();
};

TEST_F(ViewerExtrasTest, NotesAreAddedToTheCurrentDifferenceEditedAndDeleted) {
  NWayDiffViewerDialog* dialog = OpenThreeDifferences();
  EXPECT_EQ(Caption(dialog), "Notes  (Ctrl+N to add a note to current diff)");
  EXPECT_FALSE(dialog->notesPane->IsExpanded());
  ScriptedDialogs dialogs;

  // Before any navigation a note goes to the first difference; empty input adds nothing.
  dialogs.ExpectTextEntry(" \n ");
  GuiTest::SendButton(dialog->addNoteButton);
  EXPECT_EQ(dialogs.SeenDialogs().back().title, "Add Annotation");
  EXPECT_EQ(dialogs.SeenDialogs().back().message, "Add note for Diff Hunk 1:");
  EXPECT_TRUE(dialog->annotations.empty());

  // On the third difference Ctrl+N asks for a note on it.
  for (int i = 0; i < 3; ++i) GuiTest::SendButton(dialog->nextDiffButton);
  ASSERT_EQ(Label(dialog->diffCounterLabel), "Diff 3 / 3");
  dialogs.ExpectTextEntry("  check this  \n");
  EXPECT_TRUE(GuiTest::SendCharHook(dialog, 'N', wxMOD_CONTROL));
  EXPECT_EQ(dialogs.SeenDialogs().back().message, "Add note for Diff Hunk 3:");
  ASSERT_EQ(dialog->annotations.size(), 1u);
  EXPECT_EQ(dialog->annotations[0].hunkIndex, 2);
  EXPECT_EQ(dialog->annotations[0].text, "  check this");
  const std::string stamp = dialog->annotations[0].timestamp;
  EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << stamp;
  EXPECT_EQ(NoteLines(dialog), (std::vector<std::string>{"Hunk 3:   check this"}));
  EXPECT_EQ(Caption(dialog), "Notes (1)  (Ctrl+N to add a note to current diff)");
  EXPECT_TRUE(dialog->notesPane->IsExpanded());
  GuiTest::SaveScreenshot(dialog, "viewer_notes");

  // "Edit / Delete" without a selection says so.
  dialog->notesList->SetSelection(wxNOT_FOUND);
  dialogs.ExpectMessage(wxID_OK, "Edit Annotation", "Select a note first.");
  GuiTest::SendButton(dialog->editNoteButton);

  // A double click edits: the text changes, the time stamp stays; an empty edit keeps the note.
  dialogs.ExpectDialog(Choose(0)).ExpectTextEntry("Größe prüfen\t");
  DoubleClickNote(dialog, 0);
  EXPECT_EQ(dialogs.SeenDialogs().back().message, "Edit note for Diff Hunk 3:");
  EXPECT_EQ(dialogs.SeenDialogs().back().value, "  check this");
  EXPECT_EQ(dialog->annotations[0].text, "Größe prüfen");
  EXPECT_EQ(dialog->annotations[0].timestamp, stamp);
  EXPECT_EQ(NoteLines(dialog), (std::vector<std::string>{"Hunk 3: Größe prüfen"}));
  dialogs.ExpectDialog(Choose(0)).ExpectTextEntry("   ");
  DoubleClickNote(dialog, 0);
  EXPECT_EQ(dialog->annotations[0].text, "Größe prüfen");
  dialogs.ExpectDialog(Choose(-1));  // cancelling the choice changes nothing
  DoubleClickNote(dialog, 0);
  EXPECT_EQ(dialog->annotations.size(), 1u);

  // Deleting the only note empties the list; the notes stay readable for the opener.
  dialog->notesList->SetSelection(0);
  dialogs.ExpectDialog(Choose(1));
  GuiTest::SendButton(dialog->editNoteButton);
  EXPECT_TRUE(dialog->annotations.empty());
  EXPECT_EQ(dialog->notesList->GetCount(), 0u);
  EXPECT_EQ(Caption(dialog), "Notes (0)  (Ctrl+N to add a note to current diff)");
}

TEST_F(ViewerExtrasTest, NotesHandedInOpenThePaneWithTheirCount) {
  NWayDiffViewerDialog* dialog = Build({File("1/n.txt", Numbered(3)), File("2/n.txt", Numbered(3, {2}))}, "n.txt");
  dialog->SetAnnotations({{0, "one", "t"}, {4, "five", "t"}, {0, "also one", "t"}});
  Show(dialog);
  EXPECT_TRUE(dialog->notesPane->IsExpanded());
  EXPECT_EQ(Caption(dialog), "Notes (3)  (Ctrl+N to add a note to current diff)");
  EXPECT_EQ(NoteLines(dialog), (std::vector<std::string>{"Hunk 1: one", "Hunk 5: five", "Hunk 1: also one"}));
  EXPECT_TRUE(dialog->notesList->IsShownOnScreen());
  EXPECT_FALSE(dialog->pdfEncodingLabel->IsShown());  // PDF text mode only
  EXPECT_FALSE(dialog->pdfEncodingChoice->IsShown());
}

TEST_F(ViewerExtrasTest, FindSearchesTheDisplayedTextOfTheActivePaneAndWrapsRound) {
  NWayDiffViewerDialog* dialog =
      Open({File("1/f.txt", "alpha\nbeta\nalpha\n"), File("2/f.txt", "gamma\nALPHA x\n")}, "f.txt");
  wxTextCtrl* first = dialog->sourcePanes[0].text;
  ASSERT_EQ(FromWx(first->GetValue()), "    1 | alpha\n    2 | beta\n    3 | alpha\n");
  GuiTest::SendButton(dialog->findButton);
  ASSERT_NE(dialog->findDialog, nullptr);
  wxFindReplaceDialog* opened = dialog->findDialog;
  EXPECT_EQ(FromWx(opened->GetTitle()), "Find in Text");
  EXPECT_TRUE(opened->IsShown());
  GuiTest::SendButton(dialog->findButton);  // a second click raises the same dialog
  EXPECT_EQ(dialog->findDialog, opened);
  GuiTest::Pump();
  GuiTest::SaveScreenshot(opened, "viewer_find_dialog");

  // The focus is in the find dialog: the first pane is searched, downward and round again.
  first->SetInsertionPoint(0);
  Search(dialog, "alpha", true);
  EXPECT_EQ(Selection(first), std::make_pair(8L, 13L));
  Search(dialog, "alpha", true);
  EXPECT_EQ(Selection(first), std::make_pair(35L, 40L));
  Search(dialog, "alpha", true);
  EXPECT_EQ(Selection(first), std::make_pair(8L, 13L));
  // Upward from the start: the last one; the line numbers are part of the text.
  first->SetInsertionPoint(0);
  Search(dialog, "ALPHA", false);
  EXPECT_EQ(Selection(first), std::make_pair(35L, 40L));
  Search(dialog, "3 |", true);
  EXPECT_EQ(Selection(first), std::make_pair(31L, 34L));

  // Not found: said, and the selection stays.
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Find", "Text not found in active panel.");
  Search(dialog, "nowhere", true);
  EXPECT_EQ(Selection(first), std::make_pair(31L, 34L));

  // The focused pane is searched, and match case is honoured.
  wxTextCtrl* second = dialog->sourcePanes[1].text;
  second->SetFocus();
  GuiTest::Pump();
  ASSERT_EQ(wxWindow::FindFocus(), second);
  second->SetInsertionPoint(0);
  GuiTest::ChildrenOf<wxCheckBox>(dialog->findDialog).at(1)->SetValue(true);  // whole word, match case
  Search(dialog, "ALPHA", true);
  EXPECT_EQ(Selection(second), std::make_pair(22L, 27L));
  dialogs.ExpectMessage(wxID_OK, "Find", "Text not found in active panel.");
  Search(dialog, "beta", true);  // only in the first pane

  // Closing destroys the dialog; the next click makes a new one.
  wxCloseEvent close(wxEVT_CLOSE_WINDOW, opened->GetId());
  close.SetEventObject(opened);
  opened->GetEventHandler()->ProcessEvent(close);
  GuiTest::Pump();
  EXPECT_EQ(dialog->findDialog, nullptr);
}

// The opener shows the viewer modally, and GTK gives a modal dialog all input of its window
// group: typed text and clicks must still reach the find dialog.
TEST_F(ViewerExtrasTest, TheFindDialogTakesClicksAndTypingWhileTheViewerIsModal) {
  NWayDiffViewerDialog* dialog = Open({File("1/f.txt", "alpha\nbeta\n"), File("2/f.txt", "beta\n")}, "f.txt");
  GuiTest::SendButton(dialog->findButton);
  ASSERT_NE(dialog->findDialog, nullptr);
  gtk_window_set_modal(GTK_WINDOW(dialog->GetHandle()), TRUE);  // as ShowModal makes it
  GuiTest::Pump();
  wxTextCtrl* field = GuiTest::ChildrenOf<wxTextCtrl>(dialog->findDialog).at(0);
  wxButton* find = nullptr;
  for (wxButton* button : GuiTest::ChildrenOf<wxButton>(dialog->findDialog))
    if (button->GetId() == wxID_FIND) find = button;
  ASSERT_NE(find, nullptr);

  wxUIActionSimulator user;
  user.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(10, 10));
  user.MouseClick();
  user.Text("beta");
  EXPECT_TRUE(GuiTest::PumpUntil([&] { return FromWx(field->GetValue()) == "beta"; }));
  user.MouseMove(find->GetScreenRect().GetPosition() + wxPoint(10, 10));
  user.MouseClick();
  wxTextCtrl* first = dialog->sourcePanes[0].text;
  EXPECT_TRUE(GuiTest::PumpUntil([&] { return Selection(first) == std::make_pair(22L, 26L); }));
  gtk_window_set_modal(GTK_WINDOW(dialog->GetHandle()), FALSE);
}

TEST_F(ViewerExtrasTest, PrintHandsTheReportToThePrintDialog) {
  NWayDiffViewerDialog* dialog = Open({File("1/p.txt", "a < b\n"), File("2/p.txt", "a > b\n")}, "p.txt");
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& shown) {
    EXPECT_NE(dynamic_cast<wxPrintDialogBase*>(&shown), nullptr);
    return int{wxID_CANCEL};
  });
  GuiTest::SendButton(dialog->printButton);
  EXPECT_EQ(dialogs.SeenDialogs().size(), 1u);
}

TEST_F(ViewerExtrasTest, ExportWritesThePanesSideBySideAndOffersToOpenTheFile) {
  NWayDiffViewerDialog* dialog =
      Open({File("old/t.csv.txt", "x,y\nsame\n=1+1\n"), File("new/t.csv.txt", "x\nsame\n=1+1\nadded \"q\"\n")},
           "t.csv.txt", {dir_ / "old", dir_ / "new"});
  dialog->launcher = launcher;
  ScriptedDialogs dialogs;
  const std::string target = dir_ / "out/diff.csv";
  std::filesystem::create_directories(dir_ / "out");
  dialogs.ExpectSaveFile(target)
      .ExpectMessage(wxID_YES, "Export Complete", "Exported 4 rows to:\n" + target + "\n\nOpen now?");
  GuiTest::SendButton(dialog->exportButton);
  EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Export to Spreadsheet");
  EXPECT_EQ(dialogs.SeenDialogs().at(0).value, "diff_export.csv");
  // Formulas are disarmed; the row that "old" lacks is exported as it shows.
  EXPECT_EQ(ExportedFile(target),
            "Line,old,new\r\n1,\"x,y\",x\r\n2,same,same\r\n3,'=1+1,'=1+1\r\n4,      | ,\"added \"\"q\"\"\"\r\n");
  EXPECT_EQ(launcher->launched, (std::vector<std::vector<std::string>>{{"xdg-open", target}}));

  // With the merge pane shown its result is the last column; No opens nothing.
  dialog->mergeToggle->SetValue(true);
  GuiTest::SendToggle(dialog->mergeToggle, true);
  dialogs.ExpectSaveFile(target).ExpectMessage(wxID_NO, "Export Complete");
  GuiTest::SendButton(dialog->exportButton);
  EXPECT_EQ(ExportedFile(target).substr(0, ExportedFile(target).find("\r\n")), "Line,old,new,Merge Result");
  EXPECT_EQ(launcher->launched.size(), 1u);

  // A file that cannot be written (here a folder stands at the path) is reported, and nothing
  // is left behind.
  const std::string folder = dir_ / "out/taken.csv";
  TestKit::WriteFile(folder + "/inside.txt", "x");
  dialogs.ExpectSaveFile(folder).ExpectMessage(wxID_OK, "Export Failed", "Could not write to:\n" + folder);
  GuiTest::SendButton(dialog->exportButton);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "out"), {}), 2);  // diff.csv and the folder

  // Cancelling the file dialog writes nothing.
  dialogs.ExpectSaveFile(dir_ / "out/other.csv", wxID_CANCEL);
  GuiTest::SendButton(dialog->exportButton);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out/other.csv"));
}

TEST_F(ViewerExtrasTest, AnImageComparisonHasNothingToExport) {
  wxImage picture(4, 4);
  for (const char* name : {"1/p.png", "2/p.png"}) {
    std::filesystem::create_directories(std::filesystem::path(dir_ / name).parent_path());
    ASSERT_TRUE(picture.SaveFile(ToWx(dir_ / name), wxBITMAP_TYPE_PNG));
  }
  NWayDiffViewerDialog* dialog = Open({dir_ / "1/p.png", dir_ / "2/p.png"}, "p.png");
  ASSERT_TRUE(dialog->isImageMode);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Export", "Nothing to export.");
  GuiTest::SendButton(dialog->exportButton);
}

}  // namespace
}  // namespace Tarnwell
