// Opening the selected row from the main window (menu 6028): the CSV offer, the PDF text, the
// text viewer with the session's notes and the collaboration notice, on real runs.
#include <gtest/gtest.h>
#include <wx/collpane.h>
#include <wx/dataview.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>

#include <filesystem>

#include "cli/cli_test_support.h"
#include "compare/csv_comparison_dialog.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/open_result_fixtures.h"
#include "mainwindow/results_model.h"
#include "records/source_type.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ScriptedDialogs;
using TestKit::Eventually;
using TestKit::ReadFile;
using TestKit::WriteFile;

// Each test builds real folders under dir, runs them through the compare button and then opens the
// selected row. Scripted dialog hooks answer and inspect whatever modal window the open command
// shows.
class OpenSelectedResultTest : public TestKit::MainFrameWindowTest {
 protected:
  // A run over sources (local folders unless set otherwise) that ends with `selected` chosen.
  void RunAndSelect(const std::vector<SourceLocation>& sources, const std::string& selected) {
    // Sources go in through the input panel and the run is started by the button, as a user would.
    // The row is selected only after the worker is idle, so allResults is complete.
    frame->inputPanel->SetSources(sources);
    GuiTest::SendButton(frame->compareButton);
    WaitForIdle();
    SelectResult(selected);
  }
  // Turns subfolder names of dir into local SourceLocations, in the given order.
  std::vector<SourceLocation> Folders(std::initializer_list<const char*> names) {
    std::vector<SourceLocation> sources;
    for (const char* name : names) sources.emplace_back(dir / name);
    return sources;
  }
  void Open() { GuiTest::SendMenu(frame, kIdOpenSelectedResult); }
  // Shows the modal window the hook holds, so that it can be seen in a screenshot.
  static void Screenshot(wxDialog& dialog, const std::string& name) {
    // The hook receives the dialog before it is shown. Showing it and pumping lets it lay out and
    // paint for the capture; hiding it again leaves the hook's return value to end the modal call.
    dialog.Show();
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&dialog, name);
    dialog.Hide();
  }
  static NWayDiffViewerDialog& Viewer(wxDialog& dialog) {
    // Records a test failure when the dialog handed to the hook is not the N-way viewer.
    auto* viewer = dynamic_cast<NWayDiffViewerDialog*>(&dialog);
    EXPECT_NE(viewer, nullptr);
    return *viewer;
  }
  std::shared_ptr<TestKit::FakeCollabSession> ConnectedCollaboration() {
    // A fake session marked as connected and installed on the frame. The returned pointer lets the
    // test read each message the open command sends.
    auto session = std::make_shared<TestKit::FakeCollabSession>();
    session->connected = true;
    frame->collabSession = session;
    return session;
  }
};

TEST_F(OpenSelectedResultTest, ATableIsOfferedToTheCsvDialogOnTheFirstTwoSources) {
  MakeFrame();
  // Three sources, each with a differing data.CSV. The upper-case extension must still be
  // recognised as a table.
  for (const char* name : {"a", "b", "c"}) WriteFile(dir / (std::string(name) + "/data.CSV"), std::string("id,v\n1,") + name + "\n");
  RunAndSelect(Folders({"a", "b", "c"}), "data.CSV");
  auto collaboration = ConnectedCollaboration();

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_YES, "CSV File Detected");
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<CSVComparisonDialog*>(&dialog), nullptr);
    std::vector<std::string> fields;
    for (wxTextCtrl* field : GuiTest::ChildrenOf<wxTextCtrl>(&dialog)) fields.push_back(FromWx(field->GetValue()));
    // Only the first two text fields are compared, because the CSV dialog may hold more. Its two
    // paths must be the first two sources, although there are three.
    EXPECT_EQ(fields.size() >= 2 ? std::vector<std::string>(fields.begin(), fields.begin() + 2) : fields,
              (std::vector<std::string>{dir / "a/data.CSV", dir / "b/data.CSV"}));
    Screenshot(dialog, "open_csv_dialog");
    return wxID_CLOSE;
  });
  Open();
  EXPECT_TRUE(dialogs.SeenDialogs()[0].message.starts_with(
      "This appears to be a CSV/TSV file. Would you like to use the specialized CSV comparison viewer?\n\n"));

  // Cancel opens nothing and tells nobody; No goes on to the text viewer.
  dialogs.ExpectMessage(wxID_CANCEL, "CSV File Detected");
  Open();
  dialogs.ExpectMessage(wxID_NO, "CSV File Detected");
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    EXPECT_EQ(Viewer(dialog).filePaths.size(), 3u);
    return wxID_CANCEL;
  });
  Open();
  // Waits until no reference beyond the frame's and the test's remains, so that anything the open
  // command sent is already in sent before it is counted.
  ASSERT_TRUE(Eventually([&] { return collaboration.use_count() <= 2; }));
  ASSERT_EQ(collaboration->sent.size(), 1u);  // only for the text viewer
  // The message names the row's relative path and carries an empty diff field.
  EXPECT_NE(collaboration->sent[0].find(R"("file":"data.CSV","diff":"")"), std::string::npos)
      << collaboration->sent[0];
}

