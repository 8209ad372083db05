// The N-way merge dialog driven through its buttons, against the model's answers and against
// GNU diff3 and git merge-file on a real file.
#include "viewer/merge_dialog_nway.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"
#include "viewer/pane_probes.h"
#include "viewer/three_way_merge_texts.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::SaveScreenshot;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;

// The dialog shown without a modal loop, and its controls as a user finds them.
class MergeDialogTest : public ::testing::Test {
 protected:
  // dialog is still null if a test failed before Open. Destroy only schedules the deletion, and
  // Pump carries it out.
  void TearDown() override {
    if (dialog) dialog->Destroy();
    Pump();
  }

  // The dialog has no parent and is shown modelessly, so the test drives it synchronously. The
  // labels default to kThreeWayLabels and the base to the first source.
  void Open(const std::vector<std::string>& texts, const std::vector<std::string>& labels = kThreeWayLabels,
            BaseMode mode = BaseMode::FirstSource) {
    dialog = new MergeDialogNWay(nullptr, "notes.txt", texts, labels, mode, 0);
    dialog->Show();
    Pump();
  }

  // The first button labelled label, or null.
  wxButton* Find(const std::string& label) const {
    // Hidden buttons match too, which is why Shows also checks IsShown.
    for (wxButton* button : ChildrenOf<wxButton>(dialog))
      if (FromWx(button->GetLabel()) == label) return button;
    return nullptr;
  }

  // Records a non-fatal failure naming the missing label, but still returns null.
  wxButton* Button(const std::string& label) const {
    wxButton* button = Find(label);
    if (button == nullptr) ADD_FAILURE() << "no button " << label;
    return button;
  }

  // The fixed buttons by identifier: a source labelled "Base" has a "Use Base" button too.
  wxButton* ById(int id) const { return wxDynamicCast(dialog->FindWindow(id), wxButton); }

  // False both when no button has the label and when the button is hidden.
  bool Shows(const std::string& label) const {
    const wxButton* button = Find(label);
    return button != nullptr && button->IsShown();
  }

  // The static texts in creation order: header, summary, consensus, suggestion, BASE, SOURCES,
  // RESULT title, result status, conflict line.
  std::string Line(size_t index) const { return FromWx(ChildrenOf<wxStaticText>(dialog).at(index)->GetLabel()); }
  // at(8) throws std::out_of_range if the dialog has fewer than nine static texts.
  wxStaticText* ConflictLine() const { return ChildrenOf<wxStaticText>(dialog).at(8); }
  // Panes in creation order: BASE, one per source, RESULT.
  wxTextCtrl* Pane(size_t index) const { return ChildrenOf<wxTextCtrl>(dialog).at(index); }
  // Taking the last control keeps this right whatever the number of sources.
  wxTextCtrl* Result() const { return ChildrenOf<wxTextCtrl>(dialog).back(); }

  MergeDialogNWay* dialog = nullptr;
};

