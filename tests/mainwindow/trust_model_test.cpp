// The rules behind the main window's trust mends, without a window: one count for every
// report, paths split at "/" only, what the status column tells of partial rows, the
// progress handed to the window, the once-only links box, the line-ending pairs of a deep
// comparison, the FTP dialog's prefilling and the SFTP keys a user chose to trust.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/model/source_browsing.h"
#include "dialogs/model/ftp_url_source.h"
#include "mainwindow/model/collab_results_text.h"
#include "mainwindow/model/line_ending_fix.h"
#include "mainwindow/model/result_columns.h"
#include "mainwindow/model/result_node.h"
#include "mainwindow/model/row_counts.h"
#include "mainwindow/model/run_progress.h"
#include "mainwindow/model/skipped_links_notice.h"
#include "mainwindow/model/summary_rows.h"
#include "mainwindow/result_rows.h"
#include "platform/cache_trim.h"
#include "records/source_type_names.h"
#include "sources/sftp_known_hosts.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::Row;
using TestKit::WriteFile;

// Returns the count text of the row with that title, or "?" when no row has it. std::stoi below
// throws on "?", so a missing title fails the test.
std::string SummaryValue(const std::vector<SummaryRow>& rows, const std::string& title) {
  for (const SummaryRow& row : rows) {
    if (row.title == title) return row.count;
  }
  return "?";
}

TEST(TrustCountsTest, TheStatusLineTheSummaryAndTheCollaboratorsCountAlike) {
  const std::vector<ComparisonResult> rows = {
      Row("all alike", {5, 5, 5}),
      Row("two of three alike", {5, 5, -1}),
      Row("two of three differ", {5, 6, -1}, true),
      Row("only in 2", {-1, 4, -1}),
      Row("sizes differ", {5, 6, 5}),
      Row("content differs", {5, 5, 5}, true),
      Row("minor", {5, 6, 5}, true, true),
  };
  const std::vector<SourceLocation> sources = {SourceLocation("/a"), SourceLocation("/b"), SourceLocation("/c")};
  // Tracing the rows: only "all alike" is identical. The three rows with a -1 are missing. "sizes
  // differ", "content differs" and "minor" make up the 3 different-or-minor rows.
  const ComparisonCounts counts = CountRows(rows);
  EXPECT_EQ(counts.identical, 1);
  EXPECT_EQ(counts.missing, 3);
  EXPECT_EQ(counts.different + counts.minor, 3);

  const std::vector<SummaryRow> summary = ComparisonSummaryRows(rows, sources);
  EXPECT_EQ(SummaryValue(summary, "Identical (all sources)"), std::to_string(counts.identical));
  // The summary's Different count folds minor rows in with different ones.
  EXPECT_EQ(SummaryValue(summary, "Different"), std::to_string(counts.different + counts.minor));
  // Partial rows are split between these two titles, so only their sum is pinned to the missing
  // count.
  const int partialAndOnly = std::stoi(SummaryValue(summary, "Partial Existence")) +
                             std::stoi(SummaryValue(summary, "Only in Source 2"));
  EXPECT_EQ(partialAndOnly, counts.missing);
  // Every row but the identical one is news to collaborators.
  const std::string text = CollaborationResultsText(rows);
  EXPECT_EQ(text.find("all alike"), std::string::npos);
  for (const char* path : {"two of three alike", "sizes differ", "only in 2"}) {
    EXPECT_NE(text.find(path), std::string::npos) << path;
  }
}

// Only "/" separates path parts. SplitRelativePath gives an empty folder and the whole name for a
// backslash name, and FoldersOfRows yields "dir\x" as one folder name.
TEST(TrustPathsTest, ABackslashIsPartOfAName) {
  const std::vector<ComparisonResult> rows = {Row("back\\slash.txt", {1, 1}), Row("dir\\x/in.txt", {1, 1})};
  EXPECT_EQ(SplitRelativePath("back\\slash.txt"), (std::pair<std::string, std::string>{"", "back\\slash.txt"}));
  for (bool flat : {true, false}) {
    const ResultTree tree = BuildResultTree(rows, flat, FoldersOfRows(rows));
    ASSERT_EQ(tree.topLevel.size(), 2u) << flat;
    // In the flat layout the backslash file is the first top-level node. In the tree layout it is
    // the second, after the other top-level entry.
    EXPECT_EQ(tree.topLevel[flat ? 0 : 1]->name, "back\\slash.txt");
  }
  EXPECT_EQ(FoldersOfRows(rows), (std::vector<std::string>{"dir\\x"}));
}

