// The FTP connection dialog's controls reach its model, and its Test Connection button a real
// FTP server on 127.0.0.1.
#include "dialogs/ftp_auth_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

#include "dialogs/ftp_listing_oracle.h"
#include "dialogs/labelled_control.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "platform/user_folders.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Labelled;
using GuiTest::Pump;
using GuiTest::SaveScreenshot;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::FtpKind;
using TestKit::FtpTestServer;

// The dialog's controls, found as a user would find them.
struct FtpControls {
  // Text fields are taken by order: host, port, remote path, user, password and display name. A
  // layout that reorders them changes which field each member names.
  explicit FtpControls(wxDialog& dialog)
      : protocol(ChildrenOf<wxChoice>(&dialog).at(0)),
        host(ChildrenOf<wxTextCtrl>(&dialog).at(0)),
        port(ChildrenOf<wxTextCtrl>(&dialog).at(1)),
        remotePath(ChildrenOf<wxTextCtrl>(&dialog).at(2)),
        user(ChildrenOf<wxTextCtrl>(&dialog).at(3)),
        password(ChildrenOf<wxTextCtrl>(&dialog).at(4)),
        name(ChildrenOf<wxTextCtrl>(&dialog).at(5)),
        tls(Labelled<wxCheckBox>(&dialog, "Use TLS/SSL encryption (FTPS) (recommended)")),
        passive(Labelled<wxCheckBox>(&dialog, "Use passive mode (recommended for firewalls)")),
        warning(Labelled<wxStaticText>(&dialog,
                                       "Warning: credentials and data will be transmitted in plaintext without TLS.")),
        status(ChildrenOf<wxStaticText>(&dialog).back()),
        test(Labelled<wxButton>(&dialog, "Test Connection")),
        ok(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))),
        cancel(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))) {}

  // SetSelection raises no event, so the choice event is sent by hand. As this test uses them, 0
  // is FTP, 1 FTPS and 2 SFTP.
  void Choose(int protocolIndex) const {
    protocol->SetSelection(protocolIndex);
    GuiTest::SendChoice(protocol, protocolIndex);
  }

  // Checkbox SetValue raises no event, so a wxEVT_CHECKBOX carrying the tick state is sent for the
  // dialog to update its warning.
  void ToggleTls(bool ticked) const {
    tls->SetValue(ticked);
    wxCommandEvent event(wxEVT_CHECKBOX, tls->GetId());
    event.SetEventObject(tls);
    event.SetInt(ticked ? 1 : 0);
    tls->ProcessWindowEvent(event);
  }

  std::string Status() const { return FromWx(status->GetLabel()); }

  wxChoice* protocol;
  wxTextCtrl *host, *port, *remotePath, *user, *password, *name;
  wxCheckBox *tls, *passive;
  wxStaticText *warning, *status;
  wxButton *test, *ok, *cancel;
};

// Each protocol switch resets the port. FTP uses 21; SFTP uses 22 and disables TLS and passive;
// FTPS uses 21 with TLS ticked. The plaintext warning shows only for FTP without TLS.
TEST(FtpAuthDialogTest, TheProtocolChoiceSetsThePortAndTheOptionBoxes) {
  FtpAuthDialog dialog(nullptr, SourceLocation{});
  dialog.Show();
  Pump();
  const FtpControls controls(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "FTP/SFTP Connection Settings");
  EXPECT_EQ(FromWx(controls.port->GetValue()), "21");
  EXPECT_EQ(FromWx(controls.remotePath->GetValue()), "/");
  EXPECT_TRUE(controls.passive->GetValue());
  EXPECT_TRUE(controls.warning->IsShown());
  Pump();
  SaveScreenshot(&dialog, "ftp_dialog_default");

  // A typed port is overwritten on each switch: 2121 becomes 22 for SFTP, and 2222 becomes 21 for
  // FTPS.
  controls.port->SetValue(wxS("2121"));
  controls.Choose(2);
  EXPECT_EQ(FromWx(controls.port->GetValue()), "22");
  EXPECT_FALSE(controls.tls->IsEnabled());
  EXPECT_FALSE(controls.tls->GetValue());
  EXPECT_FALSE(controls.passive->IsEnabled());
  EXPECT_TRUE(controls.passive->GetValue());  // the tick is kept
  EXPECT_FALSE(controls.warning->IsShown());  // SSH encrypts SFTP without TLS

  controls.port->SetValue(wxS("2222"));
  controls.Choose(1);
  EXPECT_EQ(FromWx(controls.port->GetValue()), "21");
  EXPECT_TRUE(controls.tls->IsEnabled());
  EXPECT_TRUE(controls.tls->GetValue());
  EXPECT_TRUE(controls.passive->IsEnabled());
  EXPECT_FALSE(controls.warning->IsShown());
  Pump();
  SaveScreenshot(&dialog, "ftp_dialog_ftps");

  // Unticking TLS under FTPS brings back the plaintext warning; ticking it hides the warning
  // again.
  controls.ToggleTls(false);
  EXPECT_TRUE(controls.warning->IsShown());
  controls.ToggleTls(true);
  EXPECT_FALSE(controls.warning->IsShown());

  // Back on FTP the port is 21 again, TLS is cleared and the warning shows.
  controls.port->SetValue(wxS("2121"));
  controls.Choose(0);
  EXPECT_EQ(FromWx(controls.port->GetValue()), "21");
  EXPECT_FALSE(controls.tls->GetValue());
  EXPECT_TRUE(controls.warning->IsShown());
}