TEST_F(MergeDialogTest, ShowsTheMergeAndResolvesConflictByConflict) {
  // With the first source as base, Pane(0) (BASE) holds kThreeWay[0]. Panes 1..3 are the three
  // sources, and the RESULT pane comes last.
  Open(kThreeWay);
  EXPECT_EQ(FromWx(dialog->GetTitle()), "N-Way Merge: notes.txt");
  EXPECT_EQ(Line(0), "N-Way Merge (3 sources) - Resolve conflicts to complete merge");
  // The seven hunks split as 1 + 0 + 2 + 4.
  EXPECT_EQ(Line(1), "Total hunks: 7 | Auto-merged: 1 | Consensus: 0 | Conflicts: 2 | Unchanged: 4");
  EXPECT_EQ(Line(3), "Suggestion: Left recommended (most recently modified, largest file).  Confidence: 40%.");
  // The result has 19 lines while two conflicts are open and 7 once both are resolved (see below),
  // so open conflicts add lines to the result.
  EXPECT_EQ(Line(7), "19 lines | 2 conflict(s) remaining");
  EXPECT_EQ(FromWx(ConflictLine()->GetLabel()), "Conflict 1 of 2 | 1 sources agree (majority available)");
  EXPECT_EQ(ConflictLine()->GetForegroundColour(), wxColour(200, 0, 0));

  auto* notebook = ChildrenOf<wxNotebook>(dialog).at(0);
  ASSERT_EQ(notebook->GetPageCount(), 3u);
  EXPECT_EQ(notebook->GetId(), kIdSourceNotebook);
  EXPECT_EQ(FromWx(notebook->GetPageText(2)), "Right");
  EXPECT_EQ(FromWx(Pane(0)->GetValue()), kThreeWay[0]);
  EXPECT_EQ(FromWx(Pane(2)->GetValue()), kThreeWay[1]);

  // Colours: the conflict's line red, the majority's green, the rest the pane's own; the
  // RESULT markers by kind.
  EXPECT_EQ(BackgroundAt(Pane(0), Pane(0)->XYToPosition(0, 1)), wxColour(255, 190, 190));
  EXPECT_EQ(BackgroundAt(Pane(0), 0), wxColour(245, 245, 245));
  EXPECT_EQ(BackgroundAt(Pane(1), Pane(1)->XYToPosition(0, 1)), wxColour(255, 190, 190));
  // Pane(2) is the Left source. It holds the majority line for conflict 1, which is why Use
  // Majority later yields TWO-L.
  EXPECT_EQ(BackgroundAt(Pane(2), Pane(2)->XYToPosition(0, 1)), wxColour(200, 255, 200));
  EXPECT_EQ(BackgroundAt(Pane(2), 0), wxColour(255, 245, 230));
  EXPECT_EQ(BackgroundAt(Pane(3), 0), wxColour(230, 245, 255));
  // RESULT rows 1 and 7 share one marker colour and row 3 has another. Row 2 keeps the pane's own
  // colour.
  EXPECT_EQ(BackgroundAt(Result(), Result()->XYToPosition(0, 1)), wxColour(255, 180, 180));
  EXPECT_EQ(BackgroundAt(Result(), Result()->XYToPosition(0, 3)), wxColour(255, 215, 130));
  EXPECT_EQ(BackgroundAt(Result(), Result()->XYToPosition(0, 7)), wxColour(255, 180, 180));
  EXPECT_EQ(BackgroundAt(Result(), Result()->XYToPosition(0, 2)), wxColour(240, 255, 240));  // the pane's own

  for (const char* label : {"Use Base", "Use Left", "Use Right"}) EXPECT_TRUE(Shows(label)) << label;
  // The fixed buttons are found by identifier because the source named "Base" also has a button
  // labelled "Use Base".
  for (int id : {kIdUseBase, kIdUseMajority, kIdEditManually}) EXPECT_TRUE(ById(id)->IsShown()) << id;
  EXPECT_EQ(FromWx(ById(kIdUseBase)->GetLabel()), "Use Base");
  // Source buttons take kIdUseFirstSource plus the source's index, so index 2 is Right.
  EXPECT_EQ(ById(kIdUseFirstSource + 2), Button("Use Right"));
  // At the first conflict there is no previous one, and Save stays disabled while any conflict is
  // open.
  EXPECT_FALSE(Button("< Prev Conflict")->IsEnabled());
  EXPECT_TRUE(Button("Next Conflict >")->IsEnabled());
  EXPECT_FALSE(Button("Save Merged Result")->IsEnabled());
  SaveScreenshot(dialog, "merge_dialog_first_conflict");

  SendButton(Button("Next Conflict >"));
  EXPECT_EQ(FromWx(ConflictLine()->GetLabel()), "Conflict 2 of 2 | 1 sources agree (majority available)");
  // Only the current conflict is highlighted: row 5 turns red and row 1 goes back to the pane's
  // colour.
  EXPECT_EQ(BackgroundAt(Pane(0), Pane(0)->XYToPosition(0, 5)), wxColour(255, 190, 190));
  EXPECT_EQ(BackgroundAt(Pane(0), Pane(0)->XYToPosition(0, 1)), wxColour(245, 245, 245));

  SendButton(Button("Use Right"));  // the last of two: the first is shown again
  // The numbering counts the conflicts still open, so the remaining one becomes 1 of 1.
  EXPECT_EQ(FromWx(ConflictLine()->GetLabel()), "Conflict 1 of 1 | 1 sources agree (majority available)");
  SendButton(ById(kIdUseMajority));
  EXPECT_EQ(FromWx(ConflictLine()->GetLabel()), "[OK] All conflicts resolved! Ready to save.");
  EXPECT_EQ(ConflictLine()->GetForegroundColour(), wxColour(0, 128, 0));
  EXPECT_EQ(Line(7), "7 lines");
  // The summary keeps its original counts after resolution.
  EXPECT_EQ(Line(1), "Total hunks: 7 | Auto-merged: 1 | Consensus: 0 | Conflicts: 2 | Unchanged: 4");
  EXPECT_TRUE(Button("Save Merged Result")->IsEnabled());
  // FOUR-L comes from the auto-merged hunk, TWO-L from the majority and SIX-R from Use Right.
  EXPECT_EQ(dialog->GetMergedText(), "one\nTWO-L\nthree\nFOUR-L\nfive\nSIX-R\nseven\n");
  SaveScreenshot(dialog, "merge_dialog_resolved");

  // Save closes the dialog with wxID_OK and hides it.
  SendButton(Button("Save Merged Result"));
  EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_TRUE(dialog->AllConflictsResolved());
}