// A partial row shows present/total sources and whether the copies agree. Equal sizes with no
// content flag count as agreeing. Unequal sizes, or the content flag without hashes, give "copies
// differ". With hashes the matching ones are counted: "aa" appears twice among three present
// copies, giving "3/4 sources, 2 agree".
TEST(TrustPathsTest, ThePartialStatusSaysWhichCopiesAgree) {
  struct Case {
    ComparisonResult row;
    std::string text;
  };
  ComparisonResult hashed = Row("h", {5, 5, 5, -1}, true);
  hashed.instances[0].hash = "aa";
  hashed.instances[1].hash = "bb";
  hashed.instances[2].hash = "aa";
  const Case cases[] = {
      {Row("a", {5, 5, -1}), "2/3 sources, 2 agree"},
      {Row("b", {5, 6, -1}), "2/3 sources, copies differ"},
      {Row("c", {5, 5, -1}, true), "2/3 sources, copies differ"},  // unhashed: which differ is unknown
      {hashed, "3/4 sources, 2 agree"},
      {Row("d", {5, 5}), "Identical"},
      {Row("e", {5, -1, -1}), "Only in Source 1"},
  };
  // A fully equal row reads "Identical", and a row in one source reads "Only in Source N" with N
  // counted from 1.
  for (const Case& c : cases) EXPECT_EQ(RowStatusText(c.row), c.text) << c.row.relativePath;
}

// Put stores the latest text and returns true only when it queues a delivery. Later Puts before
// the Take just overwrite the text, and a count of -1 keeps the previous count, so the Take yields
// the last text with 10.
TEST(TrustProgressTest, TheWindowGetsAtMostOneDeliveryPerInterval) {
  using Clock = LatestProgress::Clock;
  LatestProgress progress;
  const Clock::time_point start = Clock::now();
  EXPECT_TRUE(progress.Put("Scanning a", 10, start));
  int queued = 0;
  for (int i = 0; i < 100000; ++i) queued += progress.Put("Scanning " + std::to_string(i), -1, start) ? 1 : 0;
  EXPECT_EQ(queued, 0);  // one delivery is queued already
  EXPECT_EQ(progress.Take(start), (std::pair<std::string, int>{"Scanning 99999", 10}));
  // A Put within kInterval of the previous delivery is not queued, yet its count of 20 is kept and
  // comes out with "later". A Put a full kInterval after start queues again.
  EXPECT_FALSE(progress.Put("soon after", 20, start + std::chrono::milliseconds(10)));
  EXPECT_TRUE(progress.Put("later", -1, start + LatestProgress::kInterval));
  EXPECT_EQ(progress.Take(start + LatestProgress::kInterval), (std::pair<std::string, int>{"later", 20}));
}

// ShowsBoxFor is true the first time a source list and session key are seen, and false after that.
// Another session, or the same sources in another order, counts as new.
TEST(TrustLinksTest, TheBoxComesOncePerSourceListAndSession) {
  SkippedLinksNotice notice;
  const std::vector<SourceLocation> list = {SourceLocation("/a"), SourceLocation("/b")};
  EXPECT_TRUE(notice.ShowsBoxFor(list, ""));
  EXPECT_FALSE(notice.ShowsBoxFor(list, ""));
  EXPECT_TRUE(notice.ShowsBoxFor(list, "other session"));
  EXPECT_TRUE(notice.ShowsBoxFor({SourceLocation("/b"), SourceLocation("/a")}, ""));
  EXPECT_EQ(SkippedLinksStatusText(3), "3 symbolic links skipped (see the log)");
}

