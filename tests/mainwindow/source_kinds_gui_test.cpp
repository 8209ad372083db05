// Every source kind from the main window against servers on 127.0.0.1: credentials stay with
// their service, Dropbox keeps its names' case, a failed listing names its reason, a server's
// certificate can be trusted for its host, and the path box never shows a password.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/tree_differences.h"
#include "core/http_client.h"
#include "dialogs/ftp_auth_dialog.h"
#include "dialogs/labelled_control.h"
#include "dialogs/source_rows_view.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/model/row_counts.h"
#include "platform/gui/text_edge.h"
#include "platform/trusted_certificates.h"
#include "sources/apache_dav_server.h"
#include "sources/ftp_test_servers.h"
#include "sources/remote_source_test_support.h"
#include "sources/s3_location.h"
#include "sources/s3_test_server.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using GuiTest::ChildrenOf;
using GuiTest::ChooseKind;
using GuiTest::PumpUntil;
using GuiTest::RowsOf;
using GuiTest::RowView;
using GuiTest::SaveScreenshot;
using GuiTest::ScriptedDialogs;
using TestKit::FtpKind;
using TestKit::FtpTestServer;
using TestKit::ScopedEnv;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// A tree with names in mixed letter case, as a service holds it.
const std::map<std::string, std::string>& MixedCaseFiles() {
  // Built once on first use; five files in three folders, with names in mixed case so that any
  // change to the case of a name would show as differences.
  static const std::map<std::string, std::string> files = {
      {"Algorithm/Diff.pm", "package Algorithm::Diff;\n1;\n"},
      {"Algorithm/DiffOld.pm", "package Algorithm::DiffOld;\n1;\n"},
      {"README", "read me\n"},
      {"lib/Text/Wrap.pm", "package Text::Wrap;\n1;\n"},
      {"lib/Text/Abbrev.pm", "package Text::Abbrev;\n1;\n"},
  };
  return files;
}

// A local copy of files, with one file changed in size and one added.
void WriteLocalCopy(const std::string& folder, const std::map<std::string, std::string>& files) {
  // README is rewritten after the loop, so it differs in size from the service's copy, and
  // Local.pm exists only here: against the service this gives one modified and one local-only
  // file.
  for (const auto& [path, content] : files) WriteFile(folder + "/" + path, content);
  WriteFile(folder + "/README", "read me, changed\n");
  WriteFile(folder + "/lib/Text/Local.pm", "only here\n");
}

SourceLocation Local(const std::string& folder) { return SourceLocation(folder); }

// The display name reads "Dropbox: " for DROPBOX and "OneDrive: " for any other type.
SourceLocation Cloud(int32_t type, const std::string& folder, const std::string& token) {
  SourceLocation source;
  source.type = type;
  source.location = folder;
  source.accessToken = token;
  source.displayName = (type == DROPBOX ? "Dropbox: " : "OneDrive: ") + folder;
  return source;
}

// The login goes into userName and password, not the FTP fields, and the address doubles as the
// display name.
SourceLocation Login(int32_t type, const std::string& url, const std::string& user, const std::string& password) {
  SourceLocation source;
  source.type = type;
  source.location = url;
  source.userName = user;
  source.password = password;
  source.displayName = url;
  return source;
}

// The SigV4 fake S3 endpoint over https with its bucket "signed" in us-east-1, its key pair
// in the environment and the service domain pointing at it, while the object lives.
struct SignedS3Endpoint {
  // Members are built in their declared order: the certificates, then the server that serves them,
  // then the domain setting that needs the server's port, so declaring them in another order would
  // use members not yet built.
  explicit SignedS3Endpoint(const std::string& folder)
      : certificates(TestKit::MakeTestCertificates(folder, TestKit::S3EndpointCertificateNames())),
        server({"python3", TARNWELL_SOURCE_DIR "/tests/support/sigv4_fake_server.py", folder + "/port",
                certificates.certFile, certificates.keyFile, kKey, kSecret, "us-east-1", "signed"},
               folder + "/port"),
        domain(kS3ServiceDomainSetting, "localhost:" + std::to_string(server.Port())) {}

