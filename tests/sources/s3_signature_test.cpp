// The S3 source against a loopback endpoint that checks SigV4 signatures (s3rver does not).
#include <gtest/gtest.h>

#include <filesystem>

#include "sources/s3_file_provider.h"
#include "sources/s3_location.h"
#include "sources/s3_test_server.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;

const std::string kFakeServer = TARNWELL_SOURCE_DIR "/tests/support/sigv4_fake_server.py";
const std::string kAccessKeyId = "AKIDTARNWELLFAKE";
const std::string kSecret = "fake/Secret+Key=0123456789";

class S3SignatureTest : public ::testing::Test {
 protected:
  S3SignatureTest()
      : certificates_(TestKit::MakeTestCertificates(dir_.Path(), TestKit::S3EndpointCertificateNames())),
        server_({"python3", kFakeServer, dir_ / "port", certificates_.certFile, certificates_.keyFile, kAccessKeyId,
                 kSecret, "us-east-1", "signed"},
                dir_ / "port"),
        caBundle_("TARNWELL_CA_BUNDLE", certificates_.caFile.c_str()),
        domain_(kS3ServiceDomainSetting, "localhost:" + std::to_string(server_.Port())) {}

  TestKit::ScopedTempDir dir_;
  TestKit::TestCertificates certificates_;
  TestKit::ScopedServerProcess server_;
  TestKit::ScopedEnv caBundle_;
  TestKit::ScopedSetting domain_;
};

TEST_F(S3SignatureTest, SignedRequestsPassTheCheck) {
  const SourceLocation source = MakeS3Location("s3://signed/docs", kAccessKeyId, kSecret);
  S3FileProvider provider;
  std::vector<FileInfo> files = provider.ListFiles(source, ScanOptions{}, nullptr);
  // Three pages of two keys, with continuation tokens holding '+', '/', '=' and '&'.
  std::map<std::string, int64_t> listed;
  for (const FileInfo& file : files) listed[file.relativePath] = file.size;
  const std::map<std::string, std::string> expected = {
      {"readme.txt", "read me\n"},
      {"a b+c&d (1).txt", "spaces, plus, ampersand and brackets\n"},
      {"\xC3\xBCn\xC3\xAF" "code.txt", "\xC3\xBC\n"},
      {"sub/x~y=z.bin", [] {
         std::string bytes;
         for (int round = 0; round < 4; ++round)
           for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
         return bytes;
       }()},
  };
  ASSERT_EQ(listed.size(), expected.size());
  for (const auto& [relative, content] : expected) {
    EXPECT_EQ(listed[relative], static_cast<int64_t>(content.size())) << relative;
    EXPECT_EQ(ReadFile(provider.GetFilePath(source, relative)), content) << relative;
  }
}

TEST_F(S3SignatureTest, AWrongSecretIsRefused) {
  LogCapture log;
  const SourceLocation source = MakeS3Location("s3://signed/docs", kAccessKeyId, "not the secret");
  S3FileProvider provider;
  EXPECT_TRUE(provider.ListFiles(source, ScanOptions{}, nullptr).empty());
  EXPECT_TRUE(log.HasLine("ERROR", "S3Provider: ListObjects failed, HTTP 403 (SignatureDoesNotMatch)"));
  EXPECT_EQ(provider.GetFilePath(source, "readme.txt"), "");
  EXPECT_TRUE(log.HasLine("ERROR", "S3Provider: failed to download docs/readme.txt"));

  const SourceLocation right = MakeS3Location("s3://signed/docs", kAccessKeyId, kSecret);
  EXPECT_EQ(provider.ListFiles(right, ScanOptions{}, nullptr).size(), 4u);
  EXPECT_EQ(log.Count("not the secret"), 0u);
  EXPECT_EQ(log.Count(kSecret), 0u);
}

}  // namespace
}  // namespace Tarnwell
