// The S3 source against s3rver on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/progress_recorder.h"
#include "remote_source_test_support.h"
#include "sources/s3_file_provider.h"
#include "sources/s3_location.h"
#include "sources/s3_test_server.h"
#include "sources/source_provider_factory.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ProgressRecorder;
using TestKit::RandomBytes;
using TestKit::ReadFile;
using TestKit::ScopedEnv;
using TestKit::ScopedSetting;

// The files of the "photos/2024" prefix, as relative path -> content.
const std::map<std::string, std::string>& PhotoFiles() {
  static const std::map<std::string, std::string> files = {
      {"a/b.txt", "slash\n"},
      {"a_b.txt", "underscore\n"},
      {"a b&c+d=\xC3\xA9 (1).txt", "needs encoding\n"},
      {"big.bin", RandomBytes(300000, 1)},
      {"empty.txt", ""},
  };
  return files;
}

std::map<std::string, int64_t> NamesAndSizes(const std::vector<FileInfo>& files) {
  std::map<std::string, int64_t> result;
  for (const FileInfo& file : files) {
    EXPECT_EQ(file.name, file.relativePath);
    EXPECT_EQ(file.lastWriteTime, 0);
    EXPECT_TRUE(file.fullPath.empty());
    result[file.relativePath] = file.size;
  }
  return result;
}

class S3ServerTest : public ::testing::Test {
 protected:
  S3ServerTest()
      : caBundle_("TARNWELL_CA_BUNDLE", server_.CaFile().c_str()),
        domain_(kS3ServiceDomainSetting, "localhost:" + std::to_string(server_.Port())) {}

  TestKit::S3rverServer server_{{"media"}};
  ScopedEnv caBundle_;
  ScopedSetting domain_;
  ScopedEnv noKey_{"AWS_ACCESS_KEY_ID", nullptr};
  ScopedEnv noSecret_{"AWS_SECRET_ACCESS_KEY", nullptr};
  ScopedEnv noRegion_{"AWS_DEFAULT_REGION", nullptr};
};

TEST_F(S3ServerTest, ListsEveryPageOfALargePrefix) {
  std::map<std::string, std::string> objects = {{"bulk/", ""}, {"bulky.txt", "outside the prefix"}};
  for (int i = 0; i < 1100; ++i) objects["bulk/f" + std::to_string(10000 + i) + ".txt"] = std::to_string(i);
  server_.Upload("media", objects);

  S3FileProvider provider;
  ProgressRecorder progress;
  std::vector<FileInfo> files =
      provider.ListFiles(MakeS3Location("s3://media/bulk", "S3RVER", "S3RVER"), ScanOptions{}, progress.Callback());
  ASSERT_EQ(files.size(), 1100u);
  for (int i = 0; i < 1100; ++i) {
    EXPECT_EQ(files[i].relativePath, "f" + std::to_string(10000 + i) + ".txt");
    EXPECT_EQ(files[i].size, static_cast<int64_t>(std::to_string(i).size()));
  }
  EXPECT_EQ(progress.Reports(), (std::vector<std::pair<std::string, int>>{{"Listing S3 objects: media", 0},
                                                                          {"S3: 999 objects...", 1},
                                                                          {"S3: 1100 objects...", 2},
                                                                          {"S3: 1100 objects listed", 100}}));
}