// The table exists only in b and c. The hook expects the viewer directly, so any CSV question
// would fail the test.
TEST_F(OpenSelectedResultTest, ATableMissingFromTheFirstSourceOpensAsTextWithoutAnOffer) {
  MakeFrame();
  WriteFile(dir / "a/other.txt", "z\n");
  WriteFile(dir / "b/data.csv", "x\n");
  WriteFile(dir / "c/data.csv", "y\n");
  RunAndSelect(Folders({"a", "b", "c"}), "data.csv");
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    // The missing first source keeps its place as an empty path, so panes and sources still line
    // up three to three.
    EXPECT_EQ(Viewer(dialog).filePaths, (std::vector<std::string>{"", dir / "b/data.csv", dir / "c/data.csv"}));
    EXPECT_EQ(Viewer(dialog).sourcePanes.size(), 3u);
    return wxID_CANCEL;
  });
  Open();
}

// PDF text is extracted into temporary files named twl_pdf_<index>_<stem>.txt, one per source. The
// viewer gets those files, and they exist only while it is open.
TEST_F(OpenSelectedResultTest, APdfShowsItsTextFilesWhileTheViewerIsOpenAndRemovesThemAfterwards) {
  MakeFrame();
  TestKit::MakeTwoPagePdf(dir / "a/docs/report.pdf", "The first version.");
  TestKit::MakeTwoPagePdf(dir / "b/docs/report.pdf", "The second version.");
  const std::string pdfBytes = ReadFile(dir / "a/docs/report.pdf");
  RunAndSelect(Folders({"a", "b"}), "docs/report.pdf");
  auto collaboration = ConnectedCollaboration();
  frame->currentSessionName = "work";  // PDF text neither loads nor stores notes

  std::vector<std::string> shown;
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    NWayDiffViewerDialog& viewer = Viewer(dialog);
    shown = viewer.filePaths;
    EXPECT_EQ(viewer.fileName, "docs/report.pdf [PDF text]");
    EXPECT_EQ(viewer.pdfSourcePaths, (std::vector<std::string>{dir / "a/docs/report.pdf", dir / "b/docs/report.pdf"}));
    EXPECT_EQ(shown.size(), 2u);
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(fs::path(shown[i]).filename(), "twl_pdf_" + std::to_string(i) + "_report.txt");
      EXPECT_TRUE(fs::is_regular_file(shown[i])) << shown[i];
    }
    EXPECT_NE(ReadFile(shown[1]).find("The second version."), std::string::npos);
    Screenshot(dialog, "open_pdf_text");
    return wxID_CANCEL;
  });
  Open();
  ASSERT_EQ(shown.size(), 2u);
  // After the viewer closes, each text file and their folder are gone. The source PDFs are
  // untouched, no collaboration message was sent, and no session file was written although a
  // session name is set.
  for (const std::string& file : shown) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_FALSE(fs::exists(fs::path(shown[0]).parent_path()));
  EXPECT_EQ(ReadFile(dir / "a/docs/report.pdf"), pdfBytes);
  EXPECT_TRUE(fs::exists(dir / "b/docs/report.pdf"));
  EXPECT_TRUE(collaboration->sent.empty());
  EXPECT_FALSE(fs::exists(frame->sessionManager.GetSessionFilePath("work")));
}

