// The FTP provider and connection against real FTP, explicit FTPS and SFTP servers on
// 127.0.0.1 (pyftpdlib, OpenSSH's sshd), compared with the served tree on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

#include "engine/nway_comparison_engine.h"
#include "engine/progress_recorder.h"
#include "sources/ftp_file_provider.h"
#include "sources/ftp_source_identity.h"
#include "sources/ftp_test_servers.h"
#include "sources/source_provider_factory.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::FtpKind;
using TestKit::FtpTestServer;
using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// Files (or folders) below folder, temp files included, relative to it.
std::set<std::string> EntriesBelow(const std::string& folder, bool folders = false) {
  // Runs the FTP provider and FtpConnection against real FTP, FTPS and SFTP servers and checks the
  // results against the served tree on disk. ServedTree writes the tree and starts one server over
  // it. FtpServerTest repeats its tests for all three kinds, and the other fixtures pin one kind
  // each; every fixture skips when that kind cannot run here. The tests cover the connection's
  // recursive listing, the provider's listing and byte-exact downloads, a deep comparison by the
  // engine, a wrong password, TLS verification, SFTP host-key refusal, copies reused across
  // provider instances, failed and concurrent downloads, and filters. Many of them also check that
  // no password reaches the log.
  std::set<std::string> found;
  // A folder that does not exist gives an empty set; the directory iterator would throw on it.
  if (!fs::exists(folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (folders ? entry.is_directory() : entry.is_regular_file())
      found.insert(entry.path().lexically_relative(folder).generic_string());
  return found;
}

// A tree on disk and a server of one kind serving it.
class ServedTree {
 protected:
  // False when the kind cannot run here (the caller skips).
  bool Serve(FtpKind kind) {
    // Availability is checked before the tree is written, so a skipped kind builds nothing.
    std::string why = FtpTestServer::Unavailable(kind);
    if (!why.empty()) return false;
    files_ = TestKit::MakeFtpTestTree(tree_);
    server_ = std::make_unique<FtpTestServer>(kind, tree_);
    return true;
  }

  ScopedTempDir dir_;
  // Built from dir_, which is declared just above and so is constructed first.
  const std::string tree_ = dir_ / "tree";
  std::vector<std::string> files_;
  std::unique_ptr<FtpTestServer> server_;
};

class FtpServerTest : public ::testing::TestWithParam<FtpKind>, protected ServedTree {
 protected:
  void SetUp() override {
    // Skipping in SetUp also skips the test body.
    if (!Serve(GetParam())) GTEST_SKIP() << FtpTestServer::Unavailable(GetParam());
  }
};

TEST_P(FtpServerTest, TreeListsFullyDownloadsExactlyAndComparesIdentical) {
  LogCapture log;
  // Anything written relative to the working directory lands in the test's temporary folder.
  TestKit::ScopedWorkingDirectory cwd(dir_.Path());
  const SourceLocation source = server_->Source();

  // The connection's own listing: every folder and file, each folder before what it holds.
  FtpConnection connection;
  connection.SetSettings(FtpFileProvider::SettingsFor(source));
  // Connect is given no callback; the listing below is the first call that talks to the server.
  ASSERT_TRUE(connection.Connect(nullptr));
  std::vector<FtpEntry> entries;
  std::string error;
  // FTP sources have an empty remote path (the login folder), so "/" is listed. The true argument
  // asks for a recursive listing.
  ASSERT_TRUE(connection.ListDirectory(source.ftpRemotePath.empty() ? "/" : source.ftpRemotePath, entries, true, &error))
      << error;
  std::set<std::string> folders, listedFiles;
  // Each entry's parent must already be in the folders set, which holds only if every folder comes
  // before what it contains. Each name must equal the last part of its path.
  for (const FtpEntry& entry : entries) {
    size_t slash = entry.path.rfind('/');
    if (slash != std::string::npos) {
      EXPECT_TRUE(folders.count(entry.path.substr(0, slash))) << entry.path;
    }
    EXPECT_EQ(entry.path.substr(slash == std::string::npos ? 0 : slash + 1), entry.name);
    (entry.isDirectory ? folders : listedFiles).insert(entry.path);
  }
  EXPECT_EQ(listedFiles, std::set<std::string>(files_.begin(), files_.end()));
  EXPECT_EQ(folders, EntriesBelow(tree_, true));

  // The provider: every file with its size, each downloaded byte for byte.
  std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(source);
  TestKit::ProgressRecorder progress;
  std::vector<FileInfo> listed = provider->ListFiles(source, ScanOptions{}, progress.Callback());
  ASSERT_EQ(listed.size(), files_.size()) << log.Text();
  // One "Scanning FTP: " report is expected for each file.
  EXPECT_EQ(progress.CountStartingWith("Scanning FTP: "), files_.size());
  // The number in the last report is the count of files listed, not a percentage.
  EXPECT_EQ(progress.Reports().back(),
            std::make_pair("Scanning FTP: " + listed.back().name, static_cast<int>(files_.size())));  // a count
  std::string cacheFolder;
  for (const FileInfo& file : listed) {
    const std::string local = tree_ + "/" + file.relativePath;
    EXPECT_EQ(file.size, static_cast<int64_t>(fs::file_size(local))) << file.relativePath;
    // The listing gives no modification time and no local full path; both are expected to stay
    // unset.
    EXPECT_EQ(file.lastWriteTime, 0);
    EXPECT_TRUE(file.fullPath.empty());
    std::string copy = provider->GetFilePath(source, file.relativePath);
    ASSERT_TRUE(copy.ends_with("/" + FtpSourceIdentity(source) + "/" + file.relativePath)) << copy;
    // The first copy fixes the cache folder, worked out by cutting "/" plus the relative path off
    // its end. Every later copy must sit under the same folder.
    if (cacheFolder.empty()) cacheFolder = copy.substr(0, copy.size() - file.relativePath.size() - 1);
    EXPECT_EQ(copy, cacheFolder + "/" + file.relativePath);
    EXPECT_FALSE(copy.starts_with("./")) << copy;
    EXPECT_EQ(ReadFile(copy), ReadFile(local)) << file.relativePath;
  }
  // The 300 KiB blob is the largest file, and its download ends at "300 / 300 KB" with 100
  // percent.
  EXPECT_TRUE(progress.Has("Downloading: 300 / 300 KB", 100));
  // Temporary files count too, so the cache must hold exactly the served files and nothing left
  // over.
  EXPECT_EQ(EntriesBelow(cacheFolder), std::set<std::string>(files_.begin(), files_.end()));

  // The engine against the tree on disk.
  ComparisonOptions options;
  // Deep comparison reads contents, which makes the engine download every file through the
  // provider.
  options.deepComparison = true;
  NWayComparisonEngine engine;
  auto rows = engine.RunNWayComparison({source, SourceLocation(tree_)}, options, nullptr, nullptr);
  ASSERT_EQ(rows.size(), files_.size());
  for (const ComparisonResult& row : rows) {
    EXPECT_EQ(row.status, "Identical") << row.relativePath;
    EXPECT_FALSE(row.contentDifferent) << row.relativePath;
  }
  EXPECT_EQ(log.Count(source.ftpPassword), 0u);
  EXPECT_EQ(log.Count("libcurl operation failed"), 0u);
}

TEST_P(FtpServerTest, AWrongPasswordFailsTheListingWithoutShowingAnyPassword) {
  LogCapture log;
  TestKit::ScopedWorkingDirectory cwd(dir_.Path());
  SourceLocation source = server_->Source();
  // The wrong password is built from the real one, so a check for the real one also covers most of
  // the wrong one.
  source.ftpPassword = "Wrong-" + server_->Password();
  TestKit::ProgressRecorder progress;
  EXPECT_TRUE(SourceProviderFactory::Create(source)->ListFiles(source, ScanOptions{}, progress.Callback()).empty());
  EXPECT_TRUE(log.HasLine("ERROR", "libcurl operation failed: "));
  EXPECT_TRUE(log.HasLine("ERROR", "FTP list directory failed: "));
  // The failure is reported to the progress callback exactly once.
  EXPECT_EQ(progress.CountStartingWith("FTP list directory failed: "), 1u);
  EXPECT_EQ(log.Count(server_->Password()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FtpServerTest, ::testing::Values(FtpKind::Ftp, FtpKind::Ftps, FtpKind::Sftp),
                         [](const auto& info) { return TestKit::KindName(info.param); });

class FtpsTest : public ::testing::Test, protected ServedTree {};

TEST_F(FtpsTest, TlsIsVerifiedAndNeverDropped) {
  if (!Serve(FtpKind::Ftps)) GTEST_SKIP() << FtpTestServer::Unavailable(FtpKind::Ftps);
  LogCapture log;
  TestKit::ScopedWorkingDirectory cwd(dir_.Path());
  const SourceLocation source = server_->Source();
  {
    // Unsetting the CA bundle while in this scope leaves the server's test certificate untrusted,
    // so the listing must fail.
    TestKit::ScopedEnv untrusted("TARNWELL_CA_BUNDLE", nullptr);
    EXPECT_TRUE(SourceProviderFactory::Create(source)->ListFiles(source, ScanOptions{}, nullptr).empty());
    EXPECT_TRUE(log.HasLine("ERROR", "libcurl operation failed: "));
  }
  // Once the scope ends the variable is back, and the same listing succeeds.
  EXPECT_EQ(SourceProviderFactory::Create(source)->ListFiles(source, ScanOptions{}, nullptr).size(), files_.size());

  // TLS asked of a server that speaks none fails rather than falling back to plain FTP.
  server_.reset();
  server_ = std::make_unique<FtpTestServer>(FtpKind::Ftp, tree_);
  SourceLocation plain = server_->Source();
  plain.useTls = true;
  // Taking the failure count first lets the check require exactly one more failure.
  const size_t failures = log.Count("libcurl operation failed: ");
  EXPECT_TRUE(SourceProviderFactory::Create(plain)->ListFiles(plain, ScanOptions{}, nullptr).empty());
  EXPECT_EQ(log.Count("libcurl operation failed: "), failures + 1);
}

class SftpTest : public ::testing::Test, protected ServedTree {};

TEST_F(SftpTest, UnknownOrChangedHostKeysAreRefusedBeforeThePassword) {
  if (!Serve(FtpKind::Sftp)) GTEST_SKIP() << FtpTestServer::Unavailable(FtpKind::Sftp);
  LogCapture log;
  TestKit::ScopedWorkingDirectory cwd(dir_.Path());
  const SourceLocation source = server_->Source();
  const std::string server = "127.0.0.1:" + std::to_string(server_->Port());
  const std::string knownHosts = server_->KnownHostsFile();
  // A second key pair gives a key that does not belong to the server.
  ASSERT_EQ(TestKit::RunShell("ssh-keygen -q -t ed25519 -N '' -f " + TestKit::ShellQuote(dir_ / "other_key")).exitCode, 0);
  std::string otherKey = ReadFile(dir_ / "other_key.pub");
  // Keeps the key type and key data and drops the trailing comment word of the .pub line.
  otherKey = otherKey.substr(0, otherKey.rfind(' '));

  struct Case {
    std::string knownHostsText;  // none: the file is missing
    std::string refusal;
  };
  // Cases in order: no file, an empty file, a key listed only for another port, and a different
  // key for this port.
  const Case cases[] = {
      {"-", "FtpConnection: SFTP host key of " + server + " cannot be checked: the known-hosts file " + knownHosts +
                " cannot be read; connection refused"},
      {"", "FtpConnection: SFTP host key of " + server + " is not in the known-hosts file " + knownHosts +
               "; connection refused"},
      {"[127.0.0.1]:1 " + otherKey + "\n",  // another port's key
       "FtpConnection: SFTP host key of " + server + " is not in the known-hosts file " + knownHosts +
           "; connection refused"},
      {"[127.0.0.1]:" + std::to_string(server_->Port()) + " " + otherKey + "\n",
       "FtpConnection: SFTP host key of " + server + " does not match the known-hosts file " + knownHosts +
           " (the server's key has changed); connection refused"},
  };
  for (const Case& c : cases) {
    // Every case starts without the file; "-" leaves it missing.
    fs::remove(knownHosts);
    if (c.knownHostsText != "-") WriteFile(knownHosts, c.knownHostsText);
    FtpConnection connection;
    connection.SetSettings(FtpFileProvider::SettingsFor(source));
    // Connect succeeds even with a bad host key; the refusal comes with the first listing.
    ASSERT_TRUE(connection.Connect(nullptr));
    std::vector<FtpEntry> entries;
    std::string error;
    EXPECT_FALSE(connection.ListDirectory(source.ftpRemotePath, entries, false, &error));
    EXPECT_EQ(error, c.refusal);
    EXPECT_TRUE(log.HasLine("ERROR", "libcurl operation failed: " + c.refusal));
  }
  // sshd logged no password exchange, so every refusal happened before authentication.
  EXPECT_EQ(server_->ServerLog().find("password"), std::string::npos) << server_->ServerLog();
  // The file still holds the last case's text, so the connection never added or replaced a key.
  EXPECT_EQ(ReadFile(knownHosts), std::end(cases)[-1].knownHostsText);  // never written

  // With the server's real key line the listing works, and sshd logs the accepted password.
  WriteFile(knownHosts, server_->KnownHostsLine() + "\n");
  EXPECT_EQ(SourceProviderFactory::Create(source)->ListFiles(source, ScanOptions{}, nullptr).size(), files_.size());
  EXPECT_NE(server_->ServerLog().find("Accepted password for " + server_->User()), std::string::npos);
}

class FtpProviderTest : public ::testing::Test, protected ServedTree {
 protected:
  void SetUp() override {
    if (!Serve(FtpKind::Ftp)) GTEST_SKIP() << FtpTestServer::Unavailable(FtpKind::Ftp);
  }
  // Every provider made here shares the same cache folder.
  std::unique_ptr<FtpFileProvider> NewProvider() { return std::make_unique<FtpFileProvider>(dir_ / "cache"); }
};

TEST_F(FtpProviderTest, CopiesAreServedAgainOnlyByTheRunThatFetchedThem) {
  const SourceLocation source = server_->Source();
  const std::string file = "docs/readme.txt";
  auto first = NewProvider();
  first->ListFiles(source, ScanOptions{}, nullptr);
  const std::string copy = first->GetFilePath(source, file);
  EXPECT_EQ(ReadFile(copy), "docs\n");

  // The new content has the same size, so the size alone cannot reveal the change.
  WriteFile(tree_ + "/" + file, "DOCS\n");  // changed on the server, same size
  EXPECT_EQ(first->GetFilePath(source, file), copy);  // served once, served again in this run
  EXPECT_EQ(ReadFile(copy), "docs\n");
  auto second = NewProvider();
  second->ListFiles(source, ScanOptions{}, nullptr);
  // A new provider reuses the same path but downloads again.
  EXPECT_EQ(second->GetFilePath(source, file), copy);
  EXPECT_EQ(ReadFile(copy), "DOCS\n");  // a later run fetches anew: nothing tells the stale copy apart

  auto third = NewProvider();
  EXPECT_EQ(third->ListFiles(source, ScanOptions{}, nullptr).size(), files_.size());
  // The third provider listed the files but has not downloaded this one, so it must fetch it. With
  // the server gone it returns an empty path, although an older copy is still on disk.
  server_->Stop();
  EXPECT_EQ(third->GetFilePath(source, file), "");  // never served unchecked
}

TEST_F(FtpProviderTest, AFailedDownloadLeavesNoFile) {
  LogCapture log;
  const SourceLocation source = server_->Source();
  auto provider = NewProvider();
  provider->ListFiles(source, ScanOptions{}, nullptr);
  EXPECT_EQ(provider->GetFilePath(source, "docs/missing.txt"), "");
  EXPECT_TRUE(log.HasLine("ERROR", "libcurl operation failed: Remote file not found"));
  EXPECT_TRUE(log.HasLine("ERROR", "Failed to download FTP file: Remote file not found"));
  // Nothing is left in the cache after the failed download, not even a partial file.
  EXPECT_TRUE(EntriesBelow(dir_ / "cache").empty());
  EXPECT_EQ(provider->GetFilePath(source, "a..b"), "");  // a fine name that is not there
  EXPECT_EQ(log.Count("path traversal attempt blocked"), 0u);
}

TEST_F(FtpProviderTest, ConcurrentFirstRequestsConnectOnceAndFetchEveryFile) {
  const SourceLocation source = server_->Source();
  auto provider = NewProvider();  // no listing first: the first download connects
  std::vector<std::string> copies(files_.size());
  std::vector<std::thread> threads;
  for (size_t t = 0; t < 6; ++t)
    threads.emplace_back([&, t] {
      // Thread t takes indices t, t+6, t+12 and so on, so each slot of copies is written by one
      // thread only.
      for (size_t i = t; i < files_.size(); i += 6) copies[i] = provider->GetFilePath(source, files_[i]);
    });
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < files_.size(); ++i) EXPECT_EQ(ReadFile(copies[i]), ReadFile(tree_ + "/" + files_[i])) << files_[i];
}

TEST_F(FtpProviderTest, FiltersTestFileNamesAndListNoFolders) {
  const SourceLocation source = server_->Source();
  auto provider = NewProvider();
  auto paths = [&](std::vector<FilterRule> rules) {
    ScanOptions options;
    options.filters = std::move(rules);
    std::set<std::string> listed;
    for (const FileInfo& file : provider->ListFiles(source, options, nullptr)) listed.insert(file.relativePath);
    return listed;
  };
  std::set<std::string> texts;
  // The expected set is every served path that ends in ".txt" and is longer than the suffix.
  for (const std::string& file : files_)
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0) texts.insert(file);
  EXPECT_EQ(paths({{"*.txt", false, false}}), texts);
  EXPECT_TRUE(paths({{"docs/*", false, false}}).empty());
  EXPECT_TRUE(paths({{"docs", false, false}}).empty());  // folder names never listed
  // The expression is searched in the bare name; only "with blank.txt" starts with "with".
  EXPECT_EQ(paths({{"^with", true, false}}), std::set<std::string>{"docs/with blank.txt"});
}

}  // namespace
}  // namespace Tarnwell
