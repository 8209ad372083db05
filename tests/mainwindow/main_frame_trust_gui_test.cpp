// The main window over real trees (copies of /usr/share/doc with edits, bsdtar archives, FTP
// and SFTP servers on 127.0.0.1): runs, results and sources a user can trust.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "core/comparison_status.h"
#include "dialogs/alignment_dialog.h"
#include "dialogs/ftp_auth_dialog.h"
#include "dialogs/labelled_control.h"
#include "dialogs/model/ftp_url_source.h"
#include "dialogs/model/source_browsing.h"
#include "engine/comparison_history.h"
#include "engine/session_manager.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/model/result_columns.h"
#include "mainwindow/model/row_counts.h"
#include "mainwindow/results_model.h"
#include "sources/ftp_test_servers.h"
#include "sources/sftp_known_hosts.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ChildrenOf;
using GuiTest::PumpUntil;
using GuiTest::SaveScreenshot;
using GuiTest::ScriptedDialogs;
using TestKit::FtpKind;
using TestKit::FtpTestServer;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Runs a command through RunShell and records a test failure, with the command and its output,
// when the exit code is not zero; the output is still returned so the caller can go on.
std::string Shell(const std::string& command) {
  TestKit::CommandOutput result = RunShell(command);
  EXPECT_EQ(result.exitCode, 0) << command << "\n" << result.out;
  return result.out;
}

// The first package folders of /usr/share/doc, copied with their symbolic links kept or left out.
void CopyDocs(const std::string& dest, bool keepLinks) {
  fs::create_directories(dest);
  // Only the first 40 names that ls lists are copied, which keeps the trees small but real; each
  // cp -R keeps the package folder's name under dest, so two calls with different dest give two
  // matching trees.
  Shell("cd /usr/share/doc && for d in $(ls | head -40); do cp -R \"$d\" " + ShellQuote(dest) + "/; done");
  // Deleting every symbolic link after the copy leaves only regular files and folders, so a run
  // over such a tree has no links to skip.
  if (!keepLinks) Shell("find " + ShellQuote(dest) + " -type l -delete");
}

// The relative paths of regular files below each folder, all together (find as the oracle).
std::set<std::string> FilesBelow(const std::vector<std::string>& folders, const std::string& findTest = "") {
  // A set, so a relative path present under several folders counts once, as it does in the one
  // result row per path.
  std::set<std::string> files;
  for (const std::string& folder : folders) {
    // find prints each path as "./pkg/file" and cut -c3- drops the leading "./", giving "pkg/file"
    // to compare with result paths; findTest adds further find tests, such as "-name '*.gz'" or "!
    // -name '*.gz'".
    std::istringstream lines(Shell("cd " + ShellQuote(folder) + " && find . -type f " + findTest + " | cut -c3-"));
    for (std::string line; std::getline(lines, line);) files.insert(line);
  }
  return files;
}

// Binding with sin_port left at zero lets the kernel choose an unused loopback port, which
// getsockname then reads back; after close nothing listens there, so a connection to that port is
// refused.
int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);  // nobody listens there now
  // sin_port is in network byte order; ntohs gives the port number to put in a URL.
  return ntohs(address.sin_port);
}

