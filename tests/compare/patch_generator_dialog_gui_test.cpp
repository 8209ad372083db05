// The patch generator dialog's wiring: its list of pairs, the coloured preview, All/None, the
// export through the save dialog (checked with GNU patch), opening a patch file and applying it,
// and a patch that reaches out of the folder.
#include "compare/patch_generator_dialog.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "dialogs/labelled_control.h"
#include "compare/patch_fixture.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::Labelled;
using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// The dialog's controls, found as a user sees them.
struct GeneratorView {
  // Controls are taken by order of creation: the first check list, the first text control, and the
  // first and second static texts as header and status. Buttons are found by their labels.
  explicit GeneratorView(wxDialog& dialog)
      : list(ChildrenOf<wxCheckListBox>(&dialog).at(0)),
        preview(ChildrenOf<wxTextCtrl>(&dialog).at(0)),
        header(ChildrenOf<wxStaticText>(&dialog).at(0)),
        status(ChildrenOf<wxStaticText>(&dialog).at(1)),
        open(Labelled<wxButton>(&dialog, "Open Patch File...")),
        all(Labelled<wxButton>(&dialog, "All")),
        none(Labelled<wxButton>(&dialog, "None")),
        exportButton(Labelled<wxButton>(&dialog, "Export Patch...")),
        apply(Labelled<wxButton>(&dialog, "Apply Patch...")),
        close(Labelled<wxButton>(&dialog, "Close")) {}

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    // The labels of every row in list order, whether ticked or not.
    for (unsigned i = 0; i < list->GetCount(); ++i) rows.push_back(FromWx(list->GetString(i)));
    return rows;
  }
  std::string Status() const { return FromWx(status->GetLabel()); }
  // The user selects row: the list sends its selection event.
  void Select(int row) const {
    // SetSelection raises no wxEVT_LISTBOX on its own, so the event is built and sent here to run
    // the dialog's handler as a user's click would.
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->ProcessWindowEvent(event);
  }
  // The user ticks or unticks row.
  void Tick(unsigned row, bool on) const {
    // Check likewise sends no event, so wxEVT_CHECKLISTBOX is sent by hand to update the dialog's
    // count of ticked files.
    list->Check(row, on);
    wxCommandEvent event(wxEVT_CHECKLISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(static_cast<int>(row));
    list->ProcessWindowEvent(event);
  }
  // The text colour and background at the start of the preview line that begins with prefix.
  wxTextAttr StyleOfLine(const std::string& prefix) const {
    const std::string text = FromWx(preview->GetValue());
    // Searching for "\n" + prefix matches only the start of a line after the first, so text in the
    // middle of a line is never found.
    const size_t at = text.find("\n" + prefix);
    EXPECT_NE(at, std::string::npos) << prefix;
    wxTextAttr style;
    // Style positions count characters, not UTF-8 bytes. The text up to and including the newline
    // is therefore measured after converting it to wxString, so a three-byte symbol such as the CR
    // marker counts as one.
    preview->GetStyle(static_cast<long>(wxString::FromUTF8(text.substr(0, at + 1)).length()), style);
    return style;
  }

  wxCheckListBox* list;
  wxTextCtrl* preview;
  wxStaticText* header;
  wxStaticText* status;
  wxButton* open;
  wxButton* all;
  wxButton* none;
  wxButton* exportButton;
  wxButton* apply;
  wxButton* close;
};

class PatchGeneratorDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // Sources 1 and 2 are the before and after trees.
    TestKit::MakeTree(dir_ / "a", TestKit::PatchOldTree());
    TestKit::MakeTree(dir_ / "b", TestKit::PatchNewTree());
    // Files only in sources 3 and 4 make no pair; one in sources 1 and 3 is removed by the patch.
    TestKit::MakeTree(dir_ / "c", {{"removed.txt", "going away\n"}, {"extra.txt", "3\n"}});
    TestKit::MakeTree(dir_ / "d", {{"extra.txt", "4\n"}});
  }
  std::vector<ComparisonResult> Rows() const {
    return TestKit::RowsOf({dir_ / "a", dir_ / "b", dir_ / "c", dir_ / "d"});
  }
  // Four default source locations, one for each folder RowsOf reads.
  std::vector<SourceLocation> Sources() const { return std::vector<SourceLocation>(4); }

  ScopedTempDir dir_;
};

