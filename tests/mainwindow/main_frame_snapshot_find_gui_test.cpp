// Snapshot against live folder, find in files and the rule dialogs on a real window; the
// grammar rules as the N-way viewer's shading.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <atomic>
#include <filesystem>

#include "analysis/grammar_rule_registry.h"
#include "dialogs/find_in_files_dialog.h"
#include "dialogs/rule_dialog_controls.h"
#include "dialogs/snapshot_dialog.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/held_provider.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/open_result_fixtures.h"
#include "presentation/theme_manager.h"
#include "sources/folder_snapshot.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/pane_probes.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ChildrenOf;
using GuiTest::RowCells;
using GuiTest::ScriptedDialogs;
using TestKit::WriteFile;

using Rows = std::vector<std::vector<std::string>>;

// The rows find in files lists for text, sorted.
Rows FindRows(wxDialog& dialog, const std::string& text) {
  // A reference dynamic_cast throws std::bad_cast if the answered window is not a find in files
  // dialog, which fails the test.
  auto& find = dynamic_cast<FindInFilesDialog&>(dialog);
  find.Search(text, false, false);
  // Search collects the hits, and FillResults puts them into the dialog's first list control,
  // which is then read back row by row.
  find.FillResults();
  wxListCtrl* list = ChildrenOf<wxListCtrl>(&dialog).at(0);
  Rows rows;
  for (long row = 0; row < list->GetItemCount(); ++row) rows.push_back(RowCells(list, row));
  // Sorting makes the result independent of the order in which the list shows hits from different
  // copies.
  std::sort(rows.begin(), rows.end());
  return rows;
}

size_t EntriesIn(const std::string& folder) {
  // Counts only the folder's direct entries, without recursing, which is enough to see an
  // extracted copy appear and disappear.
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

using FindInFilesCommandTest = TestKit::MainFrameWindowTest;

TEST_F(FindInFilesCommandTest, EveryPresentCopyIsSearchedUnderItsRowsPath) {
  MakeFrame();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "No Files", "Run a comparison first to have files to search in.");
  // Before any comparison there is nothing to search, so the command only shows this message.
  GuiTest::SendMenu(frame, kIdFindInFiles);

  for (const char* source : {"a", "b", "c"})
    WriteFile(dir / (std::string(source) + "/src/all.txt"), std::string("needle ") + source);
  WriteFile(dir / "b/only.txt", "needle b only");
  RunToEnd({dir / "a", dir / "b", dir / "c"});
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    // Each row is relative path, line number and line text, and the file present only in b is
    // searched once.
    EXPECT_EQ(FindRows(dialog, "needle"), (Rows{{"only.txt", "1", "needle b only"},
                                                {"src/all.txt", "1", "needle a"},
                                                {"src/all.txt", "1", "needle b"},
                                                {"src/all.txt", "1", "needle c"}}));
    return wxID_CLOSE;
  });
  GuiTest::SendMenu(frame, kIdFindInFiles);
}

TEST_F(FindInFilesCommandTest, AnArchivesCopiesAreReadableUntilTheDialogCloses) {
  WriteFile(dir / "packed/docs/x.txt", "needle packed\n");
  WriteFile(dir / "plain/docs/x.txt", "needle plain\n");
  TestKit::MakeArchiveOf(dir / "packed", dir / "bundle.tar");
  MakeFrame();
  SourceLocation archive(dir / "bundle.tar");
  // The archive is typed explicitly, so its entries are read from inside bundle.tar rather than as
  // a folder.
  archive.type = ARCHIVE_FILE;
  frame->inputPanel->SetSources({SourceLocation(dir / "plain"), archive});
  GuiTest::SendButton(frame->compareButton);
  WaitForIdle();
  // The single row is docs/x.txt, held by both the plain folder and the archive.
  ASSERT_EQ(frame->allResults.size(), 1u);

  const std::string tmp = fs::temp_directory_path().string();
  // The temp folder is counted before the dialog opens, so an extraction made for the search shows
  // as an extra entry.
  const size_t before = EntriesIn(tmp);
  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    EXPECT_EQ(FindRows(dialog, "needle"),
              (Rows{{"docs/x.txt", "1", "needle packed"}, {"docs/x.txt", "1", "needle plain"}}));
    EXPECT_GT(EntriesIn(tmp), before);  // the archive's copy
    return wxID_CLOSE;
  });
  GuiTest::SendMenu(frame, kIdFindInFiles);
  // Once the dialog has closed, the archive's extracted copy is gone and the temp folder is back
  // to its earlier count.
  EXPECT_EQ(EntriesIn(tmp), before);
}

TEST_F(FindInFilesCommandTest, TheRuleDialogsOpenOverTheWindow) {
  MakeFrame();
  ScriptedDialogs dialogs;
  for (const char* title : {"Text Replacement Rules", "Grammar Rules"}) {
    // title is captured by value because the loop pointer changes on each pass and the handler
    // runs only later, inside SendMenu.
    dialogs.ExpectDialog([this, title](wxDialog& dialog) {
      EXPECT_EQ(FromWx(dialog.GetTitle()), title);
      EXPECT_EQ(dialog.GetParent(), frame);
      // Cancel leaves both rule sets unedited.
      return wxID_CANCEL;
    });
  }
  GuiTest::SendMenu(frame, kIdTextReplacementRules);
  // The two queued handlers answer the two dialogs in the order the commands are sent.
  GuiTest::SendMenu(frame, kIdGrammarRules);
}

