// The Dropbox source against a loopback fake of the Dropbox API v2
// (tests/sources/dropbox_fake_server.py).
#include "sources/dropbox_provider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "remote_source_test_support.h"
#include "engine/progress_recorder.h"
#include "sources/source_provider_factory.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::CloudFakeService;
using TestKit::LogCapture;
using TestKit::PatternBytes;
using TestKit::ProgressRecorder;
using TestKit::ReadFile;
using TestKit::SizesByPath;

// The fake accepts only this bearer token; another token gets 401.
const std::string kToken = "test-token";

// The account's files as stored, and as listed below "/Photos" (in the letter case they were given).
const std::map<std::string, std::string>& AccountFiles() {
  // The names exercise JSON escaping (braces, quotes, backslash), multi-byte UTF-8, a character
  // beyond the BMP, an empty file and a file called folder. Docs and Top.txt lie outside /Photos,
  // so scoped listings and refused paths can be told apart.
  static const std::map<std::string, std::string> files = {
      {"Photos/2020/a.jpg", PatternBytes(3000)},
      {"Photos/readme.txt", "read me\n"},
      {"Photos/folder", "a file named folder\n"},
      {"Photos/we{ird} \"q\" \\b.txt", "braces, quotes, backslash\n"},
      {"Photos/\xC3\x84rger/\xC3\xBC.txt", "umlauts\n"},
      {"Photos/emoji-\xF0\x9F\x98\x80.txt", "beyond the BMP\n"},
      {"Photos/empty.txt", ""},
      {"Docs/x.txt", "x\n"},
      {"Top.txt", "top\n"},
  };
  return files;
}

// The same files with the Photos/ prefix removed, since listings are relative to the chosen root.
const std::map<std::string, std::string>& PhotosListed() {
  static const std::map<std::string, std::string> files = {
      {"2020/a.jpg", PatternBytes(3000)},
      {"readme.txt", "read me\n"},
      {"folder", "a file named folder\n"},
      {"we{ird} \"q\" \\b.txt", "braces, quotes, backslash\n"},
      {"\xC3\x84rger/\xC3\xBC.txt", "umlauts\n"},
      {"emoji-\xF0\x9F\x98\x80.txt", "beyond the BMP\n"},
      {"empty.txt", ""},
  };
  return files;
}

// Every source carries the valid token.
SourceLocation Folder(const std::string& path) {
  SourceLocation source;
  source.type = DROPBOX;
  source.location = path;
  source.accessToken = kToken;
  return source;
}

class DropboxProviderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A single fake serves the whole suite, so its call log grows across tests. Readers therefore
    // filter it by a starting index.
    fake_ = new CloudFakeService("dropbox_fake_server.py", AccountFiles(), kToken, 2,
                                 {"Dropbox/ApiEndpoint", "Dropbox/ContentEndpoint"});
  }
  static void TearDownTestSuite() { delete fake_; }

  // The calls to one endpoint, leaving out the first `skip` calls the fake saw.
  static std::vector<JsonValue> Calls(const std::string& path, size_t skip = 0) {
    // Copies the whole log, then keeps only the entries whose path field matches.
    std::vector<JsonValue> log = fake_->Log();
    std::vector<JsonValue> calls;
    for (size_t i = skip; i < log.size(); ++i)
      if (log[i].Get("path").AsString() == path) calls.push_back(std::move(log[i]));
    return calls;
  }

  static CloudFakeService* fake_;
};

CloudFakeService* DropboxProviderTest::fake_ = nullptr;

TEST_F(DropboxProviderTest, ListsRecursivelyAcrossPagesInEveryJsonForm) {
  const std::map<std::string, int64_t> expected = SizesByPath(AccountFiles());
  // Calls logged by earlier tests are skipped from here on.
  const size_t start = fake_->Log().size();
  // The four modes are each combination of the fake's two flags. Each one serves the same listing
  // in a different JSON form.
  for (const std::string mode : {"ascii=0&spaced=0", "ascii=1&spaced=1", "ascii=1&spaced=0", "ascii=0&spaced=1"}) {
    fake_->SetMode(mode);
    DropboxProvider provider(kToken);
    ProgressRecorder progress;
    // There are exactly two progress reports, at 0 and 100, and none per page.
    EXPECT_EQ(SizesByPath(provider.ListFiles(Folder("/"), progress.Callback())), expected) << mode;
    EXPECT_EQ(progress.Reports(),
              (std::vector<std::pair<std::string, int>>{{"Connecting to Dropbox...", 0}, {"Done", 100}}));
  }
  // Restores the default form for the tests that follow.
  fake_->SetMode("ascii=0&spaced=0");

  auto first = Calls("/2/files/list_folder", start);
  // Each of the four modes starts with one list_folder call.
  ASSERT_EQ(first.size(), 4u);
  // The root "/" is sent as an empty path, with a recursive listing and a limit of 2000.
  EXPECT_EQ(first[0].Get("body").AsString(), "{\"path\":\"\",\"recursive\":true,\"limit\":2000}");
  // At 2 entries a page, 14 entries take 7 pages: one from list_folder and six from continue, for
  // each of the four modes.
  EXPECT_EQ(Calls("/2/files/list_folder/continue", start).size(), 4u * 6);  // 14 entries, 2 a page
  for (const std::string& path : {"/2/files/list_folder", "/2/files/list_folder/continue"})
    for (const JsonValue& call : Calls(path, start)) {
      EXPECT_EQ(call.Get("authorization").AsString(), "Bearer " + kToken);
      EXPECT_EQ(call.Get("content_type").AsString(), "application/json");
      EXPECT_EQ(call.Get("arg").kind, JsonKind::Null);  // the download's header never reaches an RPC call
    }
}

