// The OneDrive source against a loopback fake of the Microsoft Graph drive API
// (tests/sources/onedrive_fake_server.py).
#include "sources/onedrive_provider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "remote_source_test_support.h"
#include "engine/progress_recorder.h"
#include "sources/cloud_endpoints.h"
#include "sources/source_provider_factory.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::CloudFakeService;
using TestKit::LogCapture;
using TestKit::PatternBytes;
using TestKit::ProgressRecorder;
using TestKit::SizesByPath;

// The token the fake accepts; every `Folder` source and most providers here carry it, while the
// failure test builds providers with a wrong or empty token instead.
const std::string kToken = "graph-token";

// The files below /Docs, as listed.
const std::map<std::string, std::string>& DocsFiles() {
  // Built once on the first call and shared by all tests. The names mix blanks, '#', braces,
  // quotes, a backslash, non-ASCII bytes, an empty file and a file called "folder", so both path
  // encoding and listing are exercised.
  static const std::map<std::string, std::string> files = {
      {"a b/x#y.txt", "blank and hash\n"},
      {"folder", "a file named folder\n"},
      {"we{ird} \"q\" \\b.txt", "braces, quotes, backslash\n"},
      {"sub/deep/z.bin", PatternBytes(5000)},
      {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80.txt", "umlaut, euro, emoji\n"},
      {"empty.txt", ""},
  };
  return files;
}

// The whole drive the fake serves: the `DocsFiles` entries moved under "Docs/", two trap folders
// of three files each, and top.txt.
std::map<std::string, std::string> DriveFiles() {
  std::map<std::string, std::string> files;
  for (const auto& [path, content] : DocsFiles()) files["Docs/" + path] = content;
  // Each trap file's content is its own name, so "1.txt" and "2.txt" each hold 5 bytes, the size
  // the listing test expects.
  for (const std::string trap : {"trap-version", "trap-userinfo"})
    for (const std::string name : {"1.txt", "2.txt", "3.txt"}) files[trap + "/" + name] = name;
  files["top.txt"] = "top\n";
  return files;
}

// A ONEDRIVE source for a drive path that carries `kToken`, the form every provider call in this
// file takes.
SourceLocation Folder(const std::string& path) {
  SourceLocation source;
  source.type = ONEDRIVE;
  source.location = path;
  source.accessToken = kToken;
  return source;
}

// One fake serves the whole suite, so its mode and its request log carry over between tests; that
// is why tests note the log's length before acting and why the listing test resets the mode.
class OneDriveProviderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A page size of 2 spreads each folder over several pages, so next links must be followed; the
    // fake points the "OneDrive/GraphEndpoint" setting at its own origin for as long as it lives.
    fake_ = new CloudFakeService("onedrive_fake_server.py", DriveFiles(), kToken, 2, {"OneDrive/GraphEndpoint"});
  }
  static void TearDownTestSuite() { delete fake_; }

  // The targets of the API requests the fake saw, leaving out the first `skip` requests.
  static std::vector<std::string> Targets(size_t skip = 0) {
    // `Log` returns every request since the fake started, so callers pass the length they noted
    // earlier as `skip` to see only their own requests.
    std::vector<JsonValue> log = fake_->Log();
    std::vector<std::string> targets;
    for (size_t i = skip; i < log.size(); ++i) targets.push_back(log[i].Get("target").AsString());
    return targets;
  }

  static CloudFakeService* fake_;
};

CloudFakeService* OneDriveProviderTest::fake_ = nullptr;

TEST_F(OneDriveProviderTest, ListsDepthFirstFollowingOnlyGraphNextLinks) {
  std::map<std::string, int64_t> expected;
  for (const auto& [path, size] : SizesByPath(DocsFiles())) expected["Docs/" + path] = size;
  expected["top.txt"] = 4;
  // The trap folders' second pages lie outside the Graph base URL: only their first page counts.
  for (const std::string trap : {"trap-version", "trap-userinfo"}) expected[trap + "/1.txt"] = expected[trap + "/2.txt"] = 5;
  for (const std::string mode : {"ascii=0", "ascii=1"}) {
    fake_->SetMode(mode);
    // Requests before this point belong to earlier iterations or tests.
    const size_t start = fake_->Log().size();
    LogCapture log;
    ProgressRecorder progress;
    OneDriveProvider provider(kToken);
    EXPECT_EQ(SizesByPath(provider.ListFiles(Folder("/"), progress.Callback())), expected) << mode;
    // Exactly two reports: no page or folder adds a progress step in between.
    EXPECT_EQ(progress.Reports(),
              (std::vector<std::pair<std::string, int>>{{"Connecting to OneDrive...", 0}, {"Done", 100}}));
    // One warning for each of the two trap folders.
    EXPECT_EQ(log.Count("OneDriveProvider: nextLink outside " + GraphApiBaseUrl() + " not followed: "), 2u);
    auto targets = Targets(start);
    EXPECT_EQ(targets.front(), "/v1.0/me/drive/root");
    // `rfind(prefix, 0) == 0` is a starts-with test: no request may leave the drive API, and that
    // includes the trap links.
    for (const std::string& target : targets) EXPECT_EQ(target.rfind("/v1.0/me/drive/", 0), 0u) << target;
    // This scans the whole log, not just from `start`, so every earlier "/v..." request in the
    // suite must also have carried the bearer token.
    for (const JsonValue& request : fake_->Log())
      if (request.Get("target").AsString().rfind("/v", 0) == 0)
        EXPECT_EQ(request.Get("authorization").AsString(), "Bearer " + kToken);
  }
  // Later tests share the fake, so the first mode is put back.
  fake_->SetMode("ascii=0");
}

