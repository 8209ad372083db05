// A source row's Browse/Configure button and "Refresh Branches" on a real window: the choosers
// and settings dialogs fill the row, and the branch listing agrees with git.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <atomic>
#include <filesystem>

#include "dialogs/ftp_auth_dialog.h"
#include "dialogs/ftp_listing_oracle.h"
#include "dialogs/model/source_row_fixtures.h"
#include "dialogs/source_rows_view.h"
#include "engine/bookmark_store.h"
#include "engine/comparison_history.h"
#include "engine/nway_comparison_engine.h"
#include "engine/session_manager.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "platform/user_folders.h"
#include "sources/apache_dav_server.h"
#include "sources/git_location.h"
#include "sources/git_test_repository.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ChooseKind;
using GuiTest::Pump;
using GuiTest::RowsOf;
using GuiTest::RowView;
using GuiTest::SaveScreenshot;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::GitTestRepository;

// The warning the Git chooser shows when the chosen folder gives no repository, as the plain
// folder does in the Git test; the second Browse there scripts it word for word.
constexpr const char* kInvalidChoice =
    "Selected directory is not a valid Git repository.\n\nPlease select the .git folder.";

// Reads every entry of a choice in index order, each converted with FromWx, so a branch list can
// be compared with git's own listing as a plain vector; an empty choice gives an empty vector.
std::vector<std::string> Items(wxChoice* choice) {
  std::vector<std::string> items;
  for (unsigned i = 0; i < choice->GetCount(); ++i) items.push_back(FromWx(choice->GetString(i)));
  return items;
}

// Collects the labels of the given static texts in the order passed, which is the child order
// ChildrenOf returns, so a dialog's captions can be checked as one vector.
std::vector<std::string> Texts(const std::vector<wxStaticText*>& labels) {
  std::vector<std::string> texts;
  for (wxStaticText* label : labels) texts.push_back(FromWx(label->GetLabel()));
  return texts;
}

// Gathers the grey hint of each field in the order passed; a field without a hint adds an empty
// string, so positions stay aligned with the fields.
std::vector<std::string> Hints(const std::vector<wxTextCtrl*>& fields) {
  std::vector<std::string> hints;
  for (wxTextCtrl* field : fields) hints.push_back(FromWx(field->GetHint()));
  return hints;
}

// Titles of the dialogs the script has answered, in the order they were shown, as the first test
// relies on; four Browse clicks on a folder row and an archive row give two "Choose Directory" and
// then two "Choose Archive File".
std::vector<std::string> SeenTitles(const ScriptedDialogs& dialogs) {
  std::vector<std::string> titles;
  for (const ScriptedDialogs::Seen& seen : dialogs.SeenDialogs()) titles.push_back(seen.title);
  return titles;
}

// A repository with main, develop and Feature/x, and the branch names git itself lists.
struct ThreeBranches {
  // A commit is needed first, because a repository with no commit has no branch for `git branch`
  // to start from. Afterwards names holds git's own for-each-ref order, so each listing is
  // compared with what git reports, including where the capital in Feature/x sorts.
  ThreeBranches() {
    repository.Write("a.txt", "a\n");
    repository.CommitAll("first");
    repository.Git("branch develop");
    repository.Git("branch Feature/x");
    names = TestKit::Lines(repository.Git("for-each-ref refs/heads --format='%(refname:short)'"));
  }
  // The repository lives as long as the struct, so a test keeps it alive while a row points at its
  // .git folder.
  GitTestRepository repository;
  std::vector<std::string> names;
};

// Builds a shown frame holding one source input panel, with its policy and recent-paths file
// inside a temporary directory. Member order matters: dir_ is built before policy_ and recent_,
// which take paths in it, and window_ takes both by reference, so it comes after them and is
// destroyed before them.
class SourceBrowsingTest : public ::testing::Test {
 protected:
  // The row's path box text, converted so it compares with std::string and filesystem paths.
  std::string Path(const RowView& row) const { return FromWx(row.path->GetValue()); }