class SnapshotCommandTest : public TestKit::MainFrameWindowTest {
 protected:
  // A snapshot of dir/live with hashes, saved in the user's snapshots folder.
  std::string TakeSnapshot() {
    const Snapshot snapshot = FolderSnapshot::Instance().Capture(dir / "live", "before", true, {});
    const std::string path = FolderSnapshot::Instance().SaveSnapshot(snapshot);
    // An empty path means the snapshot could not be saved, and the comparison below would have
    // nothing to load.
    EXPECT_FALSE(path.empty());
    return path;
  }
  // The snapshot dialog answered with a choice of snapshot and live folder.
  static std::function<int(wxDialog&)> Choose(const std::string& snapshot, const std::string& live) {
    // Both strings are copied into the lambda, so it stays valid after Choose returns and runs
    // only when the dialog opens.
    return [snapshot, live](wxDialog& dialog) {
      auto& chooser = dynamic_cast<SnapshotDialog&>(dialog);
      // The chooser's fields are set directly, as if the user had picked them, before OK is
      // returned.
      chooser.selectedSnapshotPath = snapshot;
      chooser.liveFolderPath = live;
      return wxID_OK;
    };
  }
};

TEST_F(SnapshotCommandTest, ASnapshotAgainstTheLiveFolderReportsExactlyTheChangedFile) {
  WriteFile(dir / "live/keep.txt", "kept\n");
  WriteFile(dir / "live/sub/change.txt", "before\n");
  WriteFile(dir / "live/sub/same.txt", "same\n");
  const std::string snapshot = TakeSnapshot();
  // Rewriting after the capture makes change.txt the only file whose hash differs from the
  // snapshot.
  WriteFile(dir / "live/sub/change.txt", "after the change\n");
  MakeFrame();

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog(Choose(snapshot, dir / "live"));
  GuiTest::SendMenu(frame, kIdCompareSnapshotWithLive);
  // Straight after the command, before the run finishes, the status shows the run and the Compare
  // button stays off.
  EXPECT_EQ(Status(), "Comparing snapshot vs live folder...");
  EXPECT_FALSE(frame->compareButton->IsEnabled());
  const std::vector<SourceLocation> panel = frame->inputPanel->GetSources();
  ASSERT_GE(panel.size(), 2u);
  // The snapshot file and the live folder become the first two sources in the input panel.
  EXPECT_EQ(panel[0].location, snapshot);
  EXPECT_EQ(panel[1].location, dir / "live");
  ASSERT_EQ(frame->lastSources.size(), 2u);
  EXPECT_EQ(frame->lastSources[0].type, SNAPSHOT);
  EXPECT_EQ(frame->lastSources[1].displayName, "Live: " + dir / "live");
  WaitForIdle();

  EXPECT_EQ(started, 1);
  // Three rows: keep.txt, sub/change.txt and sub/same.txt, of which only the rewritten one
  // differs.
  ASSERT_EQ(frame->allResults.size(), 3u);
  std::vector<std::string> differing;
  for (const ComparisonResult& row : frame->allResults)
    if (row.CopiesDiffer()) differing.push_back(row.relativePath);
  EXPECT_EQ(differing, std::vector<std::string>{"sub/change.txt"});
  EXPECT_FALSE(frame->shownResults.empty());  // the results fill the window
  EXPECT_TRUE(frame->compareButton->IsEnabled());

  // The snapshot's copies are the live files: find in files searches each once.
  dialogs.ExpectDialog([](wxDialog& dialog) {
    // Although the comparison has two sources, "kept" is found once, because both copies are the
    // same live file.
    EXPECT_EQ(FindRows(dialog, "kept"), (Rows{{"keep.txt", "1", "kept"}}));
    return wxID_CLOSE;
  });
  GuiTest::SendMenu(frame, kIdFindInFiles);
}