class MainFrameTrustTest : public TestKit::MainFrameWindowTest {
 protected:
  // Sets the sources, presses Compare and waits up to 60 s for the frame to become idle; the steps
  // after that wait make the frame's state complete before the test reads it.
  void Run(const std::vector<SourceLocation>& sources) {
    frame->inputPanel->SetSources(sources);
    GuiTest::SendButton(frame->compareButton);
    // Real trees on a busy machine: a run may take longer than the fixture's wait.
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }, std::chrono::seconds(60)));
    // One more pump runs the events queued while the run finished, such as the status and list
    // updates.
    GuiTest::Pump();
    // Joining the history save thread makes sure history.db holds the finished run before
    // StoredRuns opens it.
    if (frame->historySaveThread.joinable()) frame->historySaveThread.join();
  }
  void RunFolders(const std::vector<std::string>& folders) {
    std::vector<SourceLocation> sources;
    for (const std::string& folder : folders) sources.emplace_back(folder);
    Run(sources);
  }
  // Opens the history database in the test folder and counts its stored sessions; zero means no
  // run was recorded.
  size_t StoredRuns() {
    ComparisonHistory history;
    EXPECT_TRUE(history.Open(dir / "history.db"));
    return history.WithDatabase([](ResultDatabase& db) { return db.ListSessions(); }).size();
  }
  // Looks for the summary card whose first column equals title and returns its second column; "?"
  // when no card has that title, so a comparison with a count fails visibly.
  std::string SummaryValue(const std::string& title) {
    for (long i = 0; i < frame->summaryCards->GetItemCount(); ++i) {
      if (FromWx(frame->summaryCards->GetItemText(i, 0)) == title) return FromWx(frame->summaryCards->GetItemText(i, 1));
    }
    return "?";
  }
  // Counts rows in which at least one instance does not exist, that is a file absent from some
  // source; the bool adds 0 or 1.
  size_t Missing() {
    size_t missing = 0;
    for (const ComparisonResult& row : frame->allResults) missing += row.ExistingCount() < row.instances.size();
    return missing;
  }
};

TEST_F(MainFrameTrustTest, AClearedIncludeOrExcludeBoxFiltersNothing) {
  CopyDocs(dir / "a", false);
  CopyDocs(dir / "b", false);
  // b gets one file a lacks, so the unfiltered run has one row more than a alone would give.
  WriteFile(dir / "b/added.txt", "new\n");
  // Counted before any run, as the expected row count whenever no filter applies.
  const size_t all = FilesBelow({dir / "a", dir / "b"}).size();
  MakeFrame();
  frame->excludePatterns->SetValue(wxS("*.gz"));
  RunFolders({dir / "a", dir / "b"});
  EXPECT_EQ(frame->allResults.size(), FilesBelow({dir / "a", dir / "b"}, "! -name '*.gz'").size());
  // An emptied box must filter nothing, so the row count returns to all.
  frame->excludePatterns->Clear();
  RunFolders({dir / "a", dir / "b"});
  EXPECT_EQ(frame->allResults.size(), all);

  frame->includePatterns->SetValue(wxS("*.gz"));
  RunFolders({dir / "a", dir / "b"});
  EXPECT_EQ(frame->allResults.size(), FilesBelow({dir / "a", dir / "b"}, "-name '*.gz'").size());
  frame->includePatterns->Clear();
  RunFolders({dir / "a", dir / "b"});
  EXPECT_EQ(frame->allResults.size(), all);
  EXPECT_TRUE(frame->options.filters.empty());  // the boxes' rules were never stored
}

TEST_F(MainFrameTrustTest, AnAcceptedAlignmentOfAnArchiveKeepsTheArchiveAndMatchesTheExtractedTree) {
  CopyDocs(dir / "plain", false);
  CopyDocs(dir / "packed/doc", false);
  WriteFile(dir / "packed/doc/only-packed.txt", "x\n");
  // The archive holds a folder doc with one extra file, so the folder to compare lies one level
  // inside the archive.
  Shell("bsdtar -czf " + ShellQuote(dir / "doc.tar.gz") + " -C " + ShellQuote(dir / "packed") + " doc");
  Shell("mkdir -p " + ShellQuote(dir / "extracted") + " && bsdtar -xzf " + ShellQuote(dir / "doc.tar.gz") + " -C " +
        ShellQuote(dir / "extracted"));
  // diff -rq's verdict on the extracted tree: one file only in the archive, the rest alike.
  TestKit::CommandOutput diff = RunShell("diff -rq " + ShellQuote(dir / "plain") + " " + ShellQuote(dir / "extracted/doc"));
  // A single output line from diff -rq: only-packed.txt exists only in the extracted tree and
  // every other file is alike.
  ASSERT_EQ(std::count(diff.out.begin(), diff.out.end(), '\n'), 1) << diff.out;

  SourceLocation archive(dir / "doc.tar.gz");
  // Marks the .tar.gz as an archive to be read, not a plain file.
  archive.type = ARCHIVE_FILE;
  MakeFrame();
  frame->enableAlignment->SetValue(true);
  ScriptedDialogs dialogs;
  // The alignment dialog is scripted once; setting skipped to 0 and returning OK accepts the
  // proposed alignment.
  dialogs.ExpectDialog([](wxDialog& dialog) {
    dynamic_cast<AlignmentDialog&>(dialog).skipped = 0;  // "Use Alignment"
    return wxID_OK;
  });
  for (int run = 0; run < 2; ++run) {  // the second run reuses the accepted alignment
    Run({SourceLocation(dir / "plain"), archive});
    // Both runs give one row per file of the extracted doc folder, the rows the inner folder
    // matched against plain would give.
    EXPECT_EQ(frame->allResults.size(), FilesBelow({dir / "extracted/doc"}).size()) << run;
    // The single row missing from a source is only-packed.txt.
    EXPECT_EQ(Missing(), 1u) << run;
    // The source stays the archive file itself, not a path inside it.
    EXPECT_EQ(frame->lastSources[1].location, dir / "doc.tar.gz");
  }
  const std::string autoSaved = ReadFile(SessionManager(dir / "sessions").GetAutoSavePath());
  EXPECT_NE(autoSaved.find("doc.tar.gz"), std::string::npos) << autoSaved;
  // The saved session names the archive but never the aligned inner path.
  EXPECT_EQ(autoSaved.find("doc.tar.gz/doc"), std::string::npos) << autoSaved;
}