  TestKit::ScopedTempDir dir_;
  AdminPolicy policy_ = TestKit::PolicyFrom(dir_, "");
  RecentPaths recent_{dir_ / "config/mru_paths.txt"};
  GuiTest::PanelFrame window_{policy_, recent_};
  // A raw pointer into the frame; window_ owns the panel, so panel_ is valid only while the
  // fixture lives.
  DirectoryInputPanel* panel_ = window_.panel;
};

TEST_F(SourceBrowsingTest, FolderAndArchiveChoosersFillThePathBoxAndCancelKeepsIt) {
  std::filesystem::create_directories(dir_ / "left");
  std::filesystem::create_directories(dir_ / "other");
  TestKit::WriteFile(dir_ / "pack.tar.gz", "not really\n");
  // An empty source list still shows at least two editable rows, as rows[1] is used; row 1 is
  // switched to the archive kind so its Browse opens a file chooser instead of a folder chooser.
  panel_->SetSources({});
  std::vector<RowView> rows = RowsOf(panel_);
  ChooseKind(rows[1], SourceKind::ArchiveFile);

  // Each scripted answer is used up by one Browse click, in order: for each row the first answer
  // fills the path box and the second is a cancel that must leave that path in place.
  ScriptedDialogs dialogs;
  dialogs.ExpectFolder(dir_ / "left").ExpectFolder(dir_ / "other", wxID_CANCEL);
  // The cancelled file answer names a folder, so the test also shows that a cancel writes nothing,
  // whatever path it carries.
  dialogs.ExpectOpenFile(dir_ / "pack.tar.gz").ExpectOpenFile(dir_ / "left", wxID_CANCEL);
  SendButton(rows[0].browse);
  SendButton(rows[0].browse);
  SendButton(rows[1].browse);
  SendButton(rows[1].browse);
  EXPECT_EQ(SeenTitles(dialogs), (std::vector<std::string>{"Choose Directory", "Choose Directory",
                                                           "Choose Archive File", "Choose Archive File"}));
  // After the cancel row 0 still holds left, not other.
  EXPECT_EQ(Path(rows[0]), dir_ / "left");
  EXPECT_EQ(Path(rows[1]), dir_ / "pack.tar.gz");
  // GetSources reads the rows back, so the chosen kind has to reach the source as ARCHIVE_FILE and
  // not only show in the box.
  std::vector<SourceLocation> sources = panel_->GetSources();
  EXPECT_EQ(sources[0].location, dir_ / "left");
  EXPECT_EQ(sources[1].type, ARCHIVE_FILE);
  EXPECT_EQ(sources[1].location, dir_ / "pack.tar.gz");
}

TEST_F(SourceBrowsingTest, GitChooserTakesTheGitFolderOfAWorkTreeAndListsItsBranches) {
  ThreeBranches git;
  std::filesystem::create_directories(dir_ / "plain");
  panel_->SetSources({});
  RowView row = RowsOf(panel_)[0];
  // Switching the kind to Git shows the branch line, whose choice and refresh button this test
  // reads.
  ChooseKind(row, SourceKind::Git);

  ScriptedDialogs dialogs;
  // The work tree is chosen, not its .git folder; the row ends up with the git directory and lists
  // the branches, reporting the count in a message: 3 for main, develop and Feature/x.
  dialogs.ExpectFolder(git.repository.WorkTree()).ExpectMessage(wxID_OK, "Success", "Found 3 branches");
  SendButton(row.browse);
  EXPECT_EQ(Path(row), git.repository.GitDir());
  EXPECT_EQ(Items(row.branch), git.names);
  // The listing replaces the items, but "main" stays chosen because it is among them.
  EXPECT_EQ(row.branch->GetStringSelection(), wxS("main"));  // the selection before the listing
  SaveScreenshot(window_.frame, "git_row_after_choosing_a_work_tree");

  // Not a repository: the warning, and the row keeps its repository.
  dialogs.ExpectFolder(dir_ / "plain").ExpectMessage(wxID_OK, "Invalid Git Repository", kInvalidChoice);
  SendButton(row.browse);
  EXPECT_EQ(Path(row), git.repository.GitDir());
  // Index 0 is the first dialog this script answered, the chooser from the first Browse, so its
  // title is checked once all the runs have gone through the same script.
  EXPECT_EQ(SeenTitles(dialogs)[0], "Choose Git Repository (.git folder)");

  // A cancel brings only the folder dialog and no message; both the path box and the source's
  // gitRepoPath keep the repository.
  dialogs.ExpectFolder(dir_ / "plain", wxID_CANCEL);
  SendButton(row.browse);
  EXPECT_EQ(Path(row), git.repository.GitDir());
  // A Git source keeps its repository in gitRepoPath, which is checked here as well as the box.
  EXPECT_EQ(panel_->GetSources()[0].gitRepoPath, git.repository.GitDir());
}

