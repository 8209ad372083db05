// The WebDAV source against Apache's mod_dav on 127.0.0.1 over https.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/nway_comparison_engine.h"
#include "sources/apache_dav_server.h"
#include "sources/source_provider_factory.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;

[[maybe_unused]] ::testing::Environment* const privateUserFolders =
    ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

const std::string kUser = "alice";
const std::string kPassword = "p@ss:w0rd &more";

const std::map<std::string, std::string>& ShareFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::mt19937 random(3);
    std::string big(1 << 20, '\0');
    for (char& c : big) c = static_cast<char>(random());
    return std::map<std::string, std::string>{
        {"a b&c.txt", "spaces and an ampersand\n"},
        {"empty.txt", ""},
        {"big.bin", big},
        {"sub/\xC3\xA9t\xC3\xA9 100%.txt", "accents and a percent sign\n"},
        {"sub/#hash?q=1.txt", "hash and question mark\n"},
        {"sub/deeper/z.txt", "deep\n"},
        {"x/y/z/w.txt", "four levels\n"},
    };
  }();
  return files;
}

class WebDavServerTest : public ::testing::Test {
 protected:
  WebDavServerTest() : caBundle_("TARNWELL_CA_BUNDLE", server_.CaFile().c_str()) {
    std::filesystem::create_directories(server_.Tree() + "/empty folder");
  }

  SourceLocation Share(const std::string& password = kPassword) const {
    SourceLocation source;
    source.type = WEBDAV;
    source.location = server_.ShareUrl();
    source.displayName = "share";
    source.userName = kUser;
    source.password = password;
    return source;
  }

  TestKit::ApacheDavServer server_{kUser, kPassword, ShareFiles()};
  TestKit::ScopedEnv caBundle_;
};

TEST_F(WebDavServerTest, WalksTheShareAndDownloadsByteForByte) {
  LogCapture log;
  SourceLocation share = Share();
  share.location.pop_back();  // the share without its trailing '/' works as well
  std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(share);
  ASSERT_EQ(provider->GetName(), "WebDAV");
  EXPECT_TRUE(provider->CanCompareContent());
  std::map<std::string, int64_t> listed;
  for (const FileInfo& file : provider->ListFiles(share, ScanOptions{}, nullptr)) {
    EXPECT_EQ(file.name, std::filesystem::path(file.relativePath).filename().string());
    listed[file.relativePath] = file.size;
  }
  std::map<std::string, int64_t> expected;
  for (const auto& [relative, content] : ShareFiles()) expected[relative] = static_cast<int64_t>(content.size());
  EXPECT_EQ(listed, expected);

  for (const auto& [relative, content] : ShareFiles()) {
    std::string path = provider->GetFilePath(share, relative);
    ASSERT_FALSE(path.empty()) << relative;
    EXPECT_TRUE(path.ends_with("/" + relative)) << path;
    EXPECT_EQ(ReadFile(path), content) << relative;
  }
  EXPECT_EQ(provider->GetFilePath(share, "missing.txt"), "");
  EXPECT_TRUE(log.HasLine("WARNING", "WebDAV GET failed: " + server_.ShareUrl() + "missing.txt"));
  EXPECT_EQ(log.Count(kPassword), 0u);
}

TEST_F(WebDavServerTest, AComparisonWithALocalCopyFindsEveryFileIdentical) {
  TestKit::ScopedTempDir local;
  for (const auto& [relative, content] : ShareFiles()) TestKit::WriteFile(local / relative, content);
  ComparisonOptions options;
  options.deepComparison = true;
  NWayComparisonEngine engine;
  std::vector<ComparisonResult> rows =
      engine.RunNWayComparison({Share(), SourceLocation(local.Path())}, options, nullptr, nullptr);
  ASSERT_EQ(rows.size(), ShareFiles().size());
  for (const ComparisonResult& row : rows) {
    EXPECT_EQ(row.status, "Identical") << row.relativePath;
    EXPECT_FALSE(row.contentDifferent) << row.relativePath;
    ASSERT_EQ(row.instances.size(), 2u);
    EXPECT_FALSE(row.instances[0].hash.empty()) << row.relativePath;
    EXPECT_EQ(row.instances[0].hash, row.instances[1].hash) << row.relativePath;
  }
}

TEST_F(WebDavServerTest, AWrongPasswordIsRefused) {
  LogCapture log;
  SourceLocation share = Share("wrong password");
  std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(share);
  EXPECT_TRUE(provider->ListFiles(share, ScanOptions{}, nullptr).empty());
  EXPECT_TRUE(log.HasLine("WARNING", "WebDAV PROPFIND failed: HTTP 401"));
  EXPECT_EQ(provider->GetFilePath(share, "empty.txt"), "");
  EXPECT_EQ(log.Count("wrong password"), 0u);
}

}  // namespace
}  // namespace Tarnwell
