/*
 * Tests BookmarkStore, which keeps named bookmarks of sources and filters in memory and writes
 * them to a version 2 JSON file. The fixture points XDG_CONFIG_HOME at a temporary folder so the
 * default file lands there. The tests pin the exact text that ToJson and Save produce, how source
 * types map to names, that credentials are left out, byte-for-byte round trips through Load, and
 * how Load and Save fail without touching the store or the file.
 */
#include "engine/bookmark_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::WriteFile;

// Builds the source from its location and then sets the type, which this constructor does not
// take.
SourceLocation Source(int32_t type, const std::string& location) {
  SourceLocation source(location);
  source.type = type;
  return source;
}

// A source of the given type with every credential field set to a recognisable secret.
SourceLocation WithSecrets(int32_t type) {
  // Covers every credential and account field, including user names, the git ref and the bucket,
  // so the saved file can be searched for one marker.
  SourceLocation source = Source(type, "loc");
  for (std::string* field : {&source.gitHubToken, &source.ftpPassword, &source.archivePassword,
                             &source.s3AccessKeyId, &source.s3SecretAccessKey, &source.accessToken, &source.password,
                             &source.ftpUser, &source.userName, &source.gitRef, &source.s3Bucket})
    *field = "SECRET";
  return source;
}

// Fields initialise in declaration order, so dir_ must stay above config_, whose value reads
// dir_.Path().
class BookmarkStoreTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_ / "Tarnwell/nway_bookmarks.json"; }

  TestKit::ScopedTempDir dir_;
  TestKit::ScopedEnv config_{"XDG_CONFIG_HOME", dir_.Path().c_str()};
};

TEST_F(BookmarkStoreTest, DefaultPathIsInTheConfigFolder) {
  EXPECT_EQ(BookmarkStore::DefaultPath(), Path());
}

TEST_F(BookmarkStoreTest, EmptyStoreSavesAnEmptyBookmarkList) {
  BookmarkStore store(BookmarkStore::DefaultPath());
  ASSERT_TRUE(store.Save());
  // An empty list is still written with a blank line between its brackets, as the empty sources
  // and filters of the next test show.
  EXPECT_EQ(ReadFile(Path()), "{\n  \"version\": 2,\n  \"bookmarks\": [\n\n  ]\n}\n");
}

TEST_F(BookmarkStoreTest, FileLayoutAndTypeNames) {
  NWayBookmark bookmark;
  bookmark.name = "Release";
  SourceLocation gitHub = Source(GITHUB_URL, "https://github.com/o/r");
  gitHub.displayName = "o/r";
  gitHub.owner = "o";
  gitHub.repo = "r";
  gitHub.branch = "dev";
  // An S3_BUCKET source is written with type LOCAL_PATH and only a location and a displayName
  // equal to that location.
  bookmark.sources = {gitHub, Source(S3_BUCKET, "s3://b")};
  bookmark.filters = {{"*.o", false, true}};
  NWayBookmark empty;
  empty.name = "none";
  BookmarkStore store(Path());
  store.Add(bookmark);
  store.Add(empty);
  EXPECT_EQ(store.ToJson(),
            "{\n"
            "  \"version\": 2,\n"
            "  \"bookmarks\": [\n"
            "    {\n"
            "      \"name\": \"Release\",\n"
            "      \"sources\": [\n"
            "        {\n"
            "          \"type\": \"GITHUB_URL\",\n"
            "          \"location\": \"https://github.com/o/r\",\n"
            "          \"displayName\": \"o/r\",\n"
            "          \"owner\": \"o\",\n"
            "          \"repo\": \"r\",\n"
            "          \"branch\": \"dev\"\n"
            "        },\n"
            "        {\n"
            "          \"type\": \"LOCAL_PATH\",\n"
            "          \"location\": \"s3://b\",\n"
            "          \"displayName\": \"s3://b\"\n"
            "        }\n"
            "      ],\n"
            "      \"filters\": [\n"
            "        {\n"
            "          \"pattern\": \"*.o\",\n"
            "          \"isRegex\": false,\n"
            "          \"isExclude\": true\n"
            "        }\n"
            "      ]\n"
            "    },\n"
            "    {\n"
            "      \"name\": \"none\",\n"
            "      \"sources\": [\n"
            "\n"
            "      ],\n"
            "      \"filters\": [\n"
            "\n"
            "      ]\n"
            "    }\n"
            "  ]\n"
            "}\n");

  // WEBDAV and SNAPSHOT, like S3_BUCKET above, are written as LOCAL_PATH; every other listed type
  // keeps its own enum name.
  const std::pair<int32_t, const char*> types[] = {
      {LOCAL_PATH, "LOCAL_PATH"},   {GITHUB_REPO, "GITHUB_REPO"}, {GITHUB_URL, "GITHUB_URL"},
      {GIT_REPO, "GIT_REPO"},       {FTP_SERVER, "FTP_SERVER"},   {SFTP_SERVER, "SFTP_SERVER"},
      {ARCHIVE_FILE, "ARCHIVE_FILE"}, {WEB_URL, "WEB_URL"},       {CLIPBOARD, "CLIPBOARD"},
      {WEBDAV, "LOCAL_PATH"},       {SNAPSHOT, "LOCAL_PATH"},
  };
  for (const auto& [type, name] : types) {
    BookmarkStore one(Path());
    one.Add(NWayBookmark{"b", {Source(type, "x")}, {}});
    std::string text = one.ToJson();
    EXPECT_NE(text.find(std::string("\"type\": \"") + name + "\""), std::string::npos) << type;
    // The owner key is written for the two GitHub types even though owner is empty here, and for
    // no other type.
    EXPECT_EQ(text.find("\"owner\"") != std::string::npos, type == GITHUB_REPO || type == GITHUB_URL) << type;
  }
}