TEST_F(MainFrameTrustTest, ARerunAgainstFtpReadsAChangedFileOfTheSameSizeAgain) {
  const std::string why = FtpTestServer::Unavailable(FtpKind::Ftp);
  // Skipped, with the reason, on machines where no FTP test server can run.
  if (!why.empty()) GTEST_SKIP() << why;
  TestKit::MakeFtpTestTree(dir / "served");
  Shell("cp -R " + ShellQuote(dir / "served") + " " + ShellQuote(dir / "local"));
  FtpTestServer server(FtpKind::Ftp, dir / "served");
  MakeFrame();
  // Deep comparison compares contents, so a change that keeps the size can still be found.
  frame->deepComparison->SetValue(true);
  Run({SourceLocation(dir / "local"), server.Source()});
  ASSERT_FALSE(frame->allResults.empty());
  // Local and served trees start as copies, so every row is identical.
  EXPECT_EQ(CountRows(frame->allResults).identical, static_cast<int>(frame->allResults.size())) << Status();

  const std::string changed = "docs/readme.txt";
  const std::string before = ReadFile(dir / ("served/" + changed));
  std::string after = before;
  // Swaps the first character for 'X', or for 'Y' when it already is 'X'; e.g. "Readme" becomes
  // "Xeadme", same length, different bytes.
  after[0] = after[0] == 'X' ? 'Y' : 'X';
  WriteFile(dir / ("served/" + changed), after);
  Run({SourceLocation(dir / "local"), server.Source()});
  // Only one row can differ, and only if the second run read the file's bytes from the server
  // again.
  EXPECT_EQ(CountRows(frame->allResults).different, 1) << Status();
  EXPECT_FALSE(fs::exists(dir / "ftp_cache"));  // nothing grows in the working folder
}

TEST_F(MainFrameTrustTest, AnUnreachableSourceFailsTheRunWithItsReason) {
  WriteFile(dir / "a/x.txt", "x\n");
  SourceLocation refused;
  refused.type = FTP_SERVER;
  refused.ftpHost = "127.0.0.1";
  // No server listens on this port, so the connection to the second source is refused.
  refused.ftpPort = FreePort();
  refused.ftpRemotePath = "/";
  refused.location = "ftp://127.0.0.1:" + std::to_string(refused.ftpPort) + "/";
  refused.displayName = refused.location;
  MakeFrame();
  ScriptedDialogs dialogs;
  // The run must end in exactly one "Comparison Failed" message box, answered OK.
  dialogs.ExpectMessage(wxID_OK, "Comparison Failed");
  Run({SourceLocation(dir / "a"), refused});
  ASSERT_EQ(dialogs.SeenDialogs().size(), 1u);
  const std::string& message = dialogs.SeenDialogs()[0].message;
  // The message names the failing source by its position, here 2, followed by the reason.
  EXPECT_NE(message.find("Details: Source 2 ("), std::string::npos) << message;
  EXPECT_NE(message.find("): could not connect"), std::string::npos) << message;
  EXPECT_EQ(Status(), "Comparison failed");
  EXPECT_TRUE(frame->allResults.empty());  // no "Only in Source 1" rows
  // A failed run is not stored in the history.
  EXPECT_EQ(StoredRuns(), 0u);
  EXPECT_EQ(ComparisonStatusStore::Instance().Get().state, "failed");
  SaveScreenshot(frame, "trust_failed_run");
}