TEST_F(SourceBrowsingTest, RefreshBranchesActsOnItsOwnRowAndKeepsTheListWhenNothingIsFound) {
  ThreeBranches git;
  GitTestRepository unborn;  // no commit yet, so no branch
  // The Git source comes third, so removing row 0 moves it to index 1; this shows Refresh acts on
  // its own row. Its stored ref "feature/X" differs from the branch Feature/x only in case.
  panel_->SetSources({SourceLocation("/a"), SourceLocation("/b"),
                      MakeGitLocation(git.repository.GitDir(), "feature/X", GIT_REF_BRANCH)});
  SendButton(RowsOf(panel_)[0].remove);
  // Pump runs pending events so the removed row is gone before RowsOf reads the sizer again; the
  // ASSERT guards the indexes used below.
  Pump();
  std::vector<RowView> rows = RowsOf(panel_);
  ASSERT_EQ(rows.size(), 2u);
  RowView gitRow = rows[1];
  // Before any listing the row shows the stored ref as given, in its own case.
  EXPECT_EQ(gitRow.branch->GetStringSelection(), wxS("feature/X"));

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Success", "Found 3 branches");
  SendButton(gitRow.refresh);
  EXPECT_EQ(Items(gitRow.branch), git.names);
  EXPECT_EQ(gitRow.branch->GetStringSelection(), wxS("Feature/x"));  // chosen again whatever the case
  // The match found without regard to case is written back, so the source now carries git's
  // spelling.
  EXPECT_EQ(panel_->GetSources()[1].gitRef, "Feature/x");

  struct Case {
    std::string path;
    std::string caption;
    std::string message;
  };
  // Three failing refreshes: an empty path, a folder that holds no repository, and a repository
  // with no commit. Each gives its own caption and message, and none may clear the branch list or
  // change the selection.
  const Case cases[] = {
      {"", "Info", "Please enter a Git repository path first"},
      {dir_.Path(), "Error", "Not a valid Git repository!\n\nMake sure the path points to a .git directory."},
      {unborn.GitDir(), "Info", "No branches found in repository"},
  };
  for (const Case& c : cases) {
    // ChangeValue sets the box without sending a text event, like a typed path the row has not
    // acted on yet.
    gitRow.path->ChangeValue(ToWx(c.path));
    dialogs.ExpectMessage(wxID_OK, c.caption, c.message);
    SendButton(gitRow.refresh);
    // On failure the streamed path names the case that broke.
    EXPECT_EQ(Items(gitRow.branch), git.names) << c.path;
    EXPECT_EQ(gitRow.branch->GetStringSelection(), wxS("Feature/x")) << c.path;
  }

  // A new Git row without branches found keeps its "main" and "master".
  ChooseKind(rows[0], SourceKind::Git);
  // A freshly switched Git row has only its two default branches; an empty listing must not clear
  // them.
  rows[0].path->ChangeValue(ToWx(unborn.GitDir()));
  dialogs.ExpectMessage(wxID_OK, "Info", "No branches found in repository");
  SendButton(rows[0].refresh);
  EXPECT_EQ(Items(rows[0].branch), (std::vector<std::string>{"main", "master"}));
}