TEST_F(SnapshotCommandTest, NothingStartsWithoutAChoiceOrWhileARunIsInProgress) {
  std::atomic<bool> listing{false};
  std::atomic<bool> release{false};

  MainFrameServices services;
  services.makeProvider = [&](const SourceLocation&) {
    // Every source gets a HeldProvider sharing the two flags: the test waits on listing and sets
    // release to let the run go on.
    return std::make_unique<TestKit::HeldProvider>(&listing, &release);
  };
  WriteFile(dir / "a/x.txt", "a\n");
  WriteFile(dir / "b/x.txt", "b\n");
  MakeFrame(services);
  SetSources({dir / "a", dir / "b"});

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CLOSE; });  // closed without a choice
  dialogs.ExpectDialog(Choose(dir / "s.twlsnap", ""));         // no live folder
  // Both attempts end without starting anything: the first is closed with no choice, and the
  // second has an empty live folder.
  GuiTest::SendMenu(frame, kIdCompareSnapshotWithLive);
  GuiTest::SendMenu(frame, kIdCompareSnapshotWithLive);
  EXPECT_EQ(frame->inputPanel->GetSources()[0].location, dir / "a");
  EXPECT_EQ(started, 0);

  GuiTest::SendButton(frame->compareButton);
  // Waiting for listing ensures a run is really in progress before the third attempt.
  ASSERT_TRUE(GuiTest::PumpUntil([&] { return listing.load(); }));
  // While a run is in progress, the command shows this message instead of the snapshot chooser.
  dialogs.ExpectMessage(wxID_OK, "Comparison Running");
  GuiTest::SendMenu(frame, kIdCompareSnapshotWithLive);
  EXPECT_EQ(frame->inputPanel->GetSources()[0].location, dir / "a");
  release.store(true);
  WaitForIdle();
  EXPECT_EQ(started, 1);
  // After release, the one run that finishes is still the a/b run; the snapshot command replaced
  // nothing.
  EXPECT_EQ(frame->lastSources[0].location, dir / "a");
}

TEST_F(SnapshotCommandTest, ACompletionOfAnEarlierRunIsDropped) {
  WriteFile(dir / "a/x.txt", "a\n");
  WriteFile(dir / "b/x.txt", "b\n");
  WriteFile(dir / "c/y.txt", "c\n");
  MakeFrame();
  RunToEnd({dir / "a", dir / "b"});
  ASSERT_EQ(frame->allResults.size(), 1u);
  // A worker of run 0, which is not the latest, queues its completion.
  frame->RunComparisonWorker({SourceLocation(dir / "a"), SourceLocation(dir / "c")}, ComparisonOptions{}, false, 0);
  // This gives the queued completion time to be delivered before the rows are checked.
  PumpFor(std::chrono::milliseconds(100));
  ASSERT_EQ(frame->allResults.size(), 1u);
  EXPECT_EQ(frame->allResults[0].relativePath, "x.txt");
}

// The grammar rules shade the viewer's differing lines: weight 9 darkest (lightness 60), no
// opinion (5) the middle shade (100); an edited weight counts for the next viewer.
TEST(GrammarShadingTest, TheViewerShadesLinesByTheRulesOfTheFilesLanguage) {
  TestKit::ScopedTempDir dir;
  WriteFile(dir / "1/m.cpp", "// TODO one\nplain one\n");
  WriteFile(dir / "2/m.cpp", "// TODO two\nplain two\n");
  GrammarRuleRegistry& registry = GrammarRuleRegistry::Instance();
  // After registering C++, the loop takes the first language that lists .cpp, which may be one
  // that was already registered.
  registry.AddLanguage("C++", {".cpp"});
  GrammarLanguage* language = nullptr;
  for (GrammarLanguage& candidate : registry.Languages())
    if (!language &&
        std::find(candidate.extensions.begin(), candidate.extensions.end(), ".cpp") != candidate.extensions.end())
      language = &candidate;
  ASSERT_NE(language, nullptr);
  GrammarRule rule;
  rule.name = "todo";
  rule.pattern = "TODO";
  rule.weight = 9;
  language->rules.push_back(rule);

  auto shadeOf = [&](const std::string& text) {
    // A new viewer is built for each probe, so it picks up the rule as it stands at that moment.
    auto* viewer = new NWayDiffViewerDialog(nullptr, {dir / "1/m.cpp", dir / "2/m.cpp"}, {}, "m.cpp", false);
    viewer->Show();
    GuiTest::Pump();
    // Smart alignment is turned off before RunComparison, so the two files' lines are paired in
    // order and every line differs from its partner.
    viewer->options.smartAlignment = false;
    viewer->RunComparison();
    wxTextCtrl* pane = viewer->sourcePanes[0].text;
    // The background is sampled at the first occurrence of the text in the first pane.
    const wxColour shade = BackgroundAt(pane, static_cast<long>(pane->GetValue().find(ToWx(text))));
    viewer->Destroy();
    // The pump after Destroy lets the window go before the next viewer is made.
    GuiTest::Pump();
    return shade;
  };
  // Each line of the first pane differs from its partner: the first minority colour, unchanged
  // at lightness 100.
  const wxColour base = ThemeManager::Instance()->current.clusters[0];
  EXPECT_EQ(shadeOf("plain one"), base);
  EXPECT_EQ(shadeOf("// TODO one"), base.ChangeLightness(60));
  language->rules.back().weight = 0;  // as the Grammar Rules dialog edits it
  // Clearing compiled makes the next viewer recompile the rule with its new weight; weight 0 gives
  // lightness 148, lighter than the plain 100.
  language->rules.back().compiled = false;
  EXPECT_EQ(shadeOf("// TODO one"), base.ChangeLightness(148));
  // The rule is removed from the shared registry instance, so later tests do not see it.
  language->rules.pop_back();
}

}  // namespace
}  // namespace Tarnwell
