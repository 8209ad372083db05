// Listed names that are no plain relative path never become rows: S3 keys against a loopback
// endpoint, and any provider's listing through the engine.
#include <gtest/gtest.h>

#include "../engine/fake_source_provider.h"
#include "engine/nway_comparison_engine.h"
#include "sources/s3_file_provider.h"
#include "sources/s3_location.h"
#include "sources/s3_test_server.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;

// Script for the local signing endpoint, started below with its port file, certificate, key,
// credentials, region and the bucket name 'signed'.
const std::string kFakeServer = TARNWELL_SOURCE_DIR "/tests/support/sigv4_fake_server.py";
const std::string kAccessKeyId = "AKIDTARNWELLFAKE";
const std::string kSecret = "fake/Secret+Key=0123456789";

// The keys below "hostile/" that the fake endpoint lists besides "hostile/ok.txt".
const std::vector<std::string> kHostileKeys = {"hostile/../../x", "hostile//abs/y", "hostile/sub/../../../z",
                                               "hostile/a//b",    "hostile/./c",    "hostile/..\\w"};

// Members are built in declaration order, not initializer order. The temp folder comes first, then
// certificates written into it, then the server that writes its port file there. After them come
// the CA bundle variable and the service domain set to localhost and that port. Destruction runs
// in reverse, so the settings are restored before the server stops.
class S3HostileKeysTest : public ::testing::Test {
 protected:
  S3HostileKeysTest()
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

// Only ok.txt may become a row. Each hostile key gets its own warning that quotes the prefix and
// gives the full key, and the log text is printed when one is missing.
TEST_F(S3HostileKeysTest, KeysThatAreNoPlainPathBelowThePrefixAreSkippedByName) {
  const SourceLocation source = MakeS3Location("s3://signed/hostile", kAccessKeyId, kSecret);
  LogCapture log;
  S3FileProvider provider;
  const std::vector<FileInfo> files = provider.ListFiles(source, ScanOptions{}, nullptr);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].relativePath, "ok.txt");
  for (const std::string& key : kHostileKeys)
    EXPECT_TRUE(
        log.HasLine("WARNING", "S3Provider: skipped key that is no plain path below the prefix \"hostile/\": " + key))
        << key << "\n"
        << log.Text();
}

// The same hostile names arrive through the engine from a fake provider. The traversal, absolute,
// doubled-slash, dot-prefixed, backslash and empty paths must all be dropped, each bad path warned
// about by name, and the empty one counted.
TEST(ListedPathGuardTest, NoProviderListsARowOutsideItsSource) {
  TestKit::FakeWorld world;
  world.byLocation["remote"].files = {TestKit::Listed("ok.txt"), TestKit::Listed("../../x"),
                                      TestKit::Listed("/abs/y"), TestKit::Listed("sub/../../../z"),
                                      TestKit::Listed("a//b"),   TestKit::Listed("./c"),
                                      TestKit::Listed("..\\w"),  TestKit::Listed("")};
  world.byLocation["other"].files = {TestKit::Listed("ok.txt")};
  SourceLocation remote("remote");
  remote.type = SNAPSHOT;  // any kind but a local folder, whose walk lists plain names only
  ComparisonOptions options;
  options.enableAlignment = false;
  LogCapture log;
  const std::vector<ComparisonResult> rows =
      NWayComparisonEngine(world.Maker())
          .RunNWayComparison({remote, SourceLocation("other")}, options, nullptr, nullptr);
  // Only the ok.txt row shared by both sources remains; none of the rejected names appears as a
  // row of its own.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].relativePath, "ok.txt");
  for (const char* path : {"../../x", "/abs/y", "sub/../../../z", "a//b", "./c", "..\\w"})
    EXPECT_TRUE(log.HasLine("WARNING", std::string("listed ") + path + ", which is not a plain relative path")) << path;
  EXPECT_TRUE(log.HasLine("WARNING", "listed 1 files with an empty path"));
}

}  // namespace
}  // namespace Tarnwell