TEST_F(SourceBrowsingTest, FtpDialogOpensWithTheRowsServerAndItsWholeDescriptionStaysInTheRow) {
  panel_->SetSources({});
  RowView row = RowsOf(panel_)[0];
  ChooseKind(row, SourceKind::Ftp);

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& dialog) {  // a new row: the FTP defaults
    EXPECT_NE(dynamic_cast<FtpAuthDialog*>(&dialog), nullptr);
    std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&dialog);  // host, port, folder, user, password, name
    std::vector<wxCheckBox*> boxes = ChildrenOf<wxCheckBox>(&dialog);   // TLS, passive
    // A new row opens on protocol index 0 with an empty host, port 21, TLS off and passive on.
    EXPECT_EQ(ChildrenOf<wxChoice>(&dialog).at(0)->GetSelection(), 0);
    EXPECT_EQ(fields.at(0)->GetValue(), wxString());
    EXPECT_EQ(fields.at(1)->GetValue(), wxS("21"));
    EXPECT_FALSE(boxes.at(0)->GetValue());
    EXPECT_TRUE(boxes.at(1)->GetValue());
    return wxID_CANCEL;
  });
  SendButton(row.browse);

  // The row's URL is split into the dialog fields: sftp selects protocol index 2, and host, port
  // and folder come from the URL.
  row.path->ChangeValue(wxS("sftp://old.example:2222/elsewhere"));
  dialogs.ExpectDialog([](wxDialog& dialog) {  // Configure: what the row shows
    std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&dialog);
    wxChoice* protocol = ChildrenOf<wxChoice>(&dialog).at(0);
    EXPECT_EQ(protocol->GetSelection(), 2);
    EXPECT_EQ(fields.at(0)->GetValue(), wxS("old.example"));
    EXPECT_EQ(fields.at(1)->GetValue(), wxS("2222"));
    EXPECT_EQ(fields.at(2)->GetValue(), wxS("/elsewhere"));
    // SetSelection alone sends no event, so SendChoice follows it to run the dialog's handler as a
    // user's pick would.
    protocol->SetSelection(0);
    GuiTest::SendChoice(protocol, 0);
    fields[0]->ChangeValue(wxS("127.0.0.1"));
    fields[1]->ChangeValue(wxS("2121"));
    fields[2]->ChangeValue(wxS("/data"));
    fields[3]->ChangeValue(wxS("alice"));
    fields[4]->ChangeValue(wxS("s3cret"));
    // Pressing OK through its button runs the dialog's own OK handling, and the code the dialog
    // ends with is handed back to the script.
    SendButton(dialog.FindWindow(wxID_OK));
    return dialog.GetReturnCode();
  });
  SendButton(row.browse);
  // The path box is rebuilt from the fields as an ftp URL that carries neither user nor password.
  EXPECT_EQ(Path(row), "ftp://127.0.0.1:2121/data");
  std::vector<SourceLocation> sources = panel_->GetSources();
  EXPECT_EQ(sources[0].type, FTP_SERVER);
  EXPECT_EQ(sources[0].ftpHost, "127.0.0.1");
  EXPECT_EQ(sources[0].ftpPort, 2121);
  EXPECT_EQ(sources[0].ftpUser, "alice");
  EXPECT_EQ(sources[0].ftpPassword, "s3cret");
  EXPECT_EQ(sources[0].ftpRemotePath, "/data");
  EXPECT_FALSE(sources[0].useTls);
  EXPECT_TRUE(sources[0].passive);
  // The password is kept only in ftpPassword; neither location nor displayName contains it.
  EXPECT_EQ(sources[0].location.find("s3cret"), std::string::npos);
  EXPECT_EQ(sources[0].displayName.find("s3cret"), std::string::npos);

  // A cancelled dialog leaves the stored password untouched.
  dialogs.ExpectDialog([](wxDialog&) { return wxID_CANCEL; });
  SendButton(row.browse);
  EXPECT_EQ(panel_->GetSources()[0].ftpPassword, "s3cret");

  dialogs.ExpectDialog([](wxDialog& dialog) {  // never the password; left empty it stays as it was
    std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&dialog);
    EXPECT_EQ(fields.at(0)->GetValue(), wxS("127.0.0.1"));
    EXPECT_EQ(fields.at(3)->GetValue(), wxS("alice"));
    EXPECT_EQ(fields.at(4)->GetValue(), wxString());
    // Only the folder changes; the password field stays empty, and the stored password must
    // survive.
    fields[2]->ChangeValue(wxS("/data/sub"));
    SendButton(dialog.FindWindow(wxID_OK));
    return dialog.GetReturnCode();
  });
  SendButton(row.browse);
  EXPECT_EQ(panel_->GetSources()[0].ftpRemotePath, "/data/sub");
  EXPECT_EQ(panel_->GetSources()[0].ftpPassword, "s3cret");
}