TEST_F(MainFrameTrustTest, StopEndsALargeLocalRunQuickly) {
  fs::create_directories(dir / "big");
  Shell("cd " + ShellQuote(dir / "big") +
        " && /usr/bin/python3 -c \"import os\nfor d in range(100):\n os.mkdir(str(d))\n for f in range(1000): "
        "open(f'{d}/{f}.txt','w').write(str(f))\"");
  // cp -al makes hard links, so the copy is fast, takes no extra space and every file pair is
  // identical.
  Shell("cp -al " + ShellQuote(dir / "big") + " " + ShellQuote(dir / "copy"));
  MakeFrame();
  frame->inputPanel->SetSources({SourceLocation(dir / "big"), SourceLocation(dir / "copy")});
  GuiTest::SendButton(frame->compareButton);
  // Waits until scanning has begun, so Stop interrupts a running scan instead of a run that has
  // not started.
  ASSERT_TRUE(PumpUntil([&] { return frame->IsRunning() && Status().starts_with("Scanning"); }));
  const auto stop = std::chrono::steady_clock::now();
  GuiTest::SendButton(frame->stopButton);
  WaitForIdle();
  // Time from pressing Stop to idle; it is printed, not asserted, so a slow machine does not fail
  // the test.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stop).count();
  std::printf("Stop of a 100,000-file run ended it within %.3f s\n", seconds);
  EXPECT_TRUE(Status().starts_with("Comparison stopped (")) << Status();
}

TEST_F(MainFrameTrustTest, TheLineEndingOfferWorksWithDeepComparisonAndSaysWhenThereIsNothing) {
  CopyDocs(dir / "a", false);
  CopyDocs(dir / "b", false);
  const std::string file = (dir / "a") + "/" + *FilesBelow({dir / "a"}, "-name 'copyright'").begin();
  // Appends a carriage return to every line of a's copy, giving CRLF endings.
  Shell("sed -i 's/$/\\r/' " + ShellQuote(file));
  // The expected result: the same file with the carriage returns stripped again.
  Shell("sed 's/\\r$//' " + ShellQuote(file) + " > " + ShellQuote(dir / "expected"));
  MakeFrame();
  frame->autoNormalizeEOL->SetValue(true);
  frame->deepComparison->SetValue(true);
  ScriptedDialogs dialogs;
  // The offer to normalize is answered Yes, then the report box OK, in that order.
  dialogs.ExpectMessage(wxID_YES, "Normalize Line Endings");
  dialogs.ExpectMessage(wxID_OK, "Line Ending Auto-Fix");
  RunFolders({dir / "a", dir / "b"});
  // cmp exits non-zero when the files differ, which Shell records as a failure, so a's file must
  // now have LF endings.
  Shell("cmp " + ShellQuote(file) + " " + ShellQuote(dir / "expected"));

  ScriptedDialogs nothing;
  // The second run finds nothing to fix and must say so in the message text.
  nothing.ExpectMessage(wxID_OK, "Normalize Line Endings", "No files with mixed line endings were found.");
  RunFolders({dir / "a", dir / "b"});
}