  // Static so that the server's arguments can use the key pair before the environment members
  // below exist.
  static constexpr const char* kKey = "AKIDTARNWELLFAKE";
  static constexpr const char* kSecret = "fake/Secret+Key=0123456789";
  TestKit::TestCertificates certificates;
  TestKit::ScopedServerProcess server;
  TestKit::ScopedSetting domain;
  ScopedEnv key{"AWS_ACCESS_KEY_ID", kKey};
  ScopedEnv secret{"AWS_SECRET_ACCESS_KEY", kSecret};
};

class SourceKindsTest : public TestKit::MainFrameWindowTest {
 protected:
  // Compare from the window, until the run has ended.
  void Compare() {
    // Waits up to 90 seconds for the window to go idle, pumps once more for late events, then
    // joins the history save thread so it has finished before the next step.
    GuiTest::SendButton(frame->compareButton);
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }, std::chrono::seconds(90)));
    GuiTest::Pump();
    if (frame->historySaveThread.joinable()) frame->historySaveThread.join();
  }
  // The message of the failed run of sources; asksToTrust: a server's certificate is offered, and refused.
  std::string FailureOf(const std::vector<SourceLocation>& sources, bool asksToTrust = false) {
    // The failure is answered OK and, when asked for, a certificate offer is answered No; the
    // failure is the first dialog seen, so its message is returned, or empty when no dialog came.
    frame->inputPanel->SetSources(sources);
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Comparison Failed");
    if (asksToTrust) dialogs.ExpectMessage(wxID_NO, "Untrusted Certificate");
    Compare();
    EXPECT_EQ(Status(), "Comparison failed");
    return dialogs.SeenDialogs().empty() ? std::string() : dialogs.SeenDialogs()[0].message;
  }
  // What the window's rows say of two sources, in the terms of diff -rq.
  TestKit::TreeDifferences WindowDifferences() {
    // A row absent from the first source is 'A', one absent from the second is 'D', and one in
    // both that is not identical is 'M', as diff -rq differences are recorded; identical rows add
    // nothing. With WriteLocalCopy, README gives 'M' and lib/Text/Local.pm gives 'D'.
    TestKit::TreeDifferences differences;
    for (const ComparisonResult& row : frame->allResults) {
      if (!row.ExistsIn(0)) {
        differences.insert({row.relativePath, 'A'});
      } else if (!row.ExistsIn(1)) {
        differences.insert({row.relativePath, 'D'});
      } else if (ClassifyRow(row) != RowClass::Identical) {
        differences.insert({row.relativePath, 'M'});
      }
    }
    return differences;
  }
  std::string PathBox(size_t row) { return FromWx(RowsOf(frame->inputPanel)[row].path->GetValue()); }
};

// Turning the Dropbox row into OneDrive opens the OneDrive dialog with an empty token field; once
// the graph token is typed in, every request the fake service logs must carry it, so the Dropbox
// token never went out.
TEST_F(SourceKindsTest, ATokenOrLoginNeverFollowsARowToAnotherKind) {
  TestKit::CloudFakeService onedrive("onedrive_fake_server.py", MixedCaseFiles(), "graph-token", 50,
                                     {"OneDrive/GraphEndpoint"});
  WriteLocalCopy(dir / "local", MixedCaseFiles());
  MakeFrame();
  frame->inputPanel->SetSources({Local(dir / "local"), Cloud(DROPBOX, "/", "dropbox-secret")});
  RowView row = RowsOf(frame->inputPanel)[1];
  ChooseKind(row, SourceKind::OneDrive);

  ScriptedDialogs dialogs;
  dialogs.ExpectDialog([](wxDialog& dialog) {
    std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&dialog);
    EXPECT_EQ(fields.at(1)->GetValue(), wxString());  // the Dropbox token stayed behind
    fields.at(0)->ChangeValue(wxS("/"));
    fields.at(1)->ChangeValue(wxS("graph-token"));
    return wxID_OK;
  });
  GuiTest::SendButton(row.browse);
  Compare();
  std::vector<JsonValue> requests = onedrive.Log();
  // Asserted so that the loop below cannot pass on an empty log.
  ASSERT_FALSE(requests.empty());
  for (const JsonValue& request : requests) EXPECT_EQ(request.Get("authorization").AsString(), "Bearer graph-token");
  EXPECT_EQ(WindowDifferences(), TestKit::DiffRqDifferences(dir / "local", onedrive.Root()));

  // WebDAV to SVN: the SVN dialog keeps the address (a URL suits both kinds) but no login.
  frame->inputPanel->SetSources({Local(dir / "local"), Login(WEBDAV, "https://127.0.0.1:1/dav/", "bob", "dav-pw")});
  row = RowsOf(frame->inputPanel)[1];
  ChooseKind(row, SourceKind::Svn);
  dialogs.ExpectDialog([](wxDialog& dialog) {
    std::vector<wxTextCtrl*> fields = ChildrenOf<wxTextCtrl>(&dialog);
    EXPECT_EQ(dialog.GetTitle(), wxS("Configure SVN Source"));
    EXPECT_EQ(fields.at(0)->GetValue(), wxS("https://127.0.0.1:1/dav/"));
    // Every field after the address starts empty: neither user nor password came across.
    for (size_t i = 1; i < fields.size(); ++i) EXPECT_EQ(fields[i]->GetValue(), wxString()) << i;
    return wxID_CANCEL;
  });
  GuiTest::SendButton(row.browse);
  // Cancelling leaves the row without the WebDAV password.
  EXPECT_EQ(frame->inputPanel->GetSources()[1].password, "");
}