TEST_F(BookmarkStoreTest, NoCredentialIsEverWritten) {
  BookmarkStore store(Path());
  NWayBookmark bookmark{"secrets", {}, {}};
  // Walks every type value from LOCAL_PATH to SNAPSHOT, so no type in that range can leak a field.
  for (int32_t type = LOCAL_PATH; type <= SNAPSHOT; ++type) bookmark.sources.push_back(WithSecrets(type));
  store.Add(bookmark);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(Path()).find("SECRET"), std::string::npos);
}

TEST_F(BookmarkStoreTest, EscapesAndRoundTripsByteForByte) {
  NWayBookmark bookmark;
  bookmark.name = "say \"hi\"\nnext\x1f\x01\\ caf\xC3\xA9";
  SourceLocation gitHub = Source(GITHUB_REPO, "o/r");
  gitHub.displayName = "tab\there";
  gitHub.owner = "o\x02";
  gitHub.repo = "r";
  bookmark.sources = {Source(LOCAL_PATH, "/data/\x7f odd"), gitHub, Source(ARCHIVE_FILE, "/a.zip")};
  bookmark.filters = {{"^src/.*\\.cpp$", true, false}, {"build\r", false, true}};
  BookmarkStore store(Path());
  store.Add(bookmark);
  store.Add(NWayBookmark{"", {}, {}});
  ASSERT_TRUE(store.Save());
  const std::string saved = ReadFile(Path());
  EXPECT_NE(saved.find("\"name\": \"say \\\"hi\\\"\\nnext\\u001f\\u0001\\\\ caf\xC3\xA9\""), std::string::npos);
  // python3 -m json.tool exits nonzero if the escaping left invalid JSON.
  EXPECT_EQ(TestKit::RunShell("/usr/bin/python3 -m json.tool " + TestKit::ShellQuote(Path()) + " >/dev/null 2>&1")
                .exitCode,
            0);

  BookmarkStore loaded(Path());
  ASSERT_TRUE(loaded.Load());
  ASSERT_EQ(loaded.Count(), 2u);
  NWayBookmark back = loaded.Get(0);
  EXPECT_EQ(back.name, bookmark.name);
  ASSERT_EQ(back.sources.size(), 3u);
  EXPECT_EQ(back.sources[0].type, LOCAL_PATH);
  EXPECT_EQ(back.sources[0].location, "/data/\x7f odd");
  EXPECT_EQ(back.sources[1].type, GITHUB_REPO);
  EXPECT_EQ(back.sources[1].displayName, "tab\there");
  EXPECT_EQ(back.sources[1].owner, "o\x02");
  EXPECT_EQ(back.sources[2].type, ARCHIVE_FILE);
  ASSERT_EQ(back.filters.size(), 2u);
  EXPECT_EQ(back.filters[0].pattern, "^src/.*\\.cpp$");
  EXPECT_TRUE(back.filters[0].isRegex);
  EXPECT_FALSE(back.filters[0].isExclude);
  EXPECT_EQ(back.filters[1].pattern, "build\r");
  EXPECT_TRUE(back.filters[1].isExclude);
  EXPECT_EQ(loaded.Get(1).name, "");

  // Saving what was loaded must reproduce the first file exactly, so reading loses nothing and
  // writing is deterministic.
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(ReadFile(Path()), saved);
}