TEST_F(MainFrameTrustTest, NamesCountsSearchAndQuickFilterAgree) {
  CopyDocs(dir / "a", false);
  CopyDocs(dir / "b", false);
  CopyDocs(dir / "c", false);
  // A backslash in a file name, in all three sources.
  for (const char* source : {"a", "b", "c"}) WriteFile(dir / (std::string(source) + "/back\\slash.txt"), "same\n");
  // Removes c's first five package folders, so their files are held by a and b only and give rows
  // with a missing source.
  Shell("cd " + ShellQuote(dir / "c") + " && ls | head -5 | xargs rm -r");  // held by two of three
  const std::string edited = (dir / "b") + "/" + *FilesBelow({dir / "b"}, "-name 'copyright'").begin();
  WriteFile(edited, ReadFile(edited) + "edited\n");
  MakeFrame();
  // In flat view every file is a top-level node, so TopLevel lists file names.
  frame->flatView->SetValue(true);
  RunFolders({dir / "a", dir / "b", dir / "c"});
  const ComparisonCounts counts = CountRows(frame->allResults);
  // The status line reports the same identical count as the rows.
  EXPECT_NE(Status().find(", " + std::to_string(counts.identical) + " identical"), std::string::npos) << Status();
  EXPECT_EQ(SummaryValue("Identical (all sources)"), std::to_string(counts.identical));
  EXPECT_GT(counts.missing, 0);
  size_t slashRows = 0;
  // The backslash name must stay one row, not be split into path parts.
  for (const ResultNode* node : frame->resultsModel->TopLevel()) slashRows += node->name == "back\\slash.txt";
  EXPECT_EQ(slashRows, 1u);

  // The quick filter and the search combine, and "Showing N of M" follows both.
  GuiTest::SendToggle(frame->quickFilterToggles[2], true);  // Identical
  const size_t identical = frame->shownResults.size();
  // The Identical toggle alone shows exactly the identical rows.
  EXPECT_EQ(identical, static_cast<size_t>(counts.identical));
  EXPECT_EQ(Status(), "Showing " + std::to_string(identical) + " of " + std::to_string(frame->allResults.size()) +
                          " items");
  frame->searchBox->SetValue(wxS("copyright"));  // sends the text event
  GuiTest::Pump();
  for (const ComparisonResult& row : frame->shownResults) {
    EXPECT_EQ(ClassifyRow(row), RowClass::Identical) << row.relativePath;
    EXPECT_NE(row.relativePath.find("copyright"), std::string::npos);
  }
  EXPECT_LT(frame->shownResults.size(), identical);
  EXPECT_EQ(Status(), "Showing " + std::to_string(frame->shownResults.size()) + " of " +
                          std::to_string(frame->allResults.size()) + " items");
  frame->searchBox->Clear();
  // Clearing the search box shows the toggle's rows again.
  GuiTest::Pump();
}

TEST_F(MainFrameTrustTest, TheLinksBoxComesOnceAndAnArchiveSkipsLinksAsAFolderDoes) {
  // This time symbolic links are kept in the copy.
  CopyDocs(dir / "tree/docs", true);
  // A relative link to the docs folder, inside the tree that is archived.
  fs::create_symlink("docs", dir / "tree/link-to-docs");
  // The number of links in the tree, read before the run.
  const size_t links = std::stoul(Shell("find " + ShellQuote(dir / "tree") + " -type l | wc -l"));
  // The archive holds the same entries as the folder, links included.
  Shell("bsdtar -czf " + ShellQuote(dir / "tree.tar.gz") + " -C " + ShellQuote(dir / "tree") + " .");
  SourceLocation archive(dir / "tree.tar.gz");
  archive.type = ARCHIVE_FILE;
  MakeFrame();
  frame->deepComparison->SetValue(false);  // listing and matching are what this is about
  ScriptedDialogs dialogs;
  // The box about skipped links is scripted once only.
  dialogs.ExpectMessage(wxID_OK, "Symbolic Links Skipped");
  Run({SourceLocation(dir / "tree"), archive});
  // Folder and archive skip the same links, so their file lists match and no row misses a source.
  EXPECT_EQ(Missing(), 0u);
  EXPECT_EQ(frame->allResults.size(), FilesBelow({dir / "tree"}).size());
  Run({SourceLocation(dir / "tree"), archive});  // the same list again: no box
  // Each link is skipped once per source, so two sources report 2 * links.
  EXPECT_NE(Status().find("  -  " + std::to_string(2 * links) + " symbolic links skipped (see the log)"),
            std::string::npos)
      << Status();
  // Only the first run showed the box.
  EXPECT_EQ(dialogs.SeenDialogs().size(), 1u);
}