// Deep comparison against a fake Dropbox must match diff -rq on the fake's own files, which holds
// only if names keep their case: a README with its case changed would count as one file deleted
// and another added.
TEST_F(SourceKindsTest, ADropboxFolderKeepsTheLetterCaseOfItsNames) {
  TestKit::CloudFakeService dropbox("dropbox_fake_server.py", MixedCaseFiles(), "dropbox-token", 3,
                                    {"Dropbox/ApiEndpoint", "Dropbox/ContentEndpoint"});
  WriteLocalCopy(dir / "local", MixedCaseFiles());
  MakeFrame();
  frame->deepComparison->SetValue(true);
  frame->inputPanel->SetSources({Local(dir / "local"), Cloud(DROPBOX, "/", "dropbox-token")});
  Compare();
  EXPECT_EQ(Status().find("failed"), std::string::npos) << Status();
  EXPECT_EQ(WindowDifferences(), TestKit::DiffRqDifferences(dir / "local", dropbox.Root()));
  // The seventh column's heading names the service of the second source.
  EXPECT_EQ(FromWx(frame->resultsView->GetColumn(6)->GetTitle()), "Size (Dropbox)");
  SaveScreenshot(frame, "source_kinds_dropbox_rows");
}

TEST_F(SourceKindsTest, APasswordTypedIntoAUrlLeavesThePathBoxAndIsUsed) {
  TestKit::ApacheDavServer server("bob", "dav-secret", MixedCaseFiles());
  // Points trust at the server's own CA so that only the login decides whether the listing
  // succeeds.
  ScopedEnv caBundle("TARNWELL_CA_BUNDLE", server.CaFile().c_str());
  WriteLocalCopy(dir / "local", MixedCaseFiles());
  MakeFrame();
  frame->inputPanel->SetSources({Local(dir / "local")});
  RowView row = RowsOf(frame->inputPanel)[1];
  ChooseKind(row, SourceKind::WebDav);
  const std::string shareUrl = server.ShareUrl();
  row.path->ChangeValue(ToWx("https://bob:dav-secret@" + shareUrl.substr(8)));
  Compare();
  // After the run the path box shows the plain share URL again, while the comparison still used
  // the password.
  EXPECT_EQ(PathBox(1), shareUrl);
  EXPECT_EQ(WindowDifferences(), TestKit::DiffRqDifferences(dir / "local", server.Tree()));
  EXPECT_EQ(frame->inputPanel->GetSources()[1].password, "dav-secret");  // kept in the row's settings
  SaveScreenshot(frame, "source_kinds_webdav_no_password");
}