// Get past the end gives an empty bookmark and Remove past the end does nothing; with three
// entries, index 3 is the first out of range.
TEST_F(BookmarkStoreTest, IndicesOutOfRangeAreTolerated) {
  BookmarkStore store(Path());
  for (const char* name : {"one", "two", "three"}) store.Add(NWayBookmark{name, {SourceLocation("/x")}, {}});
  NWayBookmark past = store.Get(3);
  EXPECT_TRUE(past.name.empty() && past.sources.empty() && past.filters.empty());
  store.Remove(3);
  EXPECT_EQ(store.Count(), 3u);
  store.Remove(0);
  ASSERT_EQ(store.Count(), 2u);
  EXPECT_EQ(store.Get(0).name, "two");
  EXPECT_EQ(store.Get(1).name, "three");
}

TEST_F(BookmarkStoreTest, LoadingAMissingFileGivesAnEmptyStore) {
  BookmarkStore store(Path());
  store.Add(NWayBookmark{"in memory", {}, {}});
  // A missing file counts as success and empties the store, dropping the entry added in memory.
  EXPECT_TRUE(store.Load());
  EXPECT_EQ(store.Count(), 0u);
}

TEST_F(BookmarkStoreTest, BadFilesAreRefusedAndLeftAlone) {
  // Each case pairs a malformed document with the reason that must end the error text; a missing
  // version is reported like version 1.
  const std::pair<const char*, const char*> cases[] = {
      {"{\"version\": 2, \"bookmarks\": [", "Unexpected character in JSON"},
      {"[1]", "the document is not an object"},
      {"{\"version\": 1, \"bookmarks\": []}", "not a version 2 bookmark file"},
      {"{\"bookmarks\": []}", "not a version 2 bookmark file"},
      {"{\"version\": 2, \"bookmarks\": {\"a\": 1}}", "\"bookmarks\" is not an array"},
      {"{\"version\": 2, \"bookmarks\": [{\"name\": 3}]}", "\"name\" is not a string"},
      {"{\"version\": 2, \"bookmarks\": [{\"name\": \"n\", \"sources\": [{\"type\": \"S3\", \"location\": \"x\", "
       "\"displayName\": \"x\"}]}]}",
       "unknown source type \"S3\""},
      {"{\"version\": 2, \"bookmarks\": [{\"name\": \"n\", \"filters\": [{\"pattern\": \"p\", \"isRegex\": 1, "
       "\"isExclude\": false}]}]}",
       "\"isRegex\" is not true or false"},
  };
  for (const auto& [content, reason] : cases) {
    WriteFile(Path(), content);
    BookmarkStore store(Path());
    // This entry must survive every failed Load, and the file must keep its bad content.
    store.Add(NWayBookmark{"kept", {}, {}});
    TestKit::LogCapture log;
    std::string error;
    EXPECT_FALSE(store.Load(&error)) << content;
    EXPECT_EQ(error, "BookmarkStore: cannot read " + Path() + ": " + reason);
    EXPECT_TRUE(log.HasLine("ERROR", error));
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(ReadFile(Path()), content);
  }
}

TEST_F(BookmarkStoreTest, AFailedSaveReturnsFalseAndLogs) {
  WriteFile(dir_ / "plain-file", "x");
  const std::string underAFile = dir_ / "plain-file/bookmarks.json";
  const std::string folderInTheWay = dir_ / "folder";
  std::filesystem::create_directory(folderInTheWay);
  // One path lies under a plain file and the other is an existing folder; Save must fail on both,
  // log the target path and leave both obstacles as they were.
  for (const std::string& path : {underAFile, folderInTheWay}) {
    BookmarkStore store(path);
    store.Add(NWayBookmark{"b", {}, {}});
    TestKit::LogCapture log;
    EXPECT_FALSE(store.Save()) << path;
    EXPECT_TRUE(log.HasLine("ERROR", "BookmarkStore: failed to write " + path)) << path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
  EXPECT_EQ(ReadFile(dir_ / "plain-file"), "x");
}

}  // namespace
}  // namespace Tarnwell
