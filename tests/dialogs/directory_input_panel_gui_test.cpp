// The source input panel on a real window: rows, kinds, removal and what it reads back.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <filesystem>

#include "dialogs/directory_input_panel.h"
#include "dialogs/model/directory_input_panel_model.h"
#include "dialogs/model/source_row_fixtures.h"
#include "dialogs/source_rows_view.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "sources/git_location.h"
#include "sources/git_test_repository.h"
#include "sources/github_url.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChooseKind;
using GuiTest::Pump;
using GuiTest::RowsOf;
using GuiTest::RowView;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using GuiTest::SendChoice;

// Reads each row's label back as UTF-8 text in row order, so a whole panel's numbering can be
// checked in one expectation.
std::vector<std::string> Labels(const std::vector<RowView>& rows) {
  std::vector<std::string> labels;
  for (const RowView& row : rows) labels.push_back(FromWx(row.label->GetLabel()));
  return labels;
}

// Collects each row's Remove button enabled state in row order. The tests use it to see the
// two-row minimum, where both buttons are disabled.
std::vector<bool> RemoveEnabled(const std::vector<RowView>& rows) {
  std::vector<bool> enabled;
  for (const RowView& row : rows) enabled.push_back(row.remove->IsEnabled());
  return enabled;
}

// A frame holding the panel inside a "mainPanel", as the main window does, with a policy and a
// recent-paths list of the test's own.
class DirectoryInputPanelTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order. The temp dir must exist before the policy and the
  // recent-paths file are placed in it, and the window is built from both, so these lines cannot
  // be reordered.
  TestKit::ScopedTempDir dir_;
  // The policy disables FTP, which the kind-change test relies on when it picks FTP and expects a
  // refusal.
  AdminPolicy policy_ = TestKit::PolicyFrom(dir_, "disable_ftp_access=true\n");
  // Recent paths live in a file under the temp dir, so a test can read back what the panel
  // persisted.
  RecentPaths recent_{dir_ / "config/mru_paths.txt"};
  GuiTest::PanelFrame window_{policy_, recent_};
  // frame_ and panel_ are plain pointers taken from window_, which is initialised just above them.
  wxFrame* frame_ = window_.frame;
  DirectoryInputPanel* panel_ = window_.panel;
};