// Each failure names its reason in the run's failure message.
TEST_F(SourceKindsTest, AFailedListingNamesItsReason) {
  // Every case compares this one-file folder with a second source that fails for a known reason.
  WriteFile(dir / "local/a.txt", "a\n");
  // A port with nothing listening, for the could-not-connect cases.
  const std::string unused = std::to_string(TestKit::UnusedLocalPort());
  struct Case {
    std::string what;
    std::function<SourceLocation()> source;
    std::string reason;
  };
  // Each case builds its source only when run, after every server is up and the trust bundle is in
  // place.
  std::vector<Case> cases;

  // S3: the SigV4 endpoint.
  SignedS3Endpoint s3(dir / "s3");
  // The endpoint serves only the bucket "signed", so any other bucket is missing.
  cases.push_back({"S3 missing bucket", [] { return MakeS3Location("s3://nobucket/docs", "", ""); },
                   "bucket not found"});

  // WebDAV: Apache over https.
  TestKit::ApacheDavServer dav("bob", "dav-secret", {{"a.txt", "a\n"}});
  cases.push_back({"WebDAV wrong password", [&] { return Login(WEBDAV, dav.ShareUrl(), "bob", "wrong"); },
                   "login refused (HTTP 401)"});
  cases.push_back({"WebDAV missing share", [&] { return Login(WEBDAV, dav.ShareUrl() + "nope/", "bob", "dav-secret"); },
                   "share not found (HTTP 404)"});

  // SVN, web pages: nothing there.
  cases.push_back({"SVN missing repository",
                   [&] { return Login(SVN, "file://" + (dir / "no-repository"), "", ""); }, "repository not found"});
  cases.push_back({"SVN nobody listening", [&] { return Login(SVN, "svn://127.0.0.1:" + unused + "/repo", "", ""); },
                   "could not connect"});
  TestKit::ScopedServerProcess web({"/usr/bin/python3", TARNWELL_SOURCE_DIR "/tests/sources/web_page_server.py",
                                    dir / "local", dir / "web-port"},
                                   dir / "web-port");
  cases.push_back({"web page missing",
                   [&] { return Login(WEB_URL, "http://127.0.0.1:" + std::to_string(web.Port()) + "/nope/page.html", "", ""); },
                   "page not found (HTTP 404)"});
  cases.push_back({"web page nobody listening",
                   [&] { return Login(WEB_URL, "http://127.0.0.1:" + unused + "/", "", ""); }, "could not connect"});

  // FTP, FTPS and SFTP with a wrong password.
  TestKit::MakeFtpTestTree(dir / "ftp-tree");
  // Held by unique_ptr so the pointers that the cases capture stay valid while the vector grows.
  std::vector<std::unique_ptr<FtpTestServer>> ftpServers;
  std::string caFiles = ShellQuote(s3.certificates.caFile) + " " + ShellQuote(dav.CaFile());
  for (FtpKind kind : {FtpKind::Ftp, FtpKind::Ftps, FtpKind::Sftp}) {
    // Kinds whose server cannot run here are left out; Unavailable gives the reason, empty when
    // the kind can run.
    if (!FtpTestServer::Unavailable(kind).empty()) continue;
    ftpServers.push_back(std::make_unique<FtpTestServer>(kind, dir / "ftp-tree"));
    FtpTestServer* server = ftpServers.back().get();
    // The FTPS server's CA is whatever bundle TARNWELL_CA_BUNDLE names at this point, so it joins
    // the combined bundle.
    if (kind == FtpKind::Ftps) caFiles += " " + ShellQuote(std::getenv("TARNWELL_CA_BUNDLE"));
    cases.push_back({TestKit::KindName(kind) + " wrong password",
                     [server] {
                       SourceLocation source = server->Source();
                       source.ftpPassword = "wrong";
                       return source;
                     },
                     "login refused"});
  }

  // One bundle trusts the test CAs of every server.
  ASSERT_EQ(TestKit::RunShell("cat " + caFiles + " > " + ShellQuote(dir / "bundle.pem")).exitCode, 0);
  // Set before MakeFrame so that every server's certificate is trusted and each case fails only
  // for its own reason.
  ScopedEnv testTrust("TARNWELL_CA_BUNDLE", (dir / "bundle.pem").c_str());
  MakeFrame();
  for (const Case& c : cases) {
    const std::string message = FailureOf({Local(dir / "local"), c.source()});
    // The message must name the second source and give the reason after the closing bracket, as in
    // "Source 2 (...): login refused".
    EXPECT_NE(message.find("Source 2 ("), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find("): " + c.reason), std::string::npos) << c.what << ": " << message;
  }

  // A certificate nobody vouches for, of every kind that speaks TLS.
  ScopedEnv noExtraTrust("TARNWELL_CA_BUNDLE", "");
  std::vector<Case> untrusted = {
      {"S3", [] { return MakeS3Location("s3://signed/docs", "", ""); }, "certificate not trusted"},
      {"WebDAV", [&] { return Login(WEBDAV, dav.ShareUrl(), "bob", "dav-secret"); }, "certificate not trusted"},
  };
  // Only the FTP servers that use TLS have a certificate to refuse.
  for (const auto& server : ftpServers) {
    if (server->Source().useTls)
      untrusted.push_back({"FTPS", [&server] { return server->Source(); }, "certificate not trusted"});
  }
  for (const Case& c : untrusted) {
    // The certificate offer is refused, so the run fails with the untrusted reason, and the
    // message must not be worded as an SSH failure.
    const std::string message = FailureOf({Local(dir / "local"), c.source()}, true);
    EXPECT_NE(message.find("): " + c.reason), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(message.find("SSH"), std::string::npos) << c.what << ": " << message;
  }
  SaveScreenshot(frame, "source_kinds_failed_run");
}

}  // namespace
}  // namespace Tarnwell