// The controls of the URL and credentials dialog, in order: URL, user name, password.
struct CredentialFields {
  // Takes the dialog's text fields in child order and names the first three; at() throws if there
  // are fewer than three, so the test fails instead of reading past the end.
  explicit CredentialFields(wxDialog& dialog)
      : fields(ChildrenOf<wxTextCtrl>(&dialog)), url(fields.at(0)), user(fields.at(1)), password(fields.at(2)) {}
  std::vector<wxTextCtrl*> fields;
  // These pointers alias entries of fields, which is declared first so it is initialised before
  // them, since members are initialised in declaration order.
  wxTextCtrl *url, *user, *password;
};

TEST_F(SourceBrowsingTest, WebDavDialogKeepsTheCredentialsInTheRowAndNoFileHoldsThePassword) {
  const std::string kPassword = "hunter2-secret";
  // A local DAV server with one user: a.txt matches the local folder, and b.txt exists only on the
  // share.
  TestKit::ApacheDavServer server("bob", kPassword, {{"a.txt", "same\n"}, {"b.txt", "share only\n"}});
  // TARNWELL_CA_BUNDLE points at the server's CA file only while caBundle lives.
  TestKit::ScopedEnv caBundle("TARNWELL_CA_BUNDLE", server.CaFile().c_str());
  // Collects log output so it can be searched for the password at the end.
  TestKit::LogCapture log;
  std::filesystem::create_directories(dir_ / "local");
  TestKit::WriteFile(dir_ / "local/a.txt", "same\n");
  // One source is given; rows[1] is the second row shown, which becomes the WebDAV share.
  panel_->SetSources({SourceLocation(dir_ / "local")});
  RowView row = RowsOf(panel_)[1];
  ChooseKind(row, SourceKind::WebDav);

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    CredentialFields controls(dialog);
    EXPECT_EQ(dialog.GetTitle(), wxS("Configure WebDAV Source"));
    EXPECT_EQ(dialog.GetSize(), wxSize(460, 240));
    EXPECT_EQ(Texts(ChildrenOf<wxStaticText>(&dialog)), (std::vector<std::string>{"URL:", "Username:", "Password:"}));
    EXPECT_EQ(Hints(controls.fields),
              (std::vector<std::string>{"https://dav.example.com/files", "(optional)", "(optional)"}));
    EXPECT_FALSE(controls.user->HasFlag(wxTE_PASSWORD));
    // Only the password field is masked.
    EXPECT_TRUE(controls.password->HasFlag(wxTE_PASSWORD));
    controls.url->ChangeValue(ToWx(server.ShareUrl()));
    controls.user->ChangeValue(wxS("bob"));
    controls.password->ChangeValue(ToWx(kPassword));
    // Showing and pumping lays out and paints the dialog so the screenshot shows the masked
    // password; it is hidden again before the answer is returned.
    dialog.Show();
    Pump();
    SaveScreenshot(&dialog, "webdav_dialog_masked_password");
    dialog.Hide();
    return wxID_OK;
  });
  SendButton(row.browse);
  EXPECT_EQ(Path(row), server.ShareUrl());

  // A run with the row: the credentials reach the server, and nothing written keeps the password.
  const std::vector<SourceLocation> sources = panel_->GetSources();
  ASSERT_EQ(sources[1].type, WEBDAV);
  EXPECT_EQ(sources[1].location, server.ShareUrl());
  EXPECT_EQ(sources[1].userName, "bob");
  EXPECT_EQ(sources[1].password, kPassword);
  NWayComparisonEngine engine;
  // Running the comparison sends the credentials to the server: two results, a.txt found in both
  // sources and b.txt.
  const std::vector<ComparisonResult> results = engine.RunNWayComparison(sources, ComparisonOptions{}, nullptr, nullptr);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].ExistsIn(0) && results[0].ExistsIn(1)) << results[0].relativePath;
  EXPECT_EQ(results[1].relativePath, "b.txt");

  // The session, bookmark and history stores each write the sources into the temp directory; the
  // scan below then finds the share URL there, which proves files were written, but finds the
  // password in no file there, in the user folders or in the log.
  SessionData session;
  session.name = "with webdav";
  for (const SourceLocation& source : sources) {
    session.sourcePaths.push_back(source.location);
    session.sourceTypes.push_back(source.type == WEBDAV ? "webdav" : "local");
  }
  ASSERT_TRUE(SessionManager(dir_ / "sessions").SaveSession(session));
  BookmarkStore bookmarks(dir_ / "bookmarks.json");
  bookmarks.Add(NWayBookmark{"with webdav", sources, {}});
  ASSERT_TRUE(bookmarks.Save());
  ComparisonHistory history;
  ASSERT_TRUE(history.Open(dir_ / "history.db"));
  // A negative value from RecordComparison counts as failure here.
  ASSERT_GE(history.RecordComparison(sources, results), 0);
  history.Close();
  EXPECT_NE(TestKit::FilesHolding(dir_.Path(), server.ShareUrl()), "");  // the files were written
  EXPECT_EQ(TestKit::FilesHolding(dir_.Path(), kPassword), "");
  EXPECT_EQ(TestKit::FilesHolding(RoamingAppDataFolder(), kPassword), "");
  EXPECT_EQ(TestKit::FilesHolding(LocalAppDataFolder(), kPassword), "");
  EXPECT_EQ(log.Text().find(kPassword), std::string::npos);

  // The dialog shows what the row holds; emptied fields are stored empty.
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    CredentialFields controls(dialog);
    EXPECT_EQ(FromWx(controls.url->GetValue()), server.ShareUrl());
    EXPECT_EQ(controls.user->GetValue(), wxS("bob"));
    EXPECT_EQ(FromWx(controls.password->GetValue()), kPassword);
    // Blanked user and password fields answered with OK must clear both, unlike the FTP dialog,
    // where an empty password keeps the old one.
    controls.user->ChangeValue(wxString());
    controls.password->ChangeValue(wxString());
    return wxID_OK;
  });
  SendButton(row.browse);
  SourceLocation cleared = panel_->GetSources()[1];
  EXPECT_EQ(cleared.location, server.ShareUrl());
  EXPECT_EQ(cleared.userName, "");
  EXPECT_EQ(cleared.password, "");
}