// FindLineEndingPairs pairs two copies only when their texts differ in line endings alone. A
// doubled space inside lines yields no pair, and so do two identical files. Normalising this one
// pair rewrites the CRLF copy to the LF text.
TEST(TrustLineEndingsTest, MinorRowsPairOnlyCopiesThatDifferInLineEndsAlone) {
  TestKit::ScopedTempDir dir;
  std::string crlf, lf, spaced;
  for (int i = 0; i < 50; ++i) {
    crlf += "line " + std::to_string(i) + "\r\n";
    lf += "line " + std::to_string(i) + "\n";
    spaced += "line  " + std::to_string(i) + "\n";
  }
  WriteFile(dir / "a/f.txt", crlf);
  WriteFile(dir / "b/f.txt", lf);
  WriteFile(dir / "c/f.txt", spaced);
  // Builds a two-copy row flagged as content-different and minor, with the real file sizes and
  // paths, so only the files' contents decide the outcome.
  auto minorRow = [&](const std::string& first, const std::string& second) {
    ComparisonResult row = Row("f.txt", {static_cast<int64_t>(ReadFile(dir / first).size()),
                                         static_cast<int64_t>(ReadFile(dir / second).size())},
                               true, true);
    row.instances[0].absolutePath = dir / first;
    row.instances[1].absolutePath = dir / second;
    return row;
  };
  EXPECT_TRUE(FindLineEndingPairs({minorRow("b/f.txt", "c/f.txt")}).empty());  // blanks, not line ends
  EXPECT_TRUE(FindLineEndingPairs({minorRow("a/f.txt", "a/f.txt")}).empty());  // nothing differs
  const std::vector<LineEndingPair> pairs = FindLineEndingPairs({minorRow("a/f.txt", "b/f.txt")});
  ASSERT_EQ(pairs.size(), 1u);
  const LineEndingFixOutcome outcome = NormalizeLineEndingPairs(pairs);
  EXPECT_EQ(outcome.normalizedPairs, 1);
  EXPECT_TRUE(outcome.failedPaths.empty());
  EXPECT_EQ(ReadFile(dir / "a/f.txt"), lf);
}

// FtpDialogSourceOf gives an empty host and port 21 for an empty row. A row with a stored record
// gives that record's fields with the password cleared. A row with only typed URL text has its
// host and port parsed from the text.
TEST(TrustFtpDialogTest, ConfigureOpensWithTheRowsServerButNeverItsPassword) {
  SourceRowModel empty;
  EXPECT_EQ(FtpDialogSourceOf(empty).ftpHost, "");
  EXPECT_EQ(FtpDialogSourceOf(empty).ftpPort, 21);

  SourceLocation record;
  record.type = SFTP_SERVER;
  record.ftpHost = "files.example";
  record.ftpPort = 2222;
  record.ftpUser = "ann";
  record.ftpPassword = "s3cret";
  record.ftpRemotePath = "/srv/data";
  SourceRowModel row;
  row.ftpSource = record;
  row.pathText = ShownFtpText(record);
  const SourceLocation shown = FtpDialogSourceOf(row);
  EXPECT_EQ(shown.type, SFTP_SERVER);
  EXPECT_EQ(shown.ftpHost, "files.example");
  EXPECT_EQ(shown.ftpPort, 2222);
  EXPECT_EQ(shown.ftpUser, "ann");
  EXPECT_EQ(shown.ftpRemotePath, "/srv/data");
  EXPECT_EQ(shown.ftpPassword, "");

  SourceRowModel typed;
  typed.pathText = "ftp://ftp.example:2121/pub";
  EXPECT_EQ(FtpDialogSourceOf(typed).ftpHost, "ftp.example");
  EXPECT_EQ(FtpDialogSourceOf(typed).ftpPort, 2121);

  // KeepEarlierFtpPassword puts the earlier password back when the user is unchanged. With another
  // user the password stays empty.
  SourceLocation kept = shown;
  KeepEarlierFtpPassword(kept, record);
  EXPECT_EQ(kept.ftpPassword, "s3cret");  // only a field was changed
  SourceLocation otherUser = shown;
  otherUser.ftpUser = "bob";
  KeepEarlierFtpPassword(otherUser, record);
  EXPECT_EQ(otherUser.ftpPassword, "");
}