namespace Tarnwell {
namespace {

// Runs a shell command, expects it to succeed with the command and its output shown on any
// failure, and returns standard output.
std::string Shell(const std::string& command) {
  TestKit::CommandOutput result = TestKit::RunShell(command);
  EXPECT_EQ(result.exitCode, 0) << command << "\n" << result.out;
  return result.out;
}

// Presses Test Connection and reads the dialog's last static text, where its result appears.
std::string ConnectionStatus(wxDialog& dialog) {
  GuiTest::SendButton(GuiTest::Labelled<wxButton>(&dialog, "Test Connection"));
  return FromWx(ChildrenOf<wxStaticText>(&dialog).back()->GetLabel());
}

// Refusing an FTPS certificate stores nothing; trusting it from a run stores it for the host
// alone, with owner-only permissions, after which the connection test passes quietly and a
// different certificate for the same host is refused without a question.
TEST_F(SourceKindsTest, AnFtpsCertificateNobodyVouchesForIsTrustedForItsHostOnly) {
  const std::string why = FtpTestServer::Unavailable(FtpKind::Ftps);
  if (!why.empty()) GTEST_SKIP() << why;
  TestKit::MakeFtpTestTree(dir / "tree");
  // The local copy differs from the served tree by a longer readme and one added file.
  Shell("cp -R " + ShellQuote(dir / "tree") + " " + ShellQuote(dir / "local") + " && echo changed >> " +
        ShellQuote(dir / "local/docs/readme.txt") + " && echo new > " + ShellQuote(dir / "local/added.txt"));
  FtpTestServer server(FtpKind::Ftps, dir / "tree");
  ScopedEnv noExtraTrust("TARNWELL_CA_BUNDLE", "");  // only the system's store
  // s_client fetches the server's certificate over explicit TLS on FTP, and x509 prints one field
  // of it.
  const std::string shown = "openssl s_client -starttls ftp -connect 127.0.0.1:" + std::to_string(server.Port()) +
                            " </dev/null 2>/dev/null | openssl x509 -noout ";
  std::string fingerprint = Shell(shown + "-fingerprint -sha256");
  // Keeps the text between the first '=' and the end of the first line, which is the fingerprint
  // itself.
  fingerprint = fingerprint.substr(fingerprint.find('=') + 1, fingerprint.find('\n') - fingerprint.find('=') - 1);
  std::string issuer = Shell(shown + "-issuer -nameopt RFC2253");
  // The same cut keeps any later '=' signs: "issuer=CN=x" gives "CN=x".
  issuer = issuer.substr(issuer.find('=') + 1, issuer.find('\n') - issuer.find('=') - 1);

  FtpAuthDialog dialog(nullptr, server.Source());
  dialog.Show();
  GuiTest::Pump();
  // The fifth text field takes the server's password.
  ChildrenOf<wxTextCtrl>(&dialog).at(4)->SetValue(ToWx(server.Password()));
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_NO, "Untrusted Certificate");
  // With the offer answered No, the connection test reports an untrusted certificate.
  EXPECT_TRUE(ConnectionStatus(dialog).starts_with("[X] Connection failed: certificate not trusted"));
  EXPECT_FALSE(fs::exists(TrustedCertificatesFile()));  // No stores nothing
  // The run's question must name the host, issuer and fingerprint exactly as openssl reads them.
  const std::string question = "The certificate of 127.0.0.1 is not trusted (issuer " + issuer +
                               "). SHA-256 fingerprint: " + fingerprint + ". Trust it for this host?";

