// A run against an FTP or SFTP server on 127.0.0.1 logs in once for the listing and every
// download (the servers' own logs count the logins), a run with much to download opens up to
// "Remote/MaxConnections" connections, and a connection the server drops in the middle of
// the run is opened again without changing a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "engine/nway_comparison_engine.h"
#include "platform/remote_limits.h"
#include "sources/ftp_file_provider.h"
#include "sources/ftp_test_servers.h"
#include "sources/source_provider_factory.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"

namespace Tarnwell {
namespace {

using namespace TestKit;

size_t CountLines(const std::string& text, const std::string& marker) {
  size_t count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find(marker) != std::string::npos) ++count;
  return count;
}

// The served tree, a local copy of it with two files changed, and a server of one kind.
class RemoteRun : public ::testing::TestWithParam<FtpKind> {
 protected:
  void SetUp() override {
    const std::string why = FtpTestServer::Unavailable(GetParam());
    if (!why.empty()) GTEST_SKIP() << why;
    files_ = MakeFtpTestTree(tree_);
    std::filesystem::copy(tree_, local_, std::filesystem::copy_options::recursive);
    WriteFile(local_ + "/alpha/one/file1.txt", "alpha one line X\n");  // same size, other bytes
    WriteFile(local_ + "/docs/readme.txt", "docs, longer\n");
  }

  void StartServer() { server_ = std::make_unique<FtpTestServer>(GetParam(), tree_); }

  // The rows of server against the local copy, providers caching below the test's folder.
  std::vector<ComparisonResult> Compare() {
    NWayComparisonEngine engine([this](const SourceLocation& source) -> std::unique_ptr<ISourceProvider> {
      if (source.type == FTP_SERVER || source.type == SFTP_SERVER)
        return std::make_unique<FtpFileProvider>(dir_ / "cache");
      return SourceProviderFactory::Create(source);
    });
    ComparisonOptions options;
    options.deepComparison = true;
    options.enableAlignment = false;
    return engine.RunNWayComparison({server_->Source(), SourceLocation(local_)}, options, nullptr, nullptr);
  }

  size_t Logins() const {
    if (GetParam() == FtpKind::Sftp) return CountLines(server_->ServerLog(), "Accepted password for");
    return CountLines(ReadFile(loginLog_), "login");
  }

  // Eight files of 13 MiB, one of them changed in its last byte: more bytes than two
  // connections' share of what a login is worth, so that further connections open.
  void AddLargeFiles() {
    for (int k = 0; k < 8; ++k) {
      const std::string path = "large/part" + std::to_string(k) + ".bin";
      std::string content(size_t{13} << 20, static_cast<char>('a' + k));
      WriteFile(tree_ + "/" + path, content);
      if (k == 5) content.back() = '!';
      WriteFile(local_ + "/" + path, content);
      files_.push_back(path);
    }
    changed_.push_back("large/part5.bin");
  }

  // Every file in both, the changed ones content-different, each checked.
  void ExpectRightRows(const std::vector<ComparisonResult>& rows) {
    ASSERT_EQ(rows.size(), files_.size());
    std::map<std::string, bool> different;
    for (const ComparisonResult& row : rows) {
      EXPECT_TRUE(row.instances[0].exists && row.instances[1].exists) << row.relativePath;
      EXPECT_NE(row.status, "Content check failed") << row.relativePath;
      if (row.instances[0].size > 0 || row.instances[1].size > 0)
        EXPECT_EQ(row.instances[0].hash.size(), 64u) << row.relativePath << " was not read";
      different[row.relativePath] = row.contentDifferent;
    }
    for (const auto& [path, differs] : different)
      EXPECT_EQ(differs, std::find(changed_.begin(), changed_.end(), path) != changed_.end()) << path;
  }

  ScopedTempDir dir_;
  const std::string tree_ = dir_ / "tree";
  const std::string local_ = dir_ / "local";
  const std::string loginLog_ = dir_ / "logins.txt";
  ScopedEnv loginLogEnv_{"FTP_TEST_LOGIN_LOG", loginLog_.c_str()};
  std::vector<std::string> files_;
  std::vector<std::string> changed_ = {"alpha/one/file1.txt", "docs/readme.txt"};
  std::unique_ptr<FtpTestServer> server_;
};

TEST_P(RemoteRun, LogsInOnceForTheListingAndEveryDownload) {
  StartServer();
  const std::vector<ComparisonResult> rows = Compare();
  ExpectRightRows(rows);
  EXPECT_EQ(Logins(), 1u);
}

TEST_P(RemoteRun, AConnectionDroppedMidRunIsOpenedAgain) {
  if (GetParam() == FtpKind::Sftp) GTEST_SKIP() << "sshd cannot be told to drop one session mid-run";
  ScopedEnv drop("FTP_TEST_DROP_AT_RETR", "10");
  StartServer();
  const std::vector<ComparisonResult> rows = Compare();
  ExpectRightRows(rows);
  EXPECT_EQ(Logins(), 2u);
}

TEST_P(RemoteRun, ALargeRunDownloadsOverUpToMaxConnections) {
  AddLargeFiles();
  StartServer();
  struct Case {
    const char* maxConnections;  // nullptr: the default
    size_t fewestLogins;
    size_t mostLogins;
  };
  const size_t byDefault = static_cast<size_t>(RemoteLimits::kDefaultMaxConnections);
  for (const Case& limit : {Case{"1", 1, 1}, Case{"2", 2, 2}, Case{nullptr, 2, byDefault}}) {
    SCOPED_TRACE(limit.maxConnections ? limit.maxConnections : "default");
    std::unique_ptr<ScopedSetting> setting;
    if (limit.maxConnections) setting = std::make_unique<ScopedSetting>("Remote/MaxConnections", limit.maxConnections);
    const size_t before = Logins();
    std::filesystem::remove_all(dir_ / "cache");
    ExpectRightRows(Compare());
    EXPECT_GE(Logins() - before, limit.fewestLogins);
    EXPECT_LE(Logins() - before, limit.mostLogins);
  }
}

TEST_P(RemoteRun, AConnectionDroppedInALargeRunIsOpenedAgain) {
  if (GetParam() == FtpKind::Sftp) GTEST_SKIP() << "sshd cannot be told to drop one session mid-run";
  ScopedEnv drop("FTP_TEST_DROP_AT_RETR", "40");  // among the large files
  AddLargeFiles();
  StartServer();
  LogCapture log;
  ExpectRightRows(Compare());
  EXPECT_TRUE(log.HasLine("WARNING", "the connection to 127.0.0.1 failed; connecting again"));
  EXPECT_LE(Logins(), static_cast<size_t>(RemoteLimits::kDefaultMaxConnections) + 1);
}

TEST_P(RemoteRun, AServerThatTakesFewerConnectionsGetsTheFilesOverThoseItTakes) {
  if (GetParam() == FtpKind::Sftp) GTEST_SKIP() << "sshd is not told to turn a second session away here";
  ScopedEnv limit("FTP_TEST_MAX_CONNECTIONS", "2");
  AddLargeFiles();
  StartServer();
  LogCapture log;
  ExpectRightRows(Compare());
  EXPECT_TRUE(log.HasLine("ERROR", "libcurl operation failed")) << "no connection was turned away";
  EXPECT_LE(Logins(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Servers, RemoteRun, ::testing::Values(FtpKind::Ftp, FtpKind::Ftps, FtpKind::Sftp),
                         [](const ::testing::TestParamInfo<FtpKind>& info) { return KindName(info.param); });

}  // namespace
}  // namespace Tarnwell
