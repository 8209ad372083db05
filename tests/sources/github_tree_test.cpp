/*
 * Tests how the JSON of a GitHub tree is parsed into entries, how a file list is built from those
 * entries, and how git blob ids are checked. The parser keeps only objects whose type is exactly
 * "blob" and reads members of the wrong type as empty or zero. BuildFileList also drops empty
 * paths, and it drops with a logged warning any path that has a '..' component or a leading slash.
 */
#include "sources/github_tree.h"

#include <gtest/gtest.h>

#include "platform/git_blob_id.h"
#include "sources/github_client.h"
#include "support/listed_paths.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::RelativePaths;

TEST(GitHubTreeTest, KeepsBlobsWithTheirMembersAndDecodesEscapes) {
  const std::string json = R"({"sha":"t","truncated":false,"tree":[
    {"path":"src","mode":"040000","type":"tree","sha":"1111"},
    {"path":"src/a.c","mode":"100644","type":"blob","sha":"2222","size":12},
    {"path":"vendor/sub","mode":"160000","type":"commit","sha":"3333"},
    {"path":"docs/na\u00efve caf\u00e9.txt","type":"blob","sha":"4444","size":3},
    {"path":"emoji \ud83d\ude00.txt","type":"blob","sha":"5555"},
    {"path":"odd","type":"blob","sha":7,"size":"big"},
    {"path":"neg","type":"blob","sha":"6666","size":-4},
    "not an object", 42,
    {"path":"x","type":"BLOB","sha":"7777","size":1}
  ]})";
  std::vector<GitHubTreeEntry> entries = ParseGitHubTree(json);
  // Five of the ten array items are kept; the tree entry, the commit entry, the two non-objects
  // and the "BLOB" entry (type compared with case) are dropped.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].path, "src/a.c");
  EXPECT_EQ(entries[0].type, "blob");
  EXPECT_EQ(entries[0].sha, "2222");
  EXPECT_EQ(entries[0].size, 12);
  EXPECT_EQ(entries[1].path, "docs/na\xC3\xAFve caf\xC3\xA9.txt");
  EXPECT_EQ(entries[2].path, "emoji \xF0\x9F\x98\x80.txt");
  EXPECT_EQ(entries[2].size, 0);  // no "size"
  EXPECT_EQ(entries[3].sha, "");  // members of the wrong type read as empty
  EXPECT_EQ(entries[3].size, 0);
  // A negative size also reads as 0.
  EXPECT_EQ(entries[4].size, 0);
}

TEST(GitHubTreeTest, UnreadableTextsGiveNoEntries) {
  // Covers empty input, text that is not JSON, a top-level array, a tree that is an object, an
  // empty array or a string, a missing tree, and JSON cut off mid-object.
  for (const std::string text : {"", "not json", "[1,2]", "{\"tree\":{}}", "{\"tree\":[]}", "{\"tree\":\"x\"}",
                                 "{\"other\":[]}", "{\"tree\":[{\"path\":\"a\",\"type\":\"blob\""})
    EXPECT_TRUE(ParseGitHubTree(text).empty()) << text;
}

TEST(GitHubTreeTest, FileListChecksPathsByComponent) {
  const std::string json = R"({"tree":[
    {"path":"a..b.txt","type":"blob","sha":"1","size":1},
    {"path":"../escape.txt","type":"blob","sha":"2","size":1},
    {"path":"dir/../../up","type":"blob","sha":"3","size":1},
    {"path":"win\\..\\up","type":"blob","sha":"4","size":1},
    {"path":"/etc/passwd","type":"blob","sha":"5","size":1},
    {"path":"","type":"blob","sha":"6","size":1},
    {"path":"dir/..hidden","type":"blob","sha":"7","size":5}
  ]})";
  LogCapture log;
  std::vector<FileInfo> files = GitHubClient::BuildFileList(json, "https://github.com/o/r");
  // a..b.txt and dir/..hidden are kept because '..' is checked per path component rather than as a
  // substring; the empty path is dropped as well.
  EXPECT_EQ(RelativePaths(files), (std::vector<std::string>{"a..b.txt", "dir/..hidden"}));
  for (const std::string skipped : {"../escape.txt", "dir/../../up", "win\\..\\up", "/etc/passwd"})
    EXPECT_TRUE(log.HasLine("WARNING", "GitHubProvider: skipping path with traversal: " + skipped)) << skipped;

  const FileInfo& file = files[1];
  EXPECT_EQ(file.name, "..hidden");
  EXPECT_EQ(file.size, 5);
  // The hash comes from the entry's sha, the time is 0 because the tree gives none, and fullPath
  // joins the base URL with the path.
  EXPECT_EQ(file.hash, "7");
  EXPECT_EQ(file.lastWriteTime, 0);
  EXPECT_EQ(file.fullPath, std::filesystem::path("https://github.com/o/r/dir/..hidden"));
}

TEST(GitBlobIdTest, ChecksSha1AndSha256BlobIds) {
  // The ids git gives the empty blob and "hello\n" (git hash-object, --object-format=sha256).
  EXPECT_TRUE(IsGitBlobIdOf("e69de29bb2d1d6434b8b29ae775ad8c2e48c5391", ""));
  // Upper-case hex is accepted.
  EXPECT_TRUE(IsGitBlobIdOf("CE013625030BA8DBA906F756967F9E9CA394464A", "hello\n"));
  EXPECT_TRUE(IsGitBlobIdOf("473a0f4c3be8a93681a267e3b1e9a7dcda1185436fe141f7749120a303721813", ""));
  // The content and the id must both match: dropping the trailing newline fails, and so does
  // cutting the id to 38 characters.
  EXPECT_FALSE(IsGitBlobIdOf("ce013625030ba8dba906f756967f9e9ca394464a", "hello"));
  EXPECT_FALSE(IsGitBlobIdOf("ce013625030ba8dba906f756967f9e9ca39446", "hello\n"));
  EXPECT_FALSE(IsGitBlobIdOf("", ""));
  EXPECT_FALSE(IsGitObjectId("zz013625030ba8dba906f756967f9e9ca394464a"));
  // Non-hex characters and path-like strings are not object ids, and blob ids are what name the
  // cache files.
  EXPECT_FALSE(IsGitObjectId("../../../../../../../../../../../../etc/x"));
}

}  // namespace
}  // namespace Tarnwell