TEST_F(SourceBrowsingTest, SvnDialogHasItsOwnTitleAndHintAndCancelChangesNothing) {
  panel_->SetSources({});
  RowView row = RowsOf(panel_)[0];
  ChooseKind(row, SourceKind::Svn);
  // The row's text is the URL the dialog opens with.
  row.path->ChangeValue(wxS("https://svn.example.com/repos/p/trunk"));

  ScriptedDialogs dialogs;
  // Edits made before Cancel must not reach the row: type, location and user name stay as they
  // were.
  dialogs.ExpectDialog([](wxDialog& dialog) {
    CredentialFields controls(dialog);
    EXPECT_EQ(dialog.GetTitle(), wxS("Configure SVN Source"));
    EXPECT_EQ(controls.url->GetHint(), wxS("https://svn.example.com/repos/project/trunk"));
    EXPECT_EQ(controls.url->GetValue(), wxS("https://svn.example.com/repos/p/trunk"));
    controls.url->ChangeValue(wxS("https://elsewhere.example/"));
    controls.user->ChangeValue(wxS("carol"));
    return wxID_CANCEL;
  });
  SendButton(row.browse);
  SourceLocation source = panel_->GetSources()[0];
  EXPECT_EQ(source.type, SVN);
  EXPECT_EQ(source.location, "https://svn.example.com/repos/p/trunk");
  EXPECT_EQ(source.userName, "");
}