// Three expected errors are queued in order. The test button, then OK twice, each raise one of
// them, and no connection attempt reaches the status line.
TEST(FtpAuthDialogTest, InvalidInputKeepsTheDialogOpenAndMakesNoConnection) {
  FtpAuthDialog dialog(nullptr, SourceLocation{});
  dialog.Show();
  Pump();
  const FtpControls controls(dialog);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Validation Error", "Please enter a host name or IP address")
        .ExpectMessage(wxID_OK, "Validation Error", "Port must be a number between 1 and 65535")
        .ExpectMessage(wxID_OK, "Validation Error", "SFTP requires a username");
    // With everything empty, the missing host is reported before the port.
    SendButton(controls.test);
    EXPECT_EQ(controls.Status(), "");  // no attempt was made

    controls.host->SetValue(wxS("h"));
    // 65536 is one above the allowed range, so with the host filled, OK fails on the port.
    controls.port->SetValue(wxS("65536"));
    SendButton(controls.ok);
    EXPECT_TRUE(dialog.IsShown());

    // SFTP sets the port to 22, which is valid, so the missing user becomes the error.
    controls.Choose(2);
    SendButton(controls.ok);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(controls.Status(), "");
  }
  // No record has been built yet, so GetLocation still returns the initial default record, whose
  // type is LOCAL_PATH.
  EXPECT_EQ(dialog.GetLocation().type, LOCAL_PATH);  // nothing built yet

  controls.Choose(0);
  controls.port->SetValue(wxS("2121"));
  controls.remotePath->SetValue(wxS(""));
  controls.user->SetValue(wxS("u"));
  controls.password->SetValue(wxS("Secret-Pw"));
  SendButton(controls.ok);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_EQ(FromWx(controls.remotePath->GetValue()), "/");
  const SourceLocation record = dialog.GetLocation();
  EXPECT_EQ(record.type, FTP_SERVER);
  EXPECT_EQ(record.location, "ftp://h:2121/");
  EXPECT_EQ(record.displayName, "u@h/");
  EXPECT_EQ(record.ftpPassword, "Secret-Pw");
}

// The record's fields fill the controls, with protocol FTPS at index 1. Cancel after an edit
// leaves the record as it came in.
TEST(FtpAuthDialogTest, AnFtpsRecordOpensAsItWasAndCancelKeepsIt) {
  SourceLocation initial;
  initial.type = FTP_SERVER;
  initial.useTls = true;
  initial.passive = false;
  initial.ftpHost = "files.example";
  initial.ftpPort = 2990;
  initial.ftpUser = "alice";
  initial.ftpPassword = "Secret-Pw";
  initial.ftpRemotePath = "/pub";
  initial.displayName = "Files";
  initial.location = "ftps://files.example:2990/pub";
  FtpAuthDialog dialog(nullptr, initial);
  dialog.Show();
  Pump();
  const FtpControls controls(dialog);
  EXPECT_EQ(controls.protocol->GetSelection(), 1);
  EXPECT_EQ(FromWx(controls.host->GetValue()), "files.example");
  EXPECT_EQ(FromWx(controls.port->GetValue()), "2990");
  EXPECT_EQ(FromWx(controls.user->GetValue()), "alice");
  EXPECT_EQ(FromWx(controls.password->GetValue()), "Secret-Pw");
  EXPECT_EQ(FromWx(controls.remotePath->GetValue()), "/pub");
  EXPECT_EQ(FromWx(controls.name->GetValue()), "Files");
  EXPECT_TRUE(controls.tls->GetValue());
  EXPECT_FALSE(controls.passive->GetValue());
  EXPECT_FALSE(controls.warning->IsShown());
  Pump();
  SaveScreenshot(&dialog, "ftp_dialog_ftps_record");

  // The host is edited before Cancel, yet GetLocation still reports the initial host.
  controls.host->SetValue(wxS("other.example"));
  SendButton(controls.cancel);
  EXPECT_FALSE(dialog.IsShown());  // the toolkit's own Cancel handling ended it
  EXPECT_EQ(dialog.GetLocation().location, initial.location);
  EXPECT_EQ(dialog.GetLocation().ftpHost, "files.example");
}