// The test makes a real key with ssh-keygen, takes the base64 field of the .pub file and decodes
// it to the raw blob that HostKeyOfBlob parses. The test is skipped when the tool fails.
TEST(TrustHostKeysTest, ATrustedKeyIsStoredAndAChangedOneRefused) {
  TestKit::ScopedTempDir dir;
  // A real key and ssh-keygen's fingerprint of it as the oracle.
  auto made = TestKit::RunShell("ssh-keygen -q -t ed25519 -N '' -f " + TestKit::ShellQuote(dir / "key") +
                                " && ssh-keygen -lf " + TestKit::ShellQuote(dir / "key.pub") + " 2>&1");
  if (made.exitCode != 0) GTEST_SKIP() << "ssh-keygen is not available: " << made.out;
  const std::string pub = ReadFile(dir / "key.pub");
  // Takes the text between the first and the second space of the public key line.
  const std::string base64 = pub.substr(pub.find(' ') + 1, pub.find(' ', pub.find(' ') + 1) - pub.find(' ') - 1);
  auto decoded = TestKit::RunShell("printf %s " + TestKit::ShellQuote(base64) + " | base64 -d > " +
                                   TestKit::ShellQuote(dir / "blob"));
  ASSERT_EQ(decoded.exitCode, 0);
  const std::optional<SftpHostKey> key = HostKeyOfBlob("127.0.0.1", 2222, ReadFile(dir / "blob"));
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->keyType, "ssh-ed25519");
  // The key's fingerprint must appear in ssh-keygen's listing after "SHA256:" and before a space.
  // The known-hosts line uses the [host]:port form.
  EXPECT_NE(made.out.find("SHA256:" + key->Fingerprint() + " "), std::string::npos) << made.out;
  EXPECT_EQ(key->KnownHostsLine(), "[127.0.0.1]:2222 ssh-ed25519 " + base64);
  EXPECT_FALSE(HostKeyOfBlob("h", 22, "").has_value());

  // The folder in this path does not exist yet. TrustSftpHostKey writes the file there, and
  // afterwards the file holds exactly the key's one line.
  const std::string file = dir / "own/known_hosts";
  EXPECT_EQ(CheckOwnKnownHosts(*key, file), OwnHostKeyVerdict::Unlisted);
  ASSERT_TRUE(TrustSftpHostKey(*key, nullptr, file));
  EXPECT_EQ(CheckOwnKnownHosts(*key, file), OwnHostKeyVerdict::Trusted);
  SftpHostKey otherPort = *key;
  otherPort.port = 22;
  // The entry names both host and port, so the same key on port 22 is unlisted.
  EXPECT_EQ(CheckOwnKnownHosts(otherPort, file), OwnHostKeyVerdict::Unlisted);
  SftpHostKey changed = *key;
  // Flipping the lowest bit of the key's last byte gives a different key for the listed host and
  // port, which is reported as Changed.
  changed.blob.back() ^= 1;
  EXPECT_EQ(CheckOwnKnownHosts(changed, file), OwnHostKeyVerdict::Changed);
  EXPECT_EQ(ReadFile(file), key->KnownHostsLine() + "\n");
}

// The three cached files hold 100 bytes each, 300 in all, and a link points at a 1000-byte file
// outside the cache. The 300 cap removes nothing, so the link's target is not counted. The 250 cap
// removes only the oldest file, leaving 200.
TEST(TrustCacheTest, TheOldestCopiesLeaveFirstAndLinksAreNeverFollowed) {
  TestKit::ScopedTempDir dir;
  const std::string cache = dir / "cache";
  for (const char* name : {"old", "mid", "new"}) WriteFile(cache + "/" + name + "/f", std::string(100, 'x'));
  WriteFile(dir / "outside", std::string(1000, 'y'));
  std::filesystem::create_symlink(dir / "outside", cache + "/link");
  // "new" keeps the write time it had when it was written, so it is the newest of the three.
  const auto now = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(cache + "/old/f", now - std::chrono::hours(3));
  std::filesystem::last_write_time(cache + "/mid/f", now - std::chrono::hours(2));
  TrimCacheFolder(cache, 300);
  EXPECT_TRUE(std::filesystem::exists(cache + "/old/f"));  // within the cap
  TrimCacheFolder(cache, 250);
  EXPECT_FALSE(std::filesystem::exists(cache + "/old/f"));
  EXPECT_TRUE(std::filesystem::exists(cache + "/mid/f"));
  EXPECT_TRUE(std::filesystem::exists(cache + "/new/f"));
  EXPECT_EQ(ReadFile(dir / "outside").size(), 1000u);
  // The cache's upper bound is 2 GiB.
  EXPECT_EQ(CacheMaxBytes(), 2ull * 1024 * 1024 * 1024);
}

// The loop steps through every integer from LOCAL_PATH to SNAPSHOT. Each value in that range must
// therefore have a name that maps back to it.
TEST(TrustTypeNamesTest, OneTableNamesEveryKindOnce) {
  EXPECT_EQ(SourceTypeName(SFTP_SERVER), "sftp");
  EXPECT_EQ(SourceTypeName(FTP_SERVER), "ftp");
  for (int32_t type = LOCAL_PATH; type <= SNAPSHOT; ++type) EXPECT_EQ(SourceTypeFromName(SourceTypeName(type)), type);
}

}  // namespace
}  // namespace Tarnwell