  // The first run asks too; trusted, it runs again and its rows are what diff -rq finds.
  MakeFrame();
  frame->deepComparison->SetValue(true);
  frame->inputPanel->SetSources({Local(dir / "local"), server.Source()});
  dialogs.ExpectMessage(wxID_OK, "Comparison Failed");
  // Answering Yes stores the certificate and makes the window start a second run by itself.
  dialogs.ExpectMessage(wxID_YES, "Untrusted Certificate", question);
  Compare();
  // Compare returns after the failed first run, so this waits for the second run, started by the
  // trust answer, to finish.
  ASSERT_TRUE(PumpUntil([&] { return started >= 2 && Idle(); }, std::chrono::seconds(90)));
  EXPECT_EQ(Status().find("failed"), std::string::npos) << Status();
  EXPECT_EQ(WindowDifferences(), TestKit::DiffRqDifferences(dir / "local", dir / "tree"));
  // The trust file must be readable and writable by its owner only.
  EXPECT_EQ(fs::status(TrustedCertificatesFile()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // The connection test passes now without a question.
  const std::string status = ConnectionStatus(dialog);
  // The stored certificate now passes the connection test without a further question.
  EXPECT_TRUE(status.starts_with("[OK] Connection successful!")) << status;
  SaveScreenshot(&dialog, "source_kinds_ftps_trusted");

  // Another certificate for the host is refused, never offered.
  TestKit::TestCertificates other = TestKit::MakeTestCertificates(dir / "other", {});
  // The trust file is overwritten with the host and port on one line and another CA's certificate
  // after it, so the certificate trusted for the host no longer matches the one served.
  WriteFile(TrustedCertificatesFile(), "127.0.0.1:" + std::to_string(server.Port()) + "\n" + TestKit::ReadFile(other.caFile));
  // A ScriptedDialogs with no expectations, so any dialog shown would appear in its seen list.
  ScriptedDialogs none;
  const std::string refused = ConnectionStatus(dialog);
  EXPECT_TRUE(refused.starts_with("[X] Connection failed: the certificate of 127.0.0.1 is not the one trusted")) << refused;
  EXPECT_TRUE(none.SeenDialogs().empty());
  // The window's run fails with the same wording.
  EXPECT_NE(FailureOf({Local(dir / "local"), server.Source()}).find("is not the one trusted"), std::string::npos);
}

// The certificate question of a server, with the issuer and fingerprint openssl reads from it.
std::string TrustQuestion(const std::string& host, int port) {
  // Like the FTPS lines above but over plain TLS; the host in the question is passed apart from
  // the address connected to, since the S3 case names its bucket host while connecting to
  // 127.0.0.1.
  const std::string shown = "openssl s_client -connect 127.0.0.1:" + std::to_string(port) +
                            " </dev/null 2>/dev/null | openssl x509 -noout ";
  auto value = [](std::string line) { return line.substr(line.find('=') + 1, line.find('\n') - line.find('=') - 1); };
  return "The certificate of " + host + " is not trusted (issuer " + value(Shell(shown + "-issuer -nameopt RFC2253")) +
         "). SHA-256 fingerprint: " + value(Shell(shown + "-fingerprint -sha256")) + ". Trust it for this host?";
}

// The same trust flow for each HTTPS source: S3, WebDAV and a web page.
TEST_F(SourceKindsTest, AnHttpsCertificateNobodyVouchesForIsTrustedForItsHostOnly) {
  ScopedEnv noExtraTrust("TARNWELL_CA_BUNDLE", "");  // only the system's store
  struct Case {
    std::string what;
    SourceLocation source;
    std::string host;
    int port;
    std::string served;  // the tree the server lists
  };
  std::vector<Case> cases;

  // S3: the SigV4 endpoint's fixed objects below docs/, written out for diff -rq.
  SignedS3Endpoint s3(dir / "s3");
  // The SigV4 endpoint's fixed objects, written out so diff -rq has a tree to compare: names with
  // spaces, plus, ampersand, brackets, non-ASCII letters, tilde and equals signs, and a binary of
  // all 256 byte values four times over.
  WriteFile(dir / "s3-docs/readme.txt", "read me\n");
  WriteFile(dir / "s3-docs/a b+c&d (1).txt", "spaces, plus, ampersand and brackets\n");
  WriteFile(dir / "s3-docs/\u00fcn\u00efcode.txt", "\u00fc\n");
  Shell("mkdir " + ShellQuote(dir / "s3-docs/sub") +
        " && python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(256)) * 4)' > " +
        ShellQuote(dir / "s3-docs/sub/x~y=z.bin"));
  // S3 is asked about under its bucket-style host name but on the fake server's port.
  cases.push_back({"S3", MakeS3Location("s3://signed/docs", "", ""), "signed.s3.us-east-1.localhost",
                   s3.server.Port(), dir / "s3-docs"});

  // WebDAV: Apache over https.
  TestKit::ApacheDavServer dav("bob", "dav-secret", {{"a.txt", "a\n"}, {"sub/b.txt", "b\n"}});
  cases.push_back({"WebDAV", Login(WEBDAV, dav.ShareUrl(), "bob", "dav-secret"), "127.0.0.1",
                   HttpClient::ParseUrl(dav.ShareUrl()).port, dav.Tree()});

  // A web page over https.
  WriteFile(dir / "page/one.txt", "one\n");
  WriteFile(dir / "page/two.txt", "two\n");
  TestKit::TestCertificates webCertificates = TestKit::MakeTestCertificates(dir / "web");
  TestKit::ScopedServerProcess web({"/usr/bin/python3", TARNWELL_SOURCE_DIR "/tests/sources/web_page_server.py",
                                    dir / "page", dir / "web/port", webCertificates.certFile, webCertificates.keyFile},
                                   dir / "web/port");
  cases.push_back({"web page", Login(WEB_URL, "https://127.0.0.1:" + std::to_string(web.Port()) + "/", "", ""),
                   "127.0.0.1", web.Port(), dir / "page"});

  MakeFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The trust file is removed at the start of each case so that every case is asked afresh.
    fs::remove(TrustedCertificatesFile());
    // &c - cases.data() is the case's index, giving local-0, local-1 and local-2.
    const std::string local = dir / ("local-" + std::to_string(&c - cases.data()));
    Shell("cp -R " + ShellQuote(c.served) + " " + ShellQuote(local) + " && echo new > " + ShellQuote(local + "/added.txt"));

    // The first run fails and asks; trusted, it runs again and its rows are what diff -rq finds.
    frame->inputPanel->SetSources({Local(local), c.source});
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Comparison Failed");
    dialogs.ExpectMessage(wxID_YES, "Untrusted Certificate", TrustQuestion(c.host, c.port));
    // Runs counted so far, so the wait below sees this case's two runs whatever earlier cases
    // started.
    const int runs = started;
    Compare();
    ASSERT_TRUE(PumpUntil([&] { return started >= runs + 2 && Idle(); }, std::chrono::seconds(90)));
    // Joined again because the second run started after Compare joined the first run's save.
    if (frame->historySaveThread.joinable()) frame->historySaveThread.join();
    EXPECT_EQ(Status().find("failed"), std::string::npos) << Status();
    EXPECT_EQ(WindowDifferences(), TestKit::DiffRqDifferences(local, c.served));
    SaveScreenshot(frame, "source_kinds_https_trusted_" + std::to_string(&c - cases.data()));
    EXPECT_EQ(fs::status(TrustedCertificatesFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Another certificate for the host is refused, never offered.
    TestKit::TestCertificates other = TestKit::MakeTestCertificates(dir / ("other-" + c.what), {});
    WriteFile(TrustedCertificatesFile(), c.host + ":" + std::to_string(c.port) + "\n" + TestKit::ReadFile(other.caFile));
    const std::string refused = FailureOf({Local(local), c.source});
    // The HTTPS wording leaves out the host, unlike the FTPS wording above.
    EXPECT_NE(refused.find("): the certificate is not the one trusted for this host"), std::string::npos) << refused;
  }
}

}  // namespace
}  // namespace Tarnwell
