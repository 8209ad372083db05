// The main window's tool commands over a real frame: the clipboard comparison, the media,
// version and image commands, the user guide, the GitHub token (at start and from the menu),
// the tool windows, the About box and Exit.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataview.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "compare/media_compare_dialog.h"
#include "compare/plugin_manager_dialog.h"
#include "compare/version_compare_dialog.h"
#include "dialogs/github_auth_dialog.h"
#include "dialogs/help_dialog.h"
#include "dialogs/history_dialog.h"
#include "dialogs/model/credentials/github_token_storage.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/clipboard_compare_dialog.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/results_model.h"
#include "platform/user_folders.h"
#include "records/source_type.h"
#include "sources/default_github_token.h"
#include "tools/benchmark_dialog.h"
#include "tools/bug_report_dialog.h"
#include "tools/markdown_viewer_dialog.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using GuiTest::SendMenu;
using TestKit::ReadFile;
using TestKit::WriteFile;

// A fixed test token; only that it is saved and read back unchanged matters here.
const std::string kToken = "ghp_toolsTestToken0123456789";

// The top-level windows of type T that are open and not being destroyed.
template <class T>
std::vector<T*> OpenWindows() {
  std::vector<T*> found;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* typed = dynamic_cast<T*>(window); typed && !wxPendingDelete.Member(typed)) found.push_back(typed);
  return found;
}

template <class T>
void CloseAll() {
  // Destroy only queues each window, and the pump then lets the deletions run.
  for (T* window : OpenWindows<T>()) window->Destroy();
  GuiTest::Pump();
}

// The open image difference viewers, known by their title.
std::vector<wxDialog*> ImageViewers() {
  std::vector<wxDialog*> found;
  // Every top-level dialog is examined, and only the title picks out the image viewers.
  for (wxDialog* dialog : OpenWindows<wxDialog>())
    if (dialog->GetTitle() == wxS("Image Difference Viewer")) found.push_back(dialog);
  return found;
}

void CloseImageViewers() {
  for (wxDialog* viewer : ImageViewers()) viewer->Destroy();
  GuiTest::Pump();
}

// Shows the modal window the hook holds, so that it can be seen in a screenshot.
void Screenshot(wxWindow& window, const std::string& name) {
  window.Show();
  GuiTest::Pump();
  // Layout after the pump places the children at the shown size before the capture.
  window.Layout();
  GuiTest::SaveScreenshot(&window, name);
  window.Hide();
}

class ToolCommandsTest : public TestKit::MainFrameWindowTest {
 protected:
  // The default GitHub token is reset before and after each test, because it is a setting kept
  // outside the frame and would otherwise carry over into the next test.
  void SetUp() override { SetDefaultGitHubToken(""); }
  void TearDown() override {
    SetDefaultGitHubToken("");
    TestKit::MainFrameWindowTest::TearDown();
  }

  void SetClipboard(const std::string& text) {
    // A failed Open ends only this helper, not the calling test body.
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
    wxTheClipboard->Close();
  }
  // A run over the folders with every row whose path is in `selected` chosen.
  void RunAndSelect(const std::vector<std::string>& folders, const std::vector<std::string>& selected) {
    RunToEnd(folders);
    // Switches to the flat view and rebuilds the rows before the selection is made.
    frame->flatView->SetValue(true);
    frame->RefreshResults();
    wxDataViewItemArray items;
    frame->resultsModel->GetResultItems(items);
    for (const wxDataViewItem& item : items) {
      const std::string& path = frame->resultsModel->GetResult(item)->relativePath;
      // Every row whose relative path appears in selected is added to the view's selection; no row
      // is unselected first.
      if (std::find(selected.begin(), selected.end(), path) != selected.end()) frame->resultsView->Select(item);
    }
  }
  void WritePng(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    wxImage image(8, 6);
    // An 8x6 image filled with one colour; its size shows up as "8x6" in the viewer's labels.
    image.SetRGB(wxRect(0, 0, 8, 6), 40, 90, 200);
    ASSERT_TRUE(image.SaveFile(ToWx(path), wxBITMAP_TYPE_PNG));
  }
  // The GitHub source the input panel builds for a GitHub row.
  SourceLocation GitHubRowSource() {
    SourceLocation github;
    github.type = GITHUB_URL;
    github.location = "https://github.com/octo/demo";
    frame->inputPanel->SetSources({github, SourceLocation(dir.Path())});
    // The source is read back from the panel rather than the one passed in, so the test sees
    // whether the panel attached the default token.
    return frame->inputPanel->GetSources().at(0);
  }
};