TEST_F(DropboxProviderTest, ListsBelowARootWrittenInOtherLetterCase) {
  DropboxProvider provider(kToken);
  // The listing under /Photos matches PhotosListed, with names relative to the root.
  EXPECT_EQ(SizesByPath(provider.ListFiles(Folder("/Photos"), nullptr)), SizesByPath(PhotosListed()));
  // The root is typed in a different letter case, yet it still lists the one file below it. The 8
  // is the length of its contents.
  EXPECT_EQ(SizesByPath(provider.ListFiles(Folder("/PHOTOS/\xC3\x84RGER"), nullptr)),
            (std::map<std::string, int64_t>{{"\xC3\xBC.txt", 8}}));
  // The request carries the path exactly as typed, without changing its case.
  EXPECT_EQ(Calls("/2/files/list_folder").back().Get("body").AsString(),
            "{\"path\":\"/PHOTOS/\xC3\x84RGER\",\"recursive\":true,\"limit\":2000}");
}

TEST_F(DropboxProviderTest, DownloadsByteForByteOnSeveralThreads) {
  DropboxProvider provider(kToken);
  EXPECT_EQ(SizesByPath(provider.ListFiles(Folder("/Photos"), nullptr)), SizesByPath(PhotosListed()));
  // Fetches every listed file from several threads at once and compares each copy with the
  // expected bytes.
  TestKit::ExpectParallelFetches([&](const std::string& path) { return provider.GetFilePath(Folder("/Photos"), path); },
                                 PhotosListed());

  std::set<std::string> arguments;
  for (const JsonValue& call : Calls("/2/files/download")) {
    EXPECT_EQ(call.Get("authorization").AsString(), "Bearer " + kToken);
    // Downloads send no content type; their argument goes in the arg header instead.
    EXPECT_EQ(call.Get("content_type").kind, JsonKind::Null);
    arguments.insert(call.Get("arg").AsString());
  }
  EXPECT_EQ(arguments.count("{\"path\":\"/Photos/\\u00c4rger/\\u00fc.txt\"}"), 1u);
  // A character beyond the BMP becomes a surrogate pair.
  EXPECT_EQ(arguments.count("{\"path\":\"/Photos/emoji-\\ud83d\\ude00.txt\"}"), 1u);
  // Quotes and backslashes are escaped, while braces and spaces pass unchanged.
  EXPECT_EQ(arguments.count("{\"path\":\"/Photos/we{ird} \\\"q\\\" \\\\b.txt\"}"), 1u);

  // Each provider instance keeps its copies in a folder of its own.
  DropboxProvider other(kToken);
  std::string mine = provider.GetFilePath(Folder("/Photos"), "readme.txt");
  std::string theirs = other.GetFilePath(Folder("/Photos"), "readme.txt");
  // The paths are compared two levels up, so the two instances must keep their copies under
  // different folders.
  EXPECT_NE(std::filesystem::path(mine).parent_path().parent_path(),
            std::filesystem::path(theirs).parent_path().parent_path());
  EXPECT_EQ(ReadFile(theirs), "read me\n");
}

TEST_F(DropboxProviderTest, FailuresAreReportedAndRefusedPathsSendNothing) {
  LogCapture log;
  ProgressRecorder progress;
  DropboxProvider wrongToken("wrong");
  // The listing comes back empty and the status code is logged.
  EXPECT_TRUE(wrongToken.ListFiles(Folder("/"), progress.Callback()).empty());
  EXPECT_TRUE(log.HasLine("WARNING", "Dropbox list_folder failed: 401"));
  // After a failure only the connecting message was reported, never Done.
  EXPECT_EQ(progress.Messages(), std::vector<std::string>{"Connecting to Dropbox..."});

  DropboxProvider provider(kToken);
  EXPECT_TRUE(provider.ListFiles(Folder("/Nope"), nullptr).empty());
  // A missing folder yields 409, which is also reported as an empty listing.
  EXPECT_TRUE(log.HasLine("WARNING", "Dropbox list_folder failed: 409"));

  DropboxProvider noToken("");
  ProgressRecorder silent;
  // With no token, the listing fails before any request and before any progress report.
  EXPECT_TRUE(noToken.ListFiles(Folder("/"), silent.Callback()).empty());
  EXPECT_TRUE(log.HasLine("WARNING", "DropboxProvider: no access token set"));
  EXPECT_TRUE(silent.Reports().empty());

  // The root's trailing slash is not doubled in the joined path the warning names.
  EXPECT_EQ(provider.GetFilePath(Folder("/Photos/"), "nope.txt"), "");
  EXPECT_TRUE(log.HasLine("WARNING", "Dropbox download failed: /Photos/nope.txt"));

  // Parent steps, backslash-separated parent steps, absolute paths and the empty name are all
  // refused locally, with no request reaching the fake.
  TestKit::ExpectRefusedWithoutARequest(
      *fake_, [&](const std::string& path) { return provider.GetFilePath(Folder("/Photos"), path); },
      {"../Top.txt", "2020/../../Top.txt", "a\\..\\..\\Top.txt", "/Top.txt", ""});
  TestKit::ExpectAVanishedFileIsNotServed(
      *fake_, "Docs", [&](const std::string& path) { return provider.GetFilePath(Folder("/Docs"), path); });
}

TEST_F(DropboxProviderTest, ComparesWithALocalFolderThroughTheEngine) {
  // The local copy of readme.txt is changed so that only that file may differ.
  TestKit::ExpectOnlyTheChangedFileDiffers(Folder("/Photos"), PhotosListed(), "readme.txt", "READ ME\n", true);
  // The factory maps the DROPBOX type to the provider named Dropbox.
  EXPECT_EQ(SourceProviderFactory::Create(Folder("/"))->GetName(), "Dropbox");
}

}  // namespace
}  // namespace Tarnwell