TEST_F(OneDriveProviderTest, ResolvesFolderPathsWithEncodedBytes) {
  OneDriveProvider provider(kToken);
  const size_t start = fake_->Log().size();
  EXPECT_EQ(SizesByPath(provider.ListFiles(Folder("/Docs/a b"), nullptr)),
            (std::map<std::string, int64_t>{{"x#y.txt", 15}}));
  // The blank is sent as %20 in the path-addressed item request.
  EXPECT_EQ(Targets(start).front(), "/v1.0/me/drive/root:/Docs/a%20b");
  // "/docs/SUB" differs in case from the stored "Docs/sub" yet still resolves, and the result is
  // listed relative to that folder.
  EXPECT_EQ(SizesByPath(provider.ListFiles(Folder("/docs/SUB"), nullptr)),
            (std::map<std::string, int64_t>{{"deep/z.bin", 5000}}));
}

TEST_F(OneDriveProviderTest, DownloadsByteForByteOnSeveralThreads) {
  OneDriveProvider provider(kToken);
  EXPECT_EQ(SizesByPath(provider.ListFiles(Folder("/Docs"), nullptr)), SizesByPath(DocsFiles()));
  const size_t start = fake_->Log().size();
  // Each path is fetched on its own thread, and every copy must match the stored bytes exactly.
  TestKit::ExpectParallelFetches([&](const std::string& path) { return provider.GetFilePath(Folder("/Docs"), path); },
                                 DocsFiles());
  auto targets = Targets(start);
  // '#' must be sent as %23, or the rest of the name would be cut off as a fragment; ":/content"
  // addresses the file's bytes.
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/v1.0/me/drive/root:/Docs/a%20b/x%23y.txt:/content"),
            targets.end());
}

TEST_F(OneDriveProviderTest, FailuresAreReportedAndRefusedPathsSendNothing) {
  LogCapture log;
  OneDriveProvider provider(kToken);
  ProgressRecorder progress;
  // An unknown folder gives an empty list, and progress stops after the connecting message with no
  // "Done".
  EXPECT_TRUE(provider.ListFiles(Folder("/Nope"), progress.Callback()).empty());
  EXPECT_TRUE(log.HasLine("WARNING", "OneDriveProvider: could not resolve path: /Nope"));
  EXPECT_EQ(progress.Messages(), std::vector<std::string>{"Connecting to OneDrive..."});

  // A token the fake rejects fails at the root lookup and produces the same warning.
  OneDriveProvider wrongToken("wrong");
  EXPECT_TRUE(wrongToken.ListFiles(Folder("/"), nullptr).empty());
  EXPECT_TRUE(log.HasLine("WARNING", "OneDriveProvider: could not resolve path: /"));

  // An empty token is refused before any progress report or request.
  OneDriveProvider noToken("");
  ProgressRecorder silent;
  EXPECT_TRUE(noToken.ListFiles(Folder("/"), silent.Callback()).empty());
  EXPECT_TRUE(log.HasLine("WARNING", "OneDriveProvider: no access token"));
  EXPECT_TRUE(silent.Reports().empty());

  // A missing file yields an empty path, and the warning names the full drive path.
  EXPECT_EQ(provider.GetFilePath(Folder("/Docs"), "nope.txt"), "");
  EXPECT_TRUE(log.HasLine("WARNING", "OneDrive download failed: /Docs/nope.txt"));

  // Escaping through "..", backslash separators, an absolute path or an empty name must each
  // return "" without the fake logging any request.
  TestKit::ExpectRefusedWithoutARequest(
      *fake_, [&](const std::string& path) { return provider.GetFilePath(Folder("/Docs"), path); },
      {"../top.txt", "sub/../../top.txt", "a\\..\\..\\top.txt", "/top.txt", ""});
  // The trailing slash on "/Docs/" must not change how the file is found.
  TestKit::ExpectAVanishedFileIsNotServed(
      *fake_, "Docs", [&](const std::string& path) { return provider.GetFilePath(Folder("/Docs/"), path); });
}

TEST_F(OneDriveProviderTest, ComparesWithALocalFolderThroughTheEngine) {
  // "folder" is changed to upper case at the same length, and `false` lists the local copy first.
  TestKit::ExpectOnlyTheChangedFileDiffers(Folder("/Docs"), DocsFiles(), "folder", "A FILE NAMED FOLDER\n", false);
  // The factory chooses the provider from the source type alone.
  EXPECT_EQ(SourceProviderFactory::Create(Folder("/"))->GetName(), "OneDrive");
}

}  // namespace
}  // namespace Tarnwell