TEST_F(PatchGeneratorDialogTest, ListsThePairsAndPreviewsTheSelectedDiffInColour) {
  PatchGeneratorDialog dialog(nullptr, Rows(), Sources());
  GeneratorView view(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Generate Patch File");
  EXPECT_EQ(FromWx(view.header->GetLabel()), "Creating patch from comparison results.  Check files to include.");
  // Seven pairs from sources 1 and 2 or 1 and 3. added/new.txt exists only in source 2 and
  // extra.txt only in sources 3 and 4, so neither is listed. "README" sorts first because upper
  // case comes before lower case in byte order.
  EXPECT_EQ(view.Rows(), (std::vector<std::string>{"README", "crlf.txt", "nonl.txt", "removed.txt", "space name.txt",
                                                   "src/main.c", "src/util.c"}));
  EXPECT_EQ(view.Status(), "7 of 7 file(s) selected");
  // Apply stays disabled until a patch file has been opened.
  EXPECT_FALSE(view.apply->IsEnabled());
  EXPECT_EQ(view.list->GetSelection(), 0);
  EXPECT_EQ(view.close->GetId(), wxID_CANCEL);

  view.Select(0);
  const std::string preview = FromWx(view.preview->GetValue());
  // The preview starts with README's header line, followed by a tab. The caret is left at the top
  // of the preview.
  EXPECT_EQ(preview.rfind("--- a/README\t", 0), 0u);
  EXPECT_EQ(view.preview->GetInsertionPoint(), 0);
  wxTextAttr style;
  ASSERT_TRUE(view.preview->GetStyle(1, style));
  EXPECT_TRUE(style.HasFontWeight() && style.GetFontWeight() == wxFONTWEIGHT_BOLD);
  EXPECT_EQ(style.GetTextColour(), wxColour(80, 80, 80));
  EXPECT_EQ(view.StyleOfLine("+Compares").GetTextColour(), wxColour(0, 120, 0));
  EXPECT_EQ(view.StyleOfLine("+Compares").GetBackgroundColour(), wxColour(225, 255, 225));
  EXPECT_EQ(view.StyleOfLine("-Compares").GetTextColour(), wxColour(180, 0, 0));
  EXPECT_EQ(view.StyleOfLine("-Compares").GetBackgroundColour(), wxColour(255, 225, 225));
  EXPECT_EQ(view.StyleOfLine("@@").GetBackgroundColour(), wxColour(230, 240, 255));
  // Context lines get no background, unlike added, removed and hunk lines.
  EXPECT_FALSE(view.StyleOfLine(" Tarnwell").HasBackgroundColour());

  dialog.Show();
  Pump();
  GuiTest::SaveScreenshot(&dialog, "patch_generator");

  // A CR in a line shows as a symbol, and the line without a line feed gets its marker.
  view.Select(1);
  // Row 1 is crlf.txt, where each CR shows as U+240D before the line feed.
  EXPECT_NE(FromWx(view.preview->GetValue()).find("-two\u240d\n+2\u240d\n"), std::string::npos);
  // Row 2 is nonl.txt, whose new last line is followed by the marker.
  view.Select(2);
  EXPECT_NE(FromWx(view.preview->GetValue()).find("+last, no line feed\n\\ No newline at end of file\n"),
            std::string::npos);
  // An identical pair has an empty diff.
  view.Select(6);
  EXPECT_EQ(FromWx(view.preview->GetValue()), "");

  // Unticking nonl.txt drops the count to 6, and None clears every tick.
  view.Tick(2, false);
  EXPECT_EQ(view.Status(), "6 of 7 file(s) selected");
  SendButton(view.none);
  EXPECT_EQ(view.Status(), "0 of 7 file(s) selected");
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Export Patch", "No files are selected.");
  SendButton(view.exportButton);
  dialogs.ExpectMessage(wxID_OK, "Apply Patch", "Load a patch file first (click 'Open Patch File...').");
  // SendButton reaches the handler even though the button is disabled.
  SendButton(view.apply);  // disabled for the user; the handler still refuses
  SendButton(view.all);
  EXPECT_EQ(view.Status(), "7 of 7 file(s) selected");
}

TEST_F(PatchGeneratorDialogTest, ExportsTheCheckedPairsAsAPatchThatGnuPatchApplies) {
  PatchGeneratorDialog dialog(nullptr, Rows(), Sources());
  GeneratorView view(dialog);
  ScriptedDialogs dialogs;
  const std::string saved = dir_ / "out/changes.patch";
  std::filesystem::create_directories(dir_ / "out");

  // Cancelling the save dialog writes nothing.
  dialogs.ExpectSaveFile(saved, wxID_CANCEL);
  SendButton(view.exportButton);
  EXPECT_FALSE(std::filesystem::exists(saved));
  ASSERT_EQ(dialogs.SeenDialogs().back().title, "Save Patch File");

  // Row 4 is "space name.txt", which leaves 6 ticked files in the export.
  view.Tick(4, false);  // "space name.txt" stays as it is
  dialogs.ExpectSaveFile(saved);
  dialogs.ExpectMessage(wxID_OK, "Export Patch");
  SendButton(view.exportButton);
  const std::string text = ReadFile(saved);
  EXPECT_EQ(dialogs.SeenDialogs().back().message,
            "Patch saved.\n\n6 file(s), " + std::to_string(text.size()) + " bytes.");
  EXPECT_EQ(text.find("space name"), std::string::npos);

  ASSERT_EQ(TestKit::RunShell("cp -a " + TestKit::ShellQuote(dir_ / "a") + " " + TestKit::ShellQuote(dir_ / "copy")).exitCode, 0);
  // With -p1 the a/ and b/ prefixes are stripped. A dry run first shows that every hunk applies
  // before the copy is changed.
  EXPECT_EQ(TestKit::RunIn(dir_ / "copy", "patch -p1 -s --dry-run -i " + TestKit::ShellQuote(saved)), 0);
  EXPECT_EQ(TestKit::RunIn(dir_ / "copy", "patch -p1 -s --no-backup-if-mismatch -i " + TestKit::ShellQuote(saved)), 0);
  // The expected tree is the new tree without added/new.txt, which has no pair, and with space
  // name.txt unchanged. removed.txt is absent in the new tree, so patching must delete it from the
  // copy.
  TestKit::FileTree expected = TestKit::PatchNewTree();
  expected.erase("added/new.txt");  // only source 2 has it: no pair
  expected["space name.txt"] = TestKit::PatchOldTree().at("space name.txt");
  EXPECT_EQ(TestKit::ReadTree(dir_ / "copy"), expected);

  // A name too long for the file system: nothing written, the failure told.
  dialogs.ExpectSaveFile(dir_ / "out/" + std::string(300, 'x') + ".patch");
  dialogs.ExpectMessage(wxID_OK, "Export Patch", "Failed to write patch file.");
  SendButton(view.exportButton);
}

TEST_F(PatchGeneratorDialogTest, OpensAPatchFileAndAppliesTheCheckedFilesInsideTheFolderOnly) {
  PatchGeneratorDialog dialog(nullptr, Rows(), Sources());
  GeneratorView view(dialog);
  ScriptedDialogs dialogs;

  // A file that cannot be read (a folder, which even root cannot read as a file) changes nothing.
  std::filesystem::create_directories(dir_ / "folder.patch");
  dialogs.ExpectOpenFile(dir_ / "folder.patch");
  dialogs.ExpectMessage(wxID_OK, "Open Patch", "Cannot open patch file:\n" + (dir_ / "folder.patch"));
  SendButton(view.open);
  // A failed open keeps the list of comparison pairs and the title.
  EXPECT_EQ(view.Rows().size(), 7u);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Generate Patch File");

  std::filesystem::create_directories(dir_ / "target");
  TestKit::WriteFile(dir_ / "evil", "sentinel\n");
  TestKit::WriteFile(dir_ / "outside/x", "sentinel\n");
  const std::string patch = dir_ / "escape.patch";
  TestKit::WriteFile(patch, TestKit::EscapingPatch(dir_ / "outside/x") +
                                "Binary files a/logo.png and b/logo.png differ\n");
  dialogs.ExpectOpenFile(patch);
  SendButton(view.open);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "View / Apply Patch File - escape.patch");
  EXPECT_EQ(FromWx(view.header->GetLabel()), "Viewing patch file.  Select files to apply.");
  EXPECT_TRUE(view.apply->IsEnabled());
  // The rows keep the paths exactly as the patch gives them, absolute and "../" paths included.
  // The binary row is marked " [binary]".
  EXPECT_EQ(view.Rows(), (std::vector<std::string>{"../evil", dir_ / "outside/x", "inside.txt", "logo.png [binary]"}));
  EXPECT_EQ(view.Status(), "4 of 4 file(s) selected");
  // After opening, row 0 is selected, so the preview shows the "../evil" section.
  EXPECT_EQ(FromWx(view.preview->GetValue()), "--- a/../evil\n+++ b/../evil\n@@ -0,0 +1 @@\n+escaped\n");
  view.Select(2);
  EXPECT_EQ(FromWx(view.preview->GetValue()), "--- /dev/null\n+++ b/inside.txt\n@@ -0,0 +1 @@\n+stayed inside\n");
  dialog.Show();
  Pump();
  GuiTest::SaveScreenshot(&dialog, "patch_generator_opened");

  // Unticking row 3, the binary file, leaves the two paths that escape the folder and inside.txt.
  view.Tick(3, false);
  dialogs.ExpectFolder(dir_ / "target");
  dialogs.ExpectMessage(wxID_OK, "Apply Patch - Errors",
                        "Patch applied with errors:\n\n  * Blocked path traversal: ../evil\n  * Blocked path traversal: " +
                            (dir_ / "outside/x") + "\n");
  SendButton(view.apply);
  EXPECT_EQ(ReadFile(dir_ / "evil"), "sentinel\n");
  EXPECT_EQ(ReadFile(dir_ / "outside/x"), "sentinel\n");
  EXPECT_EQ(ReadFile(dir_ / "target/inside.txt"), "stayed inside\n");

  // Only the checked file, now that it is there once more; a cancelled folder does nothing.
  std::filesystem::remove(dir_ / "target/inside.txt");
  // Only inside.txt is ticked. The cancelled folder choice must not create it, and the next apply
  // creates only that one file.
  SendButton(view.none);
  view.Tick(2, true);
  dialogs.ExpectFolder(dir_ / "target", wxID_CANCEL);
  SendButton(view.apply);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "target/inside.txt"));
  dialogs.ExpectFolder(dir_ / "target");
  dialogs.ExpectMessage(wxID_OK, "Apply Patch",
                        "Patch applied successfully.\n\n1 file(s) updated in:\n" + (dir_ / "target"));
  SendButton(view.apply);
  EXPECT_EQ(ReadFile(dir_ / "target/inside.txt"), "stayed inside\n");
  SendButton(view.none);
  // With nothing ticked, Apply refuses and shows a message.
  dialogs.ExpectMessage(wxID_OK, "Apply Patch", "No files selected.");
  SendButton(view.apply);

  // A file that is no patch: no rows, and nothing to export or apply.
  TestKit::WriteFile(dir_ / "notes.txt", "just words\n");
  dialogs.ExpectOpenFile(dir_ / "notes.txt");
  SendButton(view.open);
  // A text file with no patch sections empties the list and the preview. Apply then asks for a
  // patch file again, and Export finds nothing selected.
  EXPECT_TRUE(view.Rows().empty());
  EXPECT_EQ(view.Status(), "No files loaded.");
  EXPECT_EQ(FromWx(view.preview->GetValue()), "");
  dialogs.ExpectMessage(wxID_OK, "Apply Patch", "Load a patch file first (click 'Open Patch File...').");
  SendButton(view.apply);
  dialogs.ExpectMessage(wxID_OK, "Export Patch", "No files are selected.");
  SendButton(view.exportButton);
}

}  // namespace
}  // namespace Tarnwell