TEST_F(MergeDialogTest, AsksBeforeChoicesOverwriteManualEdits) {
  Open(kThreeWay);
  // Each expectation is set just before the button that raises its message box, along with the
  // answer the box returns.
  ScriptedDialogs boxes;
  boxes.ExpectMessage(wxID_OK, "Manual Edit",
                      "You can now edit the result manually. Make your changes and click Save when done.");
  // Edit Manually shows an information box and then makes RESULT editable.
  SendButton(ById(kIdEditManually));
  EXPECT_TRUE(Result()->IsEditable());
  Result()->SetValue(wxS("typed by hand\n"));  // raises the change event as typing does

  const std::string discard = "Discard Manual Edits?";
  // Answering No to the discard question keeps the typed text, both for Use Base and for
  // Auto-Resolve All.
  boxes.ExpectMessage(wxID_NO, discard);
  SendButton(ById(kIdUseBase));
  boxes.ExpectMessage(wxID_NO, discard);
  SendButton(Button("Auto-Resolve All"));
  EXPECT_EQ(FromWx(Result()->GetValue()), "typed by hand\n");
  EXPECT_EQ(dialog->GetMergedText(), "typed by hand\n");
  // Hand-typed text does not count as resolving the open conflicts.
  EXPECT_FALSE(dialog->AllConflictsResolved());

  // Yes drops the manual edit, makes RESULT read-only again and applies Use Base to the conflict
  // shown, leaving one.
  boxes.ExpectMessage(wxID_YES, discard);
  SendButton(ById(kIdUseBase));
  EXPECT_FALSE(Result()->IsEditable());
  EXPECT_EQ(FromWx(ConflictLine()->GetLabel()), "Conflict 1 of 1 | 1 sources agree (majority available)");
  // The rebuilt result starts with the base's first three lines.
  EXPECT_EQ(FromWx(Result()->GetValue()).rfind("one\ntwo\nthree\n", 0), 0u);

  // Auto-Resolve All leaves Conflict hunks alone; Save is refused while one is open.
  boxes.ExpectMessage(wxID_YES, "Auto-Resolve");
  // Auto-Resolve asks for confirmation first, and Yes lets it run.
  SendButton(Button("Auto-Resolve All"));
  boxes.ExpectMessage(wxID_OK, "Save Error", "Cannot save: Not all conflicts are resolved.");
  SendButton(Button("Save Merged Result"));
  EXPECT_TRUE(dialog->IsShown());

  // Resolved, then edited by hand: Save gives the edited text.
  SendButton(Button("Use Left"));
  boxes.ExpectMessage(wxID_OK, "Manual Edit");
  SendButton(ById(kIdEditManually));
  Result()->SetValue(wxS("final caf\u00e9\n"));
  SendButton(Button("Save Merged Result"));
  EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
  // The typed é comes back as its two UTF-8 bytes.
  EXPECT_EQ(dialog->GetMergedText(), "final caf\xc3\xa9\n");
}