TEST_F(S3ServerTest, ListsAPrefixAndDownloadsByteForByte) {
  std::map<std::string, std::string> objects = {
      {"photos/2024/", ""}, {"photos/2024/a/", ""}, {"photos/2024x.txt", "x"}, {"photos/2023/old.txt", "old"}};
  for (const auto& [relative, content] : PhotoFiles()) objects["photos/2024/" + relative] = content;
  server_.Upload("media", objects);

  const SourceLocation source = MakeS3Location("s3://media/photos/2024/", "S3RVER", "S3RVER");
  std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(source);
  ASSERT_EQ(provider->GetName(), "S3");
  EXPECT_EQ(NamesAndSizes(provider->ListFiles(source, ScanOptions{}, nullptr)), TestKit::SizesByPath(PhotoFiles()));

  std::vector<std::string> paths;
  TestKit::ExpectDownloadsByteForByte(*provider, source, PhotoFiles(), &paths);
  ASSERT_EQ(paths.size(), PhotoFiles().size());

  // Every call downloads again.
  server_.Upload("media", {{"photos/2024/a/b.txt", "changed\n"}});
  EXPECT_EQ(ReadFile(provider->GetFilePath(source, "a/b.txt")), "changed\n");

  {
    LogCapture log;
    for (const char* refused : {"../photos/2023/old.txt", "a/../a_b.txt", "/etc/passwd", "a//b.txt", "./a_b.txt"})
      EXPECT_EQ(provider->GetFilePath(source, refused), "") << refused;
    EXPECT_EQ(log.Count("S3Provider: path traversal attempt blocked: "), 5u);
    EXPECT_EQ(provider->GetFilePath(source, "missing.txt"), "");
    EXPECT_TRUE(log.HasLine("ERROR", "S3Provider: failed to download photos/2024/missing.txt"));
  }
  provider.reset();
  for (const std::string& path : paths) EXPECT_FALSE(std::filesystem::exists(path)) << path;
}

TEST_F(S3ServerTest, AComparisonWithALocalCopyFindsEveryFileIdentical) {
  std::map<std::string, std::string> objects = {{"photos/2024/", ""}};
  for (const auto& [relative, content] : PhotoFiles()) objects["photos/2024/" + relative] = content;
  server_.Upload("media", objects);
  TestKit::ExpectIdenticalToALocalCopy(MakeS3Location("s3://media/photos/2024", "S3RVER", "S3RVER"), PhotoFiles());
}

TEST_F(S3ServerTest, RefusedKeysAreReportedAndEnvironmentKeysWork) {
  server_.Upload("media", {{"photos/p.txt", "p"}});
  LogCapture log;
  {
    S3FileProvider provider;
    ProgressRecorder progress;
    SourceLocation wrongKey = MakeS3Location("s3://media/photos", "NOT-A-KEY", "S3RVER");
    EXPECT_TRUE(provider.ListFiles(wrongKey, ScanOptions{}, progress.Callback()).empty());
    const std::string failure = "S3Provider: ListObjects failed, HTTP 403 (InvalidAccessKeyId)";
    EXPECT_TRUE(log.HasLine("ERROR", failure));
    EXPECT_TRUE(progress.Has(failure, 0));
    EXPECT_TRUE(progress.Has("S3: 0 objects listed", 100));
    EXPECT_EQ(provider.GetFilePath(wrongKey, "p.txt"), "");

    ProgressRecorder silent;
    EXPECT_TRUE(provider.ListFiles(MakeS3Location("s3://media", "", ""), ScanOptions{}, silent.Callback()).empty());
    EXPECT_TRUE(log.HasLine("ERROR", "S3Provider: missing bucket or credentials"));
    EXPECT_TRUE(silent.Reports().empty());
  }
  {
    ScopedEnv key("AWS_ACCESS_KEY_ID", "S3RVER");
    ScopedEnv secret("AWS_SECRET_ACCESS_KEY", "S3RVER");
    ScopedEnv region("AWS_DEFAULT_REGION", "eu-west-1");
    SourceLocation source = MakeS3Location("s3://media/photos", "", "");
    EXPECT_EQ(source.s3Region, "eu-west-1");
    S3FileProvider provider;
    std::vector<FileInfo> files = provider.ListFiles(source, ScanOptions{}, nullptr);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadFile(provider.GetFilePath(source, files[0].relativePath)), "p");
  }
  EXPECT_EQ(log.Count("S3RVER"), 0u);
}

}  // namespace
}  // namespace Tarnwell