TEST_F(ToolCommandsTest, ClipboardTextsAreComparedFromFilesThatAreGoneAfterTheViewerCloses) {
  MakeFrame();
  // The clipboard text uses a CRLF ending, and pane A is expected to show it with plain "\n".
  SetClipboard("first\r\nline two\n");
  std::vector<std::string> shown;
  {
    ScriptedDialogs dialogs;
    dialogs
        .ExpectDialog([&](wxDialog& dialog) {
          EXPECT_EQ(FromWx(dialog.GetTitle()), "Compare Clipboard Text");
          const auto panes = ChildrenOf<wxTextCtrl>(&dialog);
          EXPECT_EQ(panes.size(), 2u);
          EXPECT_EQ(FromWx(panes.at(0)->GetValue()), "first\nline two\n");  // from the clipboard
          EXPECT_EQ(FromWx(panes.at(1)->GetValue()), "");
          panes.at(1)->SetValue(wxS("first\nline 2\n"));
          Screenshot(dialog, "clipboard_compare_dialog");
          return wxID_OK;
        })
        .ExpectDialog([&](wxDialog& dialog) {
          auto* viewer = dynamic_cast<NWayDiffViewerDialog*>(&dialog);
          EXPECT_NE(viewer, nullptr);
          if (!viewer) return wxID_CANCEL;
          // The paths are copied out while the viewer is open, so the test can check afterwards
          // that the files are gone.
          shown = viewer->filePaths;
          EXPECT_EQ(viewer->fileName, "clipboard_compare.txt");
          EXPECT_EQ(shown.size(), 2u);
          EXPECT_EQ(ReadFile(shown.at(0)), "first\nline two\n");
          EXPECT_EQ(ReadFile(shown.at(1)), "first\nline 2\n");
          // The viewer reads from temporary files named for the clipboard sides, not from the
          // panes themselves.
          EXPECT_EQ(fs::path(shown.at(0)).filename(), "twl_clipboard_A.txt");
          Screenshot(dialog, "clipboard_viewer");
          return wxID_OK;
        });
    SendMenu(frame, kIdCompareClipboard);
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(fs::exists(shown[0]));
  EXPECT_FALSE(fs::exists(shown[1]));
  // The temporary folder holding both files is removed as well once the viewer has closed.
  EXPECT_FALSE(fs::exists(fs::path(shown[0]).parent_path()));
  EXPECT_TRUE(frame->allResults.empty());  // the command touches no run
}

TEST_F(ToolCommandsTest, EmptyPanesCancelAndOnlyTextBEachEndAsTheyShould) {
  MakeFrame();
  // An empty clipboard leaves both panes empty in the first round.
  SetClipboard("");
  {
    ScriptedDialogs dialogs;  // both empty: the box, and no viewer
    dialogs.ExpectDialog([](wxDialog&) { return wxID_OK; })
        .ExpectMessage(wxID_OK, "Compare Clipboard", "Both panels are empty - nothing to compare.");
    SendMenu(frame, kIdCompareClipboard);
  }
  {
    ScriptedDialogs dialogs;  // Cancel: nothing else opens
    dialogs.ExpectDialog([](wxDialog& dialog) {
      ChildrenOf<wxTextCtrl>(&dialog).at(1)->SetValue(wxS("text"));
      return wxID_CANCEL;
    });
    SendMenu(frame, kIdCompareClipboard);
  }
  std::string firstFile;
  {
    // Only pane B holds text, so pane A is written as an empty file and the comparison still runs.
    ScriptedDialogs dialogs;  // only B: the first file is empty
    dialogs
        .ExpectDialog([](wxDialog& dialog) {
          ChildrenOf<wxTextCtrl>(&dialog).at(1)->SetValue(wxS("only b"));
          return wxID_OK;
        })
        .ExpectDialog([&](wxDialog& dialog) {
          // A reference cast throws std::bad_cast if the dialog is not the viewer, which ends the
          // test rather than reading a null pointer.
          auto& viewer = dynamic_cast<NWayDiffViewerDialog&>(dialog);
          firstFile = viewer.filePaths.at(0);
          EXPECT_TRUE(fs::exists(firstFile));
          EXPECT_EQ(ReadFile(firstFile), "");
          EXPECT_EQ(ReadFile(viewer.filePaths.at(1)), "only b");
          const std::string labels = [&] {
            std::string all;
            for (wxStaticText* label : ChildrenOf<wxStaticText>(&dialog)) all += FromWx(label->GetLabel()) + "|";
            return all;
          }();
          EXPECT_NE(labels.find("Clipboard A"), std::string::npos) << labels;
          EXPECT_NE(labels.find("Clipboard B"), std::string::npos) << labels;
          return wxID_OK;
        });
    SendMenu(frame, kIdCompareClipboard);
  }
  EXPECT_FALSE(firstFile.empty());
  EXPECT_FALSE(fs::exists(firstFile));
}

TEST_F(ToolCommandsTest, MediaAndVersionTakeTheSelectionsCopiesOrAskForFiles) {
  MakeFrame();
  for (const char* source : {"a", "b", "c"}) {
    // Each source holds three audio files, one with an upper-case extension, and a text file, and
    // every copy in a source has the same content.
    for (const char* name : {"song.MP3", "two.mp3", "three.mp3", "notes.txt"})
      WriteFile(dir / (std::string(source) + "/" + name), std::string("data of ") + source);
  }
  // Before any run both commands ask for files.
  WriteFile(dir / "tool.dll", "MZ");
  {
    // Before any run, the version command asks for files and opens its dialog on the single pick.
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(dir / "tool.dll").ExpectDialog([&](wxDialog& dialog) {
      EXPECT_NE(dynamic_cast<VersionCompareDialog*>(&dialog), nullptr);
      EXPECT_EQ(ChildrenOf<wxGrid>(&dialog).at(0)->GetNumberCols(), 2);  // the field and the one file
      return wxID_OK;
    });
    SendMenu(frame, kIdVersionCompare);
    EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Select files to compare versions");
  }
  {
    ScriptedDialogs dialogs;  // cancelled: nothing opens
    dialogs.ExpectOpenFile(dir / "a/song.MP3", wxID_CANCEL);
    SendMenu(frame, kIdMediaCompare);
    EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Select media files to compare");
  }

  // song.MP3 exists in all three sources, so the selection yields three copies, one column each
  // after the field column.
  RunAndSelect({dir / "a", dir / "b", dir / "c"}, {"song.MP3"});
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([&](wxDialog& dialog) {
      EXPECT_NE(dynamic_cast<MediaCompareDialog*>(&dialog), nullptr);
      wxGrid* grid = ChildrenOf<wxGrid>(&dialog).at(0);
      EXPECT_EQ(grid->GetNumberCols(), 4);  // the field, then the three copies in source order
      Screenshot(dialog, "media_compare_from_selection");
      return wxID_OK;
    });
    SendMenu(frame, kIdMediaCompare);
  }
  // Three names across three sources give nine copies, one more than the limit of eight.
  RunAndSelect({dir / "a", dir / "b", dir / "c"}, {"song.MP3", "two.mp3", "three.mp3"});
  {
    ScriptedDialogs dialogs;  // nine copies: the box, and no window
    dialogs.ExpectMessage(wxID_OK, "Too Many Files", "Please select at most 8 files for media comparison.");
    SendMenu(frame, kIdMediaCompare);
  }
  // A selection with no media file falls back to the file picker, which is cancelled here.
  RunAndSelect({dir / "a", dir / "b", dir / "c"}, {"notes.txt"});
  {
    ScriptedDialogs dialogs;  // the selection offers no media file: the picker
    dialogs.ExpectOpenFile(dir / "a/song.MP3", wxID_CANCEL);
    SendMenu(frame, kIdMediaCompare);
  }
}