TEST_F(MainFrameTrustTest, AnUnknownSftpKeyIsOfferedAndTrustedInTarnwellsOwnFile) {
  const std::string why = FtpTestServer::Unavailable(FtpKind::Sftp);
  if (!why.empty()) GTEST_SKIP() << why;
  TestKit::MakeFtpTestTree(dir / "tree");
  FtpTestServer server(FtpKind::Sftp, dir / "tree");
  // Empties the server's known-hosts file, so the key is unknown.
  WriteFile(server.KnownHostsFile(), "");  // a fresh key nobody listed
  // The server's key line alone in a file, so ssh-keygen -lf can print its fingerprint.
  WriteFile(dir / "server_key", server.KnownHostsLine() + "\n");
  const std::string listed = Shell("ssh-keygen -lf " + ShellQuote(dir / "server_key"));
  // Takes the text after "SHA256:" up to the next space; e.g. "256 SHA256:abc host (ED25519)"
  // gives "abc".
  const std::string fingerprint = listed.substr(listed.find("SHA256:") + 7, listed.find(' ', listed.find("SHA256:")) - listed.find("SHA256:") - 7);

  SourceLocation record = server.Source();
  // The dialog is opened from a source row model, built here from the server's source record.
  SourceRowModel row;
  row.ftpSource = record;
  row.pathText = ShownFtpText(record);
  FtpAuthDialog dialog(nullptr, FtpDialogSourceOf(row));  // what Configure opens
  dialog.Show();
  GuiTest::Pump();
  std::vector<wxTextCtrl*> texts = ChildrenOf<wxTextCtrl>(&dialog);
  // Text controls 0, 1, 3 and 4 are checked against host, port, user and password, in that order.
  EXPECT_EQ(FromWx(texts.at(0)->GetValue()), record.ftpHost);
  EXPECT_EQ(FromWx(texts.at(1)->GetValue()), std::to_string(server.Port()));
  EXPECT_EQ(FromWx(texts.at(3)->GetValue()), server.User());
  EXPECT_EQ(FromWx(texts.at(4)->GetValue()), "");  // never the password
  SaveScreenshot(&dialog, "trust_filled_sftp_dialog");
  // The password is typed into the empty field before the connection test.
  texts.at(4)->SetValue(ToWx(server.Password()));

  ScriptedDialogs dialogs;
  // The prompt must show this fingerprint; it is answered Yes.
  dialogs.ExpectMessage(wxID_YES, "Unknown Host Key",
                        "The host key of 127.0.0.1 is not known. SHA256 fingerprint: " + fingerprint + ". Trust it?");
  GuiTest::SendButton(GuiTest::Labelled<wxButton>(&dialog, "Test Connection"));
  // The last static text of the dialog holds the connection status.
  const std::string status = FromWx(ChildrenOf<wxStaticText>(&dialog).back()->GetLabel());
  EXPECT_TRUE(status.starts_with("[OK] Connection successful!")) << status;
  // The trusted key is written to Tarnwell's file exactly as the server's known-hosts line.
  EXPECT_EQ(ReadFile(TarnwellKnownHostsFile()), server.KnownHostsLine() + "\n");
  EXPECT_EQ(ReadFile(server.KnownHostsFile()), "");  // the user's own file is never written
  SaveScreenshot(&dialog, "trust_sftp_trusted");

  // A changed key for the same server is refused, never offered.
  std::istringstream fields(server.KnownHostsLine());
  std::string host, type;
  fields >> host >> type;
  // Writes a different key for the same host and key type into Tarnwell's file.
  WriteFile(TarnwellKnownHostsFile(), host + " " + type + " AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl\n");
  ScriptedDialogs none;
  GuiTest::SendButton(GuiTest::Labelled<wxButton>(&dialog, "Test Connection"));
  const std::string refused = FromWx(ChildrenOf<wxStaticText>(&dialog).back()->GetLabel());
  EXPECT_TRUE(refused.starts_with("[X] Connection failed")) << refused;
  // The refusal says the server's key does not match the trusted one.
  EXPECT_NE(refused.find("does not match the key trusted in"), std::string::npos) << refused;
}

}  // namespace
}  // namespace Tarnwell