TEST_F(OpenSelectedResultTest, TheSessionsNotesAreShownAndStoredBackUnderTheRowsOwnPath) {
  MakeFrame();
  WriteFile(dir / "a/src/main.cpp", "int main() {}\n");
  WriteFile(dir / "b/src/main.cpp", "int main() { return 1; }\n");
  SessionData session;
  session.name = "work";
  // A stored session with one note keyed by the row's relative path; the viewer must load it and
  // expand the notes pane.
  session.annotations["src/main.cpp"] = {{0, "Why does it return 1?", "2026-01-02 03:04:05"}};
  ASSERT_TRUE(frame->sessionManager.SaveSession(session));
  RunAndSelect(Folders({"a", "b"}), "src/main.cpp");
  frame->currentSessionName = "work";

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    NWayDiffViewerDialog& viewer = Viewer(dialog);
    EXPECT_EQ(viewer.fileName, "src/main.cpp");
    EXPECT_EQ(viewer.annotations.size(), 1u);
    EXPECT_EQ(viewer.notesList->GetCount(), 1u);
    EXPECT_TRUE(viewer.notesPane->IsExpanded());
    Screenshot(dialog, "open_text_with_notes");
    // The rows go while the viewer is open; the command goes on with its own copy.
    GuiTest::SendMenu(frame, kIdClearResults);
    viewer.annotations.clear();
    return wxID_CANCEL;
  });
  Open();
  // json.tool exiting with 0 shows the session file is still valid JSON. The absence of the path
  // shows the emptied notes removed the entry.
  TestKit::CommandOutput json = TestKit::RunShell(
      "python3 -m json.tool " + TestKit::ShellQuote(frame->sessionManager.GetSessionFilePath("work")));
  ASSERT_EQ(json.exitCode, 0);
  EXPECT_EQ(json.out.find("src/main.cpp"), std::string::npos) << json.out;

  // Notes made later are stored under the file's path again.
  RunAndSelect(Folders({"a", "b"}), "src/main.cpp");
  // Starts from no notes and writes one in the hook; after closing, it must be found under the
  // same relative path.
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    EXPECT_TRUE(Viewer(dialog).annotations.empty());
    Viewer(dialog).annotations = {{0, "A new note", "2026-01-02 03:04:06"}};
    return wxID_CANCEL;
  });
  Open();
  SessionData stored;
  ASSERT_TRUE(frame->sessionManager.LoadSession("work", stored));
  ASSERT_EQ(stored.annotations["src/main.cpp"].size(), 1u);
  EXPECT_EQ(stored.annotations["src/main.cpp"][0].text, "A new note");
}

TEST_F(OpenSelectedResultTest, AnArchiveVersionIsFetchedAndStaysReadableUntilTheViewerCloses) {
  MakeFrame();
  WriteFile(dir / "a/docs/x.txt", "in the folder\n");
  WriteFile(dir / "packed/docs/x.txt", "in the archive\n");
  TestKit::MakeArchiveOf(dir / "packed", dir / "bundle.tar");
  std::vector<SourceLocation> sources = Folders({"a"});
  SourceLocation archive(dir / "bundle.tar");
  archive.type = ARCHIVE_FILE;
  sources.push_back(archive);
  RunAndSelect(sources, "docs/x.txt");
  // The archive's instance has no absolute path, so the open command has to extract a copy for the
  // viewer.
  ASSERT_EQ(frame->GetSelectedResult()->instances.at(1).absolutePath, "");

  std::string fetched;
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    NWayDiffViewerDialog& viewer = Viewer(dialog);
    EXPECT_EQ(viewer.filePaths.at(0), dir / "a/docs/x.txt");
    // The extracted copy is readable while the hook runs, and by then it holds the archive's
    // content.
    fetched = viewer.filePaths.at(1);
    EXPECT_EQ(ReadFile(fetched), "in the archive\n");
    return wxID_CANCEL;
  });
  Open();
  ASSERT_FALSE(fetched.empty());
  EXPECT_FALSE(fs::exists(fetched));  // the provider went with the command
}

TEST_F(OpenSelectedResultTest, WithoutASelectedRowNothingOpens) {
  MakeFrame();
  ScriptedDialogs dialogs;  // any dialog would fail the test
  Open();
  EXPECT_TRUE(dialogs.SeenDialogs().empty());
}

}  // namespace
}  // namespace Tarnwell