TEST_F(ToolCommandsTest, ImagesComeFromTheSelectedRowOrFromTwoPickers) {
  MakeFrame();
  // photo.png exists in sources one and three, source two holds only keep.txt, and only.png exists
  // in source one alone.
  WritePng(dir / "one/photo.png");
  WritePng(dir / "three/photo.png");
  WriteFile(dir / "two/keep.txt", "x");
  WritePng(dir / "one/only.png");
  std::vector<SourceLocation> sources{SourceLocation(dir / "one"), SourceLocation(dir / "two"),
                                      SourceLocation(dir / "three")};
  frame->inputPanel->SetSources(sources);
  // The run starts from the Compare button, and WaitForIdle waits for it before the view is
  // refreshed.
  GuiTest::SendButton(frame->compareButton);
  WaitForIdle();
  frame->flatView->SetValue(true);
  frame->RefreshResults();
  auto select = [&](const std::string& path) {
    wxDataViewItemArray items;
    frame->resultsModel->GetResultItems(items);
    frame->resultsView->UnselectAll();
    for (const wxDataViewItem& item : items)
      if (frame->resultsModel->GetResult(item)->relativePath == path) frame->resultsView->Select(item);
  };

  select("photo.png");
  {
    // The script expects no dialog, because the image viewer is shown without a modal loop.
    ScriptedDialogs dialogs;  // nothing modal: the viewer is shown without waiting
    SendMenu(frame, kIdImageCompare);
  }
  ASSERT_EQ(ImageViewers().size(), 1u);
  const std::string viewerTexts = [] {
    std::string all;
    for (wxStaticText* label : ChildrenOf<wxStaticText>(ImageViewers()[0]))
      all += FromWx(label->GetLabel()) + "|";
    return all;
  }();
  // Labelled with the display names of sources 1 and 3.
  EXPECT_NE(viewerTexts.find(frame->lastSources[0].displayName + ": 8x6"), std::string::npos) << viewerTexts;
  // The row is absent from source two, so the viewer is labelled with the first and third sources'
  // display names.
  EXPECT_NE(viewerTexts.find(frame->lastSources[2].displayName + ": 8x6"), std::string::npos) << viewerTexts;
  GuiTest::SaveScreenshot(ImageViewers()[0], "image_viewer_from_selection");
  CloseImageViewers();

  select("only.png");  // one copy: the two pickers
  {
    ScriptedDialogs dialogs;
    // The first image is picked and the second picker is cancelled, so no viewer opens.
    dialogs.ExpectOpenFile(dir / "one/photo.png").ExpectOpenFile(dir / "three/photo.png", wxID_CANCEL);
    SendMenu(frame, kIdImageCompare);
    EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Select first image");
    EXPECT_EQ(dialogs.SeenDialogs().at(1).title, "Select second image");
  }
  EXPECT_TRUE(ImageViewers().empty());
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(dir / "one/photo.png").ExpectOpenFile(dir / "three/photo.png");
    // When both images come from the pickers, the viewer labels them "Image 1" and "Image 2"
    // instead of with source names.
    SendMenu(frame, kIdImageCompare);
  }
  ASSERT_EQ(ImageViewers().size(), 1u);
  std::string labels;
  for (wxStaticText* label : ChildrenOf<wxStaticText>(ImageViewers()[0]))
    labels += FromWx(label->GetLabel()) + "|";
  EXPECT_NE(labels.find("Image 1"), std::string::npos) << labels;
  EXPECT_NE(labels.find("Image 2"), std::string::npos) << labels;
  CloseImageViewers();
}