TEST_F(MergeDialogTest, CancelEscapeAndTheCloseBoxAskWhileConflictsAreOpen) {
  Open(kThreeWay);
  ScriptedDialogs boxes;
  const std::string question = "There are still unresolved conflicts. Discard merge?";
  boxes.ExpectMessage(wxID_NO, "Confirm Cancel", question);
  // Cancel and Escape raise the same question, and No leaves the dialog open.
  SendButton(Button("Cancel"));
  boxes.ExpectMessage(wxID_NO, "Confirm Cancel", question);
  GuiTest::SendCharHook(dialog, WXK_ESCAPE);
  EXPECT_TRUE(dialog->IsShown());

  boxes.ExpectMessage(wxID_YES, "Confirm Cancel", question);
  // The close box asks too. Yes ends the dialog with wxID_CANCEL and hides it.
  dialog->Close();
  Pump();
  EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
  EXPECT_FALSE(dialog->IsShown());
}

TEST_F(MergeDialogTest, IdenticalTextsAreReadyToSaveAtOnce) {
  // Two labels for three sources: the pages fall back to numbered names, and even page 0 is
  // "Source 1", not "A".
  Open({"same\n", "same\n", "same\n"}, {"A", "B"});
  auto* notebook = ChildrenOf<wxNotebook>(dialog).at(0);
  EXPECT_EQ(FromWx(notebook->GetPageText(0)), "Source 1");
  EXPECT_EQ(FromWx(notebook->GetPageText(2)), "Source 3");
  EXPECT_EQ(FromWx(ConflictLine()->GetLabel()), "[OK] All conflicts resolved! Ready to save.");
  // With no conflict, the per-source buttons are hidden.
  EXPECT_FALSE(Shows("Use Source 1"));
  EXPECT_TRUE(Button("Save Merged Result")->IsEnabled());
  SendButton(ById(kIdUseBase));  // nothing to resolve
  EXPECT_EQ(dialog->GetMergedText(), "same\n");
  SendButton(Button("Cancel"));  // nothing open: no question
  EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
}

TEST_F(MergeDialogTest, CopyPutsTheResultOnTheClipboard) {
  Open(kThreeWay);
  SendButton(Button("Copy"));
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject copied;
  EXPECT_TRUE(wxTheClipboard->GetData(copied));
  wxTheClipboard->Close();
  // The clipboard receives exactly the RESULT pane's text. Open must be paired with Close, or the
  // clipboard stays held.
  EXPECT_EQ(FromWx(copied.GetText()), FromWx(Result()->GetValue()));
  EXPECT_EQ(FromWx(Button("Copy")->GetToolTipText()), "Copy result to clipboard");
}

TEST_F(MergeDialogTest, ABinarySourceCannotBeSaved) {
  // Building the string with an explicit length of 7 keeps the zero byte and the bytes after it.
  Open({"text\n", std::string("\x01\x02\x00\x03\x04\x05\x06", 7), "more\n"});
  // Pane(2), the Left source, shows a placeholder naming the byte count instead of the bytes.
  EXPECT_EQ(FromWx(Pane(2)->GetValue()), "[Binary file - 7 bytes]\n");
  EXPECT_TRUE(Shows("Use Base"));  // source 0's
  EXPECT_TRUE(Shows("Use Left"));
  EXPECT_FALSE(Shows("Use Right"));  // the same summary as Base's
  // With three differing summaries there is no majority, so its button is hidden.
  EXPECT_FALSE(ById(kIdUseMajority)->IsShown());
  // Takes the binary source's side, so Save refuses with the binary message and the dialog stays
  // open.
  SendButton(Button("Use Left"));
  ScriptedDialogs boxes;
  boxes.ExpectMessage(wxID_OK, "Save Error", "Binary files cannot be merged as text.");
  SendButton(Button("Save Merged Result"));
  EXPECT_TRUE(dialog->IsShown());
}

