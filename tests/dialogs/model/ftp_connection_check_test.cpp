// The connection dialog's test against real FTP, explicit FTPS and SFTP servers on 127.0.0.1,
// its counts checked against what curl lists on the same servers.
#include "dialogs/model/ftp_connection_check.h"

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/ftp_listing_oracle.h"
#include "dialogs/model/ftp_auth_dialog_model.h"
#include "platform/user_folders.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::FtpKind;
using TestKit::FtpTestServer;
using TestKit::LogCapture;

// The record the dialog builds for a test server, typed as a user would.
SourceLocation DialogRecord(FtpKind kind, const FtpTestServer& server, const std::string& password) {
  const SourceLocation source = server.Source();
  FtpAuthFields fields;
  fields.protocol = kind == FtpKind::Sftp ? FtpProtocol::Sftp : kind == FtpKind::Ftps ? FtpProtocol::Ftps : FtpProtocol::Ftp;
  fields.host = source.ftpHost;
  fields.port = std::to_string(server.Port());
  fields.userName = server.User();
  fields.password = password;
  fields.remotePath = source.ftpRemotePath;
  EXPECT_FALSE(ValidateInput(fields));
  return BuildLocation(fields);
}

class FtpConnectionCheckTest : public ::testing::TestWithParam<FtpKind> {
 protected:
  void SetUp() override {
    const std::string why = FtpTestServer::Unavailable(GetParam());
    if (!why.empty()) GTEST_SKIP() << why;
    TestKit::MakeFtpTestTree(tree_);
    server_ = std::make_unique<FtpTestServer>(GetParam(), tree_);
  }

  TestKit::ScopedTempDir dir_;
  const std::string tree_ = dir_ / "tree";
  std::unique_ptr<FtpTestServer> server_;
};

TEST_P(FtpConnectionCheckTest, CountsWhatTheServerListsAndReportsAWrongPassword) {
  LogCapture log;
  const int listed = TestKit::CurlListingCount(GetParam(), *server_);
  ASSERT_GT(listed, 0);

  const FtpConnectionCheck success = CheckFtpConnection(DialogRecord(GetParam(), *server_, server_->Password()));
  EXPECT_TRUE(success.succeeded);
  EXPECT_EQ(success.status, "[OK] Connection successful! Found " + std::to_string(listed) + " items.");
  EXPECT_EQ(success.colour, kTestPassedColour);

  const std::string wrongPassword = "Wrong-" + server_->Password();
  const FtpConnectionCheck refused = CheckFtpConnection(DialogRecord(GetParam(), *server_, wrongPassword));
  EXPECT_FALSE(refused.succeeded);
  EXPECT_TRUE(refused.status.starts_with("[X] Connection failed: ")) << refused.status;
  EXPECT_GT(refused.status.size(), std::string("[X] Connection failed: ").size());
  EXPECT_EQ(refused.colour, kTestFailedColour);
  EXPECT_TRUE(log.HasLine("ERROR", "FTP directory listing failed: ")) << log.Text();

  for (const std::string& password : {server_->Password(), wrongPassword}) {
    EXPECT_EQ(log.Count(password), 0u);
    EXPECT_EQ(TestKit::FilesHolding(ConfigHomeFolder(), password), "");
    EXPECT_EQ(TestKit::FilesHolding(LocalAppDataFolder(), password), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FtpConnectionCheckTest, ::testing::Values(FtpKind::Ftp, FtpKind::Ftps, FtpKind::Sftp),
                         [](const auto& info) { return TestKit::KindName(info.param); });

TEST(FtpConnectionCheckSettingsTest, ASettingsRefusalIsAConnectionFailure) {
  LogCapture log;
  SourceLocation anonymousSftp;
  anonymousSftp.type = SFTP_SERVER;
  anonymousSftp.ftpHost = "127.0.0.1";
  const FtpConnectionCheck check = CheckFtpConnection(anonymousSftp);
  EXPECT_FALSE(check.succeeded);
  EXPECT_EQ(check.status, "[X] Connection failed: SFTP requires a username");
  EXPECT_TRUE(log.HasLine("ERROR", "FTP connection test failed: SFTP requires a username"));
}

TEST(FtpConnectionCheckSftpTest, AnUnknownHostKeyIsRefusedBeforeThePassword) {
  const std::string why = FtpTestServer::Unavailable(FtpKind::Sftp);
  if (!why.empty()) GTEST_SKIP() << why;
  TestKit::ScopedTempDir dir;
  TestKit::MakeFtpTestTree(dir / "tree");
  FtpTestServer server(FtpKind::Sftp, dir / "tree");
  TestKit::WriteFile(server.KnownHostsFile(), "");

  const FtpConnectionCheck check = CheckFtpConnection(DialogRecord(FtpKind::Sftp, server, server.Password()));
  EXPECT_FALSE(check.succeeded);
  EXPECT_EQ(check.status, "[X] Connection failed: FtpConnection: SFTP host key of 127.0.0.1:" +
                              std::to_string(server.Port()) + " is not in the known-hosts file " +
                              server.KnownHostsFile() + "; connection refused");
  EXPECT_EQ(server.ServerLog().find("password"), std::string::npos) << server.ServerLog();
}

}  // namespace
}  // namespace Tarnwell