TEST_F(ToolCommandsTest, TheGuideOpensOnceAndAgainAfterItClosed) {
  MainFrameServices services;
  // The program folder exists but holds neither guide, so the first request can only show the
  // not-found box.
  services.programFolder = dir / "program";
  fs::create_directories(dir / "program");
  MakeFrame(std::move(services));
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Documentation Not Found",
                          "Documentation files not found. Please ensure docs/USER_GUIDE.md or README.md exists.");
    SendMenu(frame, kIdDocumentation);
  }
  // A failed open leaves the frame's viewer pointer null, so a later request tries again.
  EXPECT_EQ(frame->documentationViewer, nullptr);

  WriteFile(dir / "program/README.md", "# Tarnwell\n\nThe readme.\n");
  // README.md alone is enough to open the viewer.
  SendMenu(frame, kIdDocumentation);
  MarkdownViewerDialog* viewer = frame->documentationViewer;
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(FromWx(viewer->GetTitle()), "Tarnwell Documentation");
  EXPECT_TRUE(viewer->IsShown());
  SendMenu(frame, kIdDocumentation);  // raised, not opened again
  EXPECT_EQ(frame->documentationViewer, viewer);
  EXPECT_EQ(OpenWindows<MarkdownViewerDialog>().size(), 1u);

  viewer->Close();
  // The frame clears its pointer only after the close has been handled, so the test pumps until
  // that happens rather than checking at once.
  GuiTest::PumpUntil([&] { return frame->documentationViewer == nullptr; });
  SendMenu(frame, kIdDocumentation);
  EXPECT_NE(frame->documentationViewer, nullptr);
  EXPECT_EQ(OpenWindows<MarkdownViewerDialog>().size(), 1u);
}

