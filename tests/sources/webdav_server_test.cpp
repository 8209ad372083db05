// The WebDAV source against Apache's mod_dav on 127.0.0.1 over https.
#include <gtest/gtest.h>

#include <filesystem>

#include "remote_source_test_support.h"
#include "sources/apache_dav_server.h"
#include "sources/source_provider_factory.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::SizesByPath;

const std::string kUser = "alice";
const std::string kPassword = "p@ss:w0rd &more";

const std::map<std::string, std::string>& ShareFiles() {
  static const std::map<std::string, std::string> files = {
      {"a b&c.txt", "spaces and an ampersand\n"},
      {"empty.txt", ""},
      {"big.bin", TestKit::RandomBytes(1 << 20, 3)},
      {"sub/\xC3\xA9t\xC3\xA9 100%.txt", "accents and a percent sign\n"},
      {"sub/#hash?q=1.txt", "hash and question mark\n"},
      {"sub/deeper/z.txt", "deep\n"},
      {"x/y/z/w.txt", "four levels\n"},
  };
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
  EXPECT_EQ(SizesByPath(provider->ListFiles(share, ScanOptions{}, nullptr)), SizesByPath(ShareFiles()));
  TestKit::ExpectDownloadsByteForByte(*provider, share, ShareFiles());
  EXPECT_EQ(provider->GetFilePath(share, "missing.txt"), "");
  EXPECT_TRUE(log.HasLine("WARNING", "WebDAV GET failed: " + server_.ShareUrl() + "missing.txt"));
  EXPECT_EQ(log.Count(kPassword), 0u);
}

TEST_F(WebDavServerTest, AComparisonWithALocalCopyFindsEveryFileIdentical) {
  TestKit::ExpectIdenticalToALocalCopy(Share(), ShareFiles());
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