// Walks the row count from an empty list to three sources, then four, then down to two by
// removals. At each step it checks the labels, the Remove button states, the control ids and the
// branch lines.
TEST_F(DirectoryInputPanelTest, KeepsAtLeastTwoRowsAndRenumbersAfterARemoval) {
  using Labels_ = std::vector<std::string>;
  // An empty source list still yields two blank rows, Source 1 and Source 2, and the first
  // defaults to Local.
  panel_->SetSources({});
  std::vector<RowView> rows = RowsOf(panel_);
  EXPECT_EQ(Labels(rows), (Labels_{"Source 1:", "Source 2:"}));
  EXPECT_EQ(RemoveEnabled(rows), (std::vector<bool>{false, false}));
  // The controls of row n carry the id base + n, so the second row (index 1) has each base plus
  // one.
  EXPECT_EQ(rows[1].type->GetId(), kTypeChoiceBaseId + 1);
  EXPECT_EQ(rows[1].browse->GetId(), kBrowseButtonBaseId + 1);
  EXPECT_EQ(rows[1].remove->GetId(), kRemoveButtonBaseId + 1);
  EXPECT_EQ(rows[0].type->GetStringSelection(), wxS("Local"));

  // A real repository lets the Git row fill its branch choice, so that branch "develop" can be
  // selected.
  TestKit::GitTestRepository repository;
  std::filesystem::create_directories(dir_ / "left");
  panel_->SetSources({SourceLocation(dir_ / "left"), MakeGitLocation(repository.GitDir(), "develop", GIT_REF_BRANCH),
                      SourceLocation(dir_ / "right")});
  // Lays out the frame and pumps events before the rows are read again, as the window would after
  // a change.
  frame_->Layout();
  Pump();
  rows = RowsOf(panel_);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(RemoveEnabled(rows), (std::vector<bool>{true, true, true}));  // any row may go while three remain
  EXPECT_EQ(rows[1].type->GetStringSelection(), wxS("Git"));
  EXPECT_EQ(FromWx(rows[1].path->GetValue()), repository.GitDir());
  EXPECT_EQ(rows[1].branch->GetStringSelection(), wxS("develop"));
  // Only the Git row shows its branch line; the Local rows keep theirs hidden.
  EXPECT_EQ(
      std::vector<bool>({rows[0].branchLine->IsShown(), rows[1].branchLine->IsShown(), rows[2].branchLine->IsShown()}),
      (std::vector<bool>{false, true, false}));
  GuiTest::SaveScreenshot(frame_, "input_panel_three_rows_with_git");

  // Removing the row above a Git row: the Git row moves up with its branch line.
  panel_->SetSources({SourceLocation("/a"), SourceLocation("/b"), SourceLocation("/c"),
                      MakeGitLocation("/d", "main", GIT_REF_BRANCH)});
  // Four rows give eight sizer items, two per row (its main line and its branch line). None of the
  // earlier three rows' items remain.
  EXPECT_EQ(panel_->GetSizer()->GetItemCount(), 8u);  // no branch line of the old rows is left
  // Removing the third row ("/c") moves "/d" up to index 2, with its Git branch line still shown.
  SendButton(RowsOf(panel_)[2].remove);
  rows = RowsOf(panel_);
  EXPECT_EQ(Labels(rows), (Labels_{"Source 1:", "Source 2:", "Source 3:"}));
  EXPECT_EQ(RemoveEnabled(rows), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(FromWx(rows[2].path->GetValue()), "/d");
  EXPECT_TRUE(rows[2].branchLine->IsShown());
  // Children are counted after pumping events; with three rows left there are six, two per row.
  Pump();
  EXPECT_EQ(panel_->GetChildren().size(), 6u);  // the removed row's two lines are gone

  // Removing the first of three rows leaves "/b" first. At two rows both Remove buttons are
  // disabled again.
  SendButton(rows[0].remove);
  rows = RowsOf(panel_);
  EXPECT_EQ(Labels(rows), (Labels_{"Source 1:", "Source 2:"}));
  EXPECT_EQ(FromWx(rows[0].path->GetValue()), "/b");
  EXPECT_EQ(RemoveEnabled(rows), (std::vector<bool>{false, false}));

  // The click is sent to a disabled button anyway. The panel answers with the "Cannot Remove" box,
  // which is scripted to OK, and the row count stays at two.
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Cannot Remove", "At least 2 sources are required for comparison");
  SendButton(rows[1].remove);
  EXPECT_EQ(RowsOf(panel_).size(), 2u);
}

// Switching a row's kind reshapes it. Git shows the branch line and a repository hint, WebDav
// relabels Browse as Configure, and Clipboard disables the path and Browse. FTP is blocked by the
// fixture's policy and falls back to Local.
TEST_F(DirectoryInputPanelTest, ChangingTheKindSetsTheRowUpAndHonoursTheAdministrator) {
  // One recent path makes the fresh row's path combo offer exactly one entry.
  recent_.AddToMru("/recent/one");
  panel_->SetSources({});
  RowView row = RowsOf(panel_)[0];
  EXPECT_EQ(row.path->GetCount(), 1u);

  // Leaving Local clears the combo's recent-path entries.
  ChooseKind(row, SourceKind::Git);
  EXPECT_TRUE(row.branchLine->IsShown());
  EXPECT_EQ(row.path->GetCount(), 0u);
  EXPECT_EQ(row.path->GetHint(), wxS("/path/to/repo/.git"));
  ChooseKind(row, SourceKind::Local);
  EXPECT_FALSE(row.branchLine->IsShown());
  EXPECT_EQ(row.path->GetCount(), 0u);  // the recent paths are not offered again
  EXPECT_EQ(row.path->GetValue(), wxString());

  ChooseKind(row, SourceKind::WebDav);
  EXPECT_EQ(row.browse->GetLabel(), wxS("Configure..."));
  EXPECT_TRUE(row.browse->IsEnabled());
  ChooseKind(row, SourceKind::Clipboard);
  EXPECT_FALSE(row.browse->IsEnabled());
  EXPECT_FALSE(row.path->IsEnabled());

  // The policy refusal arrives as a message box answered OK. The row is then back to Local, with
  // Browse, enabled controls and the directory hint.
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Blocked by Admin Policy", "FTP source type has been disabled by your administrator.");
  ChooseKind(row, SourceKind::Ftp);
  EXPECT_EQ(row.type->GetStringSelection(), wxS("Local"));
  EXPECT_EQ(row.browse->GetLabel(), wxS("Browse..."));
  EXPECT_TRUE(row.browse->IsEnabled());
  EXPECT_TRUE(row.path->IsEnabled());
  EXPECT_EQ(row.path->GetHint(), wxS("/path/to/directory"));
}

// Reads back four mixed sources after validation: a non-UTF-8 local directory, a Git branch, a
// GitHub URL carrying the panel's token, and a clipboard row whose text becomes its location.
TEST_F(DirectoryInputPanelTest, ChecksAndReadsWhatTheRowsShow) {
  TestKit::GitTestRepository repository;
  const std::string notUtf8 = dir_ / "caf\xe9";  // a Linux name need not be UTF-8
  std::filesystem::create_directories(notUtf8);
  panel_->SetSources({SourceLocation(notUtf8), MakeGitLocation(repository.GitDir(), "main", GIT_REF_BRANCH),
                      ParseGitHubUrl("https://github.com/o/r"), SourceLocation()});
  // The token is set after the rows exist, yet GetSources still reports it on the GitHub row.
  panel_->SetGitHubToken("ghp_token");
  std::vector<RowView> rows = RowsOf(panel_);
  // The fourth row started as an empty local source. It is switched to Clipboard before the
  // clipboard is filled.
  ChooseKind(rows[3], SourceKind::Clipboard);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(wxS("from the clipboard")));
  wxTheClipboard->Close();

  // A sentinel value shows that a passing check leaves the error string untouched.
  wxString error = wxS("untouched");
  EXPECT_TRUE(panel_->ValidateSources(error));
  EXPECT_EQ(error, wxS("untouched"));
  std::vector<SourceLocation> sources = panel_->GetSources();
  ASSERT_EQ(sources.size(), 4u);
  EXPECT_EQ(sources[0].location, notUtf8);
  EXPECT_EQ(sources[1].gitRepoPath, repository.GitDir());
  EXPECT_EQ(sources[1].gitRef, "main");
  EXPECT_EQ(sources[2].type, GITHUB_REPO);
  EXPECT_EQ(sources[2].gitHubToken, "ghp_token");
  EXPECT_EQ(sources[3].type, CLIPBOARD);
  EXPECT_EQ(sources[3].location, "from the clipboard");
  // Only the local directory enters the recent list. It is written byte for byte to the file with
  // a trailing newline.
  EXPECT_EQ(recent_.MruPaths(), std::vector<std::string>{notUtf8});
  EXPECT_EQ(TestKit::ReadFile(recent_.MruFilePath()), notUtf8 + "\n");

  // ChangeValue edits the path without a text event. Validation then fails, naming row 1 with
  // "Directory does not exist".
  rows[0].path->ChangeValue(ToWx(dir_ / "missing"));
  EXPECT_FALSE(panel_->ValidateSources(error));
  EXPECT_EQ(error, wxS("Source 1: Directory does not exist"));
}

}  // namespace
}  // namespace Tarnwell