TEST_F(ToolCommandsTest, ASavedTokenServesGitHubRowsFromTheStart) {
  MakeFrame();
  EXPECT_EQ(GitHubRowSource().gitHubToken, "");  // nothing saved: no token
  EXPECT_EQ(DefaultGitHubToken(), "");
  // The frame is destroyed and the fixture's event-bus subscription dropped, so the second
  // MakeFrame starts as it would after a restart.
  frame->Destroy();
  frame = nullptr;
  EventBus::Instance().Unsubscribe(subscription);
  GuiTest::Pump();

  // The token is written to the store before the new frame is made, which reads it at start and
  // applies it to GitHub rows.
  ASSERT_TRUE(SaveToken(kToken));
  MakeFrame();  // as after a restart
  EXPECT_EQ(GitHubRowSource().gitHubToken, kToken);
  EXPECT_EQ(DefaultGitHubToken(), kToken);
  // The saved token is removed so that later tests start with none.
  ASSERT_TRUE(DeleteSavedToken());
}

TEST_F(ToolCommandsTest, TheTokenCommandAppliesASavedTokenAndNothingWhenTheStoreFails) {
  MakeFrame();
  auto typeAndSave = [](const std::string& token) {
    // The returned script step types the token into the dialog's first text field and ticks its
    // first check box before answering OK.
    return [token](wxDialog& dialog) {
      EXPECT_NE(dynamic_cast<GitHubAuthDialog*>(&dialog), nullptr);
      ChildrenOf<wxTextCtrl>(&dialog).at(0)->SetValue(ToWx(token));
      ChildrenOf<wxCheckBox>(&dialog).at(0)->SetValue(true);
      return wxID_OK;
    };
  };
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(typeAndSave(kToken)).ExpectMessage(wxID_OK, "Success", "GitHub token saved successfully");
    SendMenu(frame, kIdGitHubToken);
  }
  EXPECT_EQ(GitHubRowSource().gitHubToken, kToken);
  EXPECT_EQ(DefaultGitHubToken(), kToken);

  // The folder the token is kept in cannot be made: the save fails and nothing changes.
  ASSERT_TRUE(DeleteSavedToken());
  // The application data folder is replaced by a plain file, so the token's folder cannot be
  // created and the save fails.
  fs::remove_all(RoamingAppDataFolder());
  WriteFile(RoamingAppDataFolder(), "not a folder");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog(typeAndSave("ghp_anotherToken0123456789"))
        .ExpectMessage(wxID_OK, "Save Failed",
                       "Could not save the GitHub token.\n\nCheck that the application has permission to write to "
                       "your profile directory.");
    SendMenu(frame, kIdGitHubToken);
  }
  // After the failed save, both the row's token and the default still hold the earlier token.
  EXPECT_EQ(GitHubRowSource().gitHubToken, kToken);
  EXPECT_EQ(DefaultGitHubToken(), kToken);
  // The plain file is removed so that later tests can create the folder again.
  fs::remove(RoamingAppDataFolder());
}