// Runs against a local test server and skips with the reason given when the server cannot run.
TEST(FtpAuthDialogTest, TestConnectionListsARealServerAndKeepsThePasswordToItself) {
  const std::string why = FtpTestServer::Unavailable(FtpKind::Ftp);
  if (!why.empty()) GTEST_SKIP() << why;
  TestKit::ScopedTempDir dir;
  TestKit::MakeFtpTestTree(dir / "tree");
  FtpTestServer server(FtpKind::Ftp, dir / "tree");
  // An independent curl listing of the same tree gives the item count that the success status must
  // quote.
  const int listed = TestKit::CurlListingCount(FtpKind::Ftp, server);
  ASSERT_GT(listed, 0);
  // Logs are captured before the dialog exists, so every line from both connection attempts is
  // seen.
  TestKit::LogCapture log;

  FtpAuthDialog dialog(nullptr, SourceLocation{});
  dialog.Show();
  Pump();
  const FtpControls controls(dialog);
  controls.host->SetValue(wxS("127.0.0.1"));
  controls.port->SetValue(ToWx(std::to_string(server.Port())));
  controls.user->SetValue(ToWx(server.User()));
  controls.password->SetValue(ToWx(server.Password()));
  SendButton(controls.test);
  // A successful test shows the item count in green, and the dialog stays open.
  EXPECT_EQ(controls.Status(), "[OK] Connection successful! Found " + std::to_string(listed) + " items.");
  EXPECT_EQ(controls.status->GetForegroundColour(), wxColour(0, 128, 0));
  EXPECT_TRUE(dialog.IsShown());
  Pump();
  SaveScreenshot(&dialog, "ftp_dialog_test_ok");

  // The wrong password is built from the real one plus a prefix. Both can then be searched for
  // afterwards.
  const std::string wrongPassword = "Wrong-" + server.Password();
  controls.password->SetValue(ToWx(wrongPassword));
  SendButton(controls.test);
  EXPECT_TRUE(controls.Status().starts_with("[X] Connection failed: ")) << controls.Status();
  EXPECT_EQ(controls.status->GetForegroundColour(), wxColour(255, 0, 0));
  EXPECT_TRUE(log.HasLine("ERROR", "FTP directory listing failed: "));
  Pump();
  SaveScreenshot(&dialog, "ftp_dialog_test_failed");

  // A failed test still lets the user confirm.
  SendButton(controls.ok);
  // The record keeps the password that failed.
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_EQ(dialog.GetLocation().ftpPassword, wrongPassword);
  // Neither password may appear in the captured log or in any file under the config and local app
  // data folders. An empty result from FilesHolding means no file holds it.
  for (const std::string& password : {server.Password(), wrongPassword}) {
    EXPECT_EQ(log.Count(password), 0u);
    EXPECT_EQ(TestKit::FilesHolding(ConfigHomeFolder(), password), "");
    EXPECT_EQ(TestKit::FilesHolding(LocalAppDataFolder(), password), "");
  }
}

TEST(FtpAuthDialogTest, AnUnknownSftpHostKeyIsShownAsTheReasonInFull) {
  const std::string why = FtpTestServer::Unavailable(FtpKind::Sftp);
  if (!why.empty()) GTEST_SKIP() << why;
  TestKit::ScopedTempDir dir;
  TestKit::MakeFtpTestTree(dir / "tree");
  FtpTestServer server(FtpKind::Sftp, dir / "tree");
  // An empty known-hosts file leaves the server's key unknown, which triggers the host-key prompt.
  TestKit::WriteFile(server.KnownHostsFile(), "");

  FtpAuthDialog dialog(nullptr, SourceLocation{});
  dialog.Show();
  Pump();
  const FtpControls controls(dialog);
  controls.Choose(2);
  controls.host->SetValue(wxS("127.0.0.1"));
  controls.port->SetValue(ToWx(std::to_string(server.Port())));
  controls.remotePath->SetValue(ToWx(server.Source().ftpRemotePath));
  controls.user->SetValue(ToWx(server.User()));
  controls.password->SetValue(ToWx(server.Password()));
  ScriptedDialogs dialogs;
  // Answering No refuses to trust the key. The connection fails, and the status keeps the host-key
  // reason.
  dialogs.ExpectMessage(wxID_NO, "Unknown Host Key");  // not trusted: the reason stays
  SendButton(controls.test);
  EXPECT_TRUE(controls.Status().starts_with("[X] Connection failed: FtpConnection: SFTP host key of 127.0.0.1:"))
      << controls.Status();
  // The server log is expected to hold no "password" text after the refusal.
  EXPECT_EQ(server.ServerLog().find("password"), std::string::npos) << server.ServerLog();
  // Every wrapped line of the reason stays inside the dialog.
  Pump();
  // The status label's bottom must sit at or above the test button's top, so a long wrapped reason
  // does not run over the button.
  EXPECT_LE(controls.status->GetRect().GetBottom(), controls.test->GetRect().GetTop());
  SaveScreenshot(&dialog, "ftp_dialog_sftp_refused");
}

}  // namespace
}  // namespace Tarnwell