TEST_F(SourceBrowsingTest, CloudDialogsWriteTheRootForAnEmptyFolderAndKeepTheTokenInTheRow) {
  panel_->SetSources({});
  std::vector<RowView> rows = RowsOf(panel_);
  ChooseKind(rows[0], SourceKind::Dropbox);
  ChooseKind(rows[1], SourceKind::OneDrive);

  // Checks the folder and access token dialog, types folder and token and answers OK.
  auto fill = [](const std::string& title, const std::string& tokenService, const std::string& folder,
                 const std::string& token, const std::string& screenshot) {
    // Returns a handler that copies its arguments by value, so it still holds them when the script
    // calls it after fill has returned.
    return [=](wxDialog& dialog) {
      EXPECT_EQ(FromWx(dialog.GetTitle()), title);
      EXPECT_EQ(dialog.GetSize(), wxSize(500, 260));
      std::vector<std::string> texts = Texts(ChildrenOf<wxStaticText>(&dialog));
      EXPECT_EQ(texts.size(), 3u);
      // rfind with position 0 tests that the first text starts with the phrase; the service name
      // only has to appear somewhere in it.
      EXPECT_EQ(texts.at(0).rfind("Get your access token from ", 0), 0u);
      EXPECT_NE(texts.at(0).find(tokenService), std::string::npos);
      EXPECT_EQ(texts.at(1), "Folder path:");
      EXPECT_EQ(texts.at(2), "Access token:");
      std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&dialog);
      EXPECT_EQ(Hints(fields), (std::vector<std::string>{"/  or  /Documents/MyProject",
                                                          "Paste your OAuth2 access token here"}));
      EXPECT_FALSE(fields.at(0)->HasFlag(wxTE_PASSWORD));
      EXPECT_TRUE(fields.at(1)->HasFlag(wxTE_PASSWORD));
      fields[0]->ChangeValue(ToWx(folder));
      fields[1]->ChangeValue(ToWx(token));
      dialog.Show();
      Pump();
      SaveScreenshot(&dialog, screenshot);
      dialog.Hide();
      return wxID_OK;
    };
  };
  ScriptedDialogs dialogs;
  // Dropbox gets an empty folder, which the row then holds as "/", the root.
  dialogs.ExpectDialog(fill("Configure Dropbox Source", "dropbox.com", "", "dropbox-token", "dropbox_dialog"));
  dialogs.ExpectDialog(fill("Configure OneDrive Source", "(Microsoft Graph)", "/Documents/Project", "graph-token",
                              "onedrive_dialog"));
  SendButton(rows[0].browse);
  SendButton(rows[1].browse);
  EXPECT_EQ(Path(rows[0]), "/");
  EXPECT_EQ(Path(rows[1]), "/Documents/Project");
  std::vector<SourceLocation> sources = panel_->GetSources();
  EXPECT_EQ(sources[0].type, DROPBOX);
  EXPECT_EQ(sources[0].location, "/");
  EXPECT_EQ(sources[0].accessToken, "dropbox-token");
  EXPECT_EQ(sources[1].type, ONEDRIVE);
  EXPECT_EQ(sources[1].location, "/Documents/Project");
  EXPECT_EQ(sources[1].accessToken, "graph-token");
  // No display name contains "token", which covers both access token values.
  for (const SourceLocation& source : sources) EXPECT_EQ(source.displayName.find("token"), std::string::npos);

  // The dialog starts from the row; Cancel keeps it.
  dialogs.ExpectDialog([](wxDialog& dialog) {
    // The dialog opens with the row's folder and token; the token edited before Cancel must not be
    // stored.
    std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&dialog);
    EXPECT_EQ(fields.at(0)->GetValue(), wxS("/"));
    EXPECT_EQ(fields.at(1)->GetValue(), wxS("dropbox-token"));
    fields[1]->ChangeValue(wxS("other"));
    return wxID_CANCEL;
  });
  SendButton(rows[0].browse);
  EXPECT_EQ(panel_->GetSources()[0].accessToken, "dropbox-token");
}

}  // namespace
}  // namespace Tarnwell