TEST_F(ToolCommandsTest, TheToolCommandsOpenTheirWindows) {
  MakeFrame();
  // Pairs each menu id with a check that the dialog it opens has the expected type.
  struct Opener {
    int id;
    std::function<bool(wxDialog&)> isIt;
  };
  const Opener modal[] = {
      {kIdHelp, [](wxDialog& d) { return dynamic_cast<HelpDialog*>(&d) != nullptr; }},
      {kIdBugReport, [](wxDialog& d) { return dynamic_cast<BugReportDialog*>(&d) != nullptr; }},
      {kIdPluginManager, [](wxDialog& d) { return dynamic_cast<PluginManagerDialog*>(&d) != nullptr; }},
      {kIdHistory, [](wxDialog& d) { return dynamic_cast<HistoryDialog*>(&d) != nullptr; }},
  };
  for (const Opener& opener : modal) {
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(opener.id)) << opener.id;
    ScriptedDialogs dialogs;
    // The step captures opener by reference; this is valid because it runs inside SendMenu during
    // the same loop pass.
    dialogs.ExpectDialog([&](wxDialog& dialog) {
      EXPECT_TRUE(opener.isIt(dialog)) << opener.id;
      EXPECT_EQ(dialog.GetParent(), frame);
      return wxID_CANCEL;
    });
    SendMenu(frame, opener.id);
  }
  GuiTest::Pump();  // the history window's deferred destruction
  EXPECT_TRUE(OpenWindows<HistoryDialog>().empty());

  // Each use of the benchmark opens another window, shown without waiting.
  SendMenu(frame, kIdBenchmark);
  SendMenu(frame, kIdBenchmark);
  // The benchmark windows are modeless, so the two sends leave two windows open until CloseAll
  // destroys them.
  EXPECT_EQ(OpenWindows<BenchmarkDialog>().size(), 2u);
  CloseAll<BenchmarkDialog>();
}

TEST_F(ToolCommandsTest, TheAboutBoxListsTheFeaturesUnderTheProductAndVersion) {
  MakeFrame();
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    EXPECT_EQ(FromWx(dialog.GetTitle()), "About Tarnwell");
    const auto labels = ChildrenOf<wxStaticText>(&dialog);
    std::vector<std::string> texts;
    for (wxStaticText* label : labels) texts.push_back(FromWx(label->GetLabel()));
    // Product, version, three headings with 5 + 6 + 5 items, footer.
    EXPECT_EQ(texts.size(), 2u + 3u + 16u + 1u);
    // Stops here when the count is wrong, so the fixed indexes below never read past the end.
    if (texts.size() != 22u) return wxID_OK;
    EXPECT_EQ(texts[0], "Tarnwell");
    EXPECT_EQ(labels[0]->GetFont().GetPointSize(), 20);
    EXPECT_EQ(labels[0]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    // rfind with a start position of 0 checks that the label begins with the given text.
    EXPECT_EQ(texts[1].rfind("Version 1.9.3   -   ", 0), 0u);
    EXPECT_EQ(texts[2], "Sources");
    EXPECT_EQ(texts[8], "Comparison");
    EXPECT_EQ(texts[15], "Output");
    // These are the first and last items under each heading: 3 to 7 under Sources, 9 to 14 under
    // Comparison, and 16 to 20 under Output.
    for (size_t i : {3u, 7u, 9u, 14u, 16u, 20u}) EXPECT_EQ(texts[i].rfind("  * ", 0), 0u) << texts[i];
    EXPECT_EQ(texts[21].rfind("Contact: ", 0), 0u);
    EXPECT_GE(dialog.GetSize().GetWidth(), 480);
    EXPECT_GE(dialog.GetSize().GetHeight(), 400);
    Screenshot(dialog, "about_box");
    return wxID_OK;
  });
  SendMenu(frame, kIdAbout);
}

TEST_F(ToolCommandsTest, ExitClosesTheWindowWithACloseThatCannotBeRefused) {
  MakeFrame();
  std::optional<bool> couldVeto;
  frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    // Records whether this close could be vetoed, and Skip lets the frame's own close handler
    // still run.
    couldVeto = event.CanVeto();
    event.Skip();
  });
  SendMenu(frame, kIdExit);
  ASSERT_TRUE(couldVeto.has_value());
  EXPECT_FALSE(*couldVeto);
  // The close ends with the frame queued for deletion rather than deleted at once.
  EXPECT_TRUE(wxPendingDelete.Member(frame));
  frame = nullptr;  // the window is on its way out
  // The pump performs the queued deletion; frame is already null, so the fixture does not destroy
  // it a second time.
  GuiTest::Pump();
}

}  // namespace
}  // namespace Tarnwell