TEST_F(MergeDialogTest, TextThatIsNotUtf8ComesBackByteForByte) {
  const std::string cp1252 = "caf\xe9\nna\xefve\n";
  Open({cp1252, "caf\xe9\nna\xefve!\n"}, {"Old", "New"});
  // The pane shows each high byte as its UTF-8 pair.
  EXPECT_EQ(FromWx(Pane(0)->GetValue()), "caf\xc3\xa9\nna\xc3\xafve\n");
  // With the first source as base, New's change is taken, and GetMergedText returns the original
  // single bytes.
  EXPECT_EQ(dialog->GetMergedText(), "caf\xe9\nna\xefve!\n");

  // Edited by hand, it stays in the code page it was shown in.
  ScriptedDialogs boxes;
  boxes.ExpectMessage(wxID_OK, "Manual Edit");
  SendButton(ById(kIdEditManually));
  Result()->SetValue(Result()->GetValue() + wxS("d\u00e9j\u00e0\n"));
  // The appended é and à come back as single bytes, matching the input's encoding.
  EXPECT_EQ(dialog->GetMergedText(), "caf\xe9\nna\xefve!\nd\xe9j\xe0\n");
}

// Three versions of one of our own source files where Left and Right change the same lines,
// each its own way, with unchanged lines between.
struct RealFileVersions {
  RealFileVersions() {
    base = TestKit::ReadFile(std::string(TARNWELL_SOURCE_DIR) + "/src/analysis/merge_hunks.cpp");
    std::vector<std::string> lines = TestKit::Lines(base);
    std::string left, right;
    for (size_t i = 0; i < lines.size(); ++i) {
      const bool edited = i % 40 == 20;
      // Every line gets "\n" appended, whether or not the base file ended with one.
      left += (edited ? "// left: " : "") + lines[i] + "\n";
      right += (edited ? "// right: " : "") + lines[i] + "\n";
    }
    texts = {base, left, right};
    TestKit::WriteFile(dir / "base", base);
    TestKit::WriteFile(dir / "left", left);
    TestKit::WriteFile(dir / "right", right);
  }
  // The quoted path is ready to splice into a shell command.
  std::string Path(const char* name) const { return TestKit::ShellQuote(dir / name); }

  TestKit::ScopedTempDir dir;
  std::string base;
  std::vector<std::string> texts;
};

TEST_F(MergeDialogTest, TakingLeftForEveryConflictGivesWhatGitMergeFileGivesWithOurs) {
  const RealFileVersions versions;
  ASSERT_GT(versions.base.size(), 1000u);
  // diff3 -m takes the arguments in the order mine, older, yours, and exits with 1 when the merge
  // has conflicts.
  const TestKit::CommandOutput diff3 =
      TestKit::RunShell("diff3 -m " + versions.Path("left") + " " + versions.Path("base") + " " + versions.Path("right"));
  ASSERT_EQ(diff3.exitCode, 1) << "diff3 found no conflict";
  const std::vector<std::string> diff3Lines = TestKit::Lines(diff3.out);
  // Each conflict begins with one "<<<<<<<" line, so counting those lines gives the number of
  // conflicts.
  const auto conflicts = std::count_if(diff3Lines.begin(), diff3Lines.end(),
                                       [](const std::string& line) { return line.starts_with("<<<<<<<"); });
  ASSERT_GT(conflicts, 1);
  // With --ours, git merge-file settles every conflict in favour of the first file (left), prints
  // to stdout with -p, and exits with 0.
  const TestKit::CommandOutput git = TestKit::RunShell("git merge-file -p --ours " + versions.Path("left") + " " +
                                                       versions.Path("base") + " " + versions.Path("right"));
  ASSERT_EQ(git.exitCode, 0);

  // With the first source as base, texts[0] is the base file.
  Open(versions.texts, {"Base", "Left", "Right"});
  // The dialog must find exactly as many conflicts as diff3 did.
  EXPECT_EQ(FromWx(ConflictLine()->GetLabel()).rfind("Conflict 1 of " + std::to_string(conflicts) + " |", 0), 0u)
      << FromWx(ConflictLine()->GetLabel());
  SaveScreenshot(dialog, "merge_dialog_real_file");
  // Each press resolves the conflict shown, and the dialog moves to another open one, so one press
  // per conflict resolves them all.
  for (long i = 0; i < conflicts; ++i) SendButton(Button("Use Left"));
  EXPECT_TRUE(dialog->AllConflictsResolved());
  EXPECT_EQ(dialog->GetMergedText(), git.out);
}

}  // namespace
}  // namespace Tarnwell
