/*
 * Tests CompareContent and RunContentCheck, which decide whether the copies of a compared row
 * really differ, and NormalizedTextsEqual, which compares texts ignoring blank-run lengths and
 * carriage returns. The fixture writes each source's content to a file served through a
 * CopyFetcher, or from memory through a ContentReader. Rows start with their merged status, which
 * the check keeps, replaces with a content verdict or marks as failed; pool runs are checked for
 * progress messages, a throwing row and cancellation.
 */
#include "engine/content_check.h"

#include <gtest/gtest.h>

#include <map>

#include "core/logger.h"
#include "engine/normalized_text.h"
#include "platform/sha256.h"
#include "progress_recorder.h"
#include "private_hash_cache_test.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::WriteFile;

class ContentCheckTest : public TestKit::PrivateHashCacheTest {
 protected:
  // A row whose sources hold the given contents (null: the source lacks the file), with its
  // merged status; copies_ serves each content as a file.
  ComparisonResult Row(const std::string& path, const std::vector<const char*>& contents) {
    // Writes each present content under dir_/<source index>/<path> and records it both as a copy
    // path and as text, keyed by index and path; null entries stay non-existent instances.
    ComparisonResult row;
    row.relativePath = path;
    for (size_t i = 0; i < contents.size(); ++i) {
      FileInstance instance;
      instance.sourceIndex = i;
      if (contents[i]) {
        instance.exists = true;
        instance.size = static_cast<int64_t>(std::string(contents[i]).size());
        instance.listedPath = path;
        std::string file = dir_ / (std::to_string(i) + "/" + path);
        WriteFile(file, contents[i]);
        copies_[{i, path}] = file;
        contents_[{i, path}] = contents[i];
      }
      row.instances.push_back(instance);
    }
    // The status is the merged one before any content check, e.g. "Identical" for two equal-sized
    // copies.
    row.status = row.GetStatusText();
    return row;
  }

  CopyFetcher Fetcher() {
    return [this](size_t index, const std::string& listedPath) {
      auto found = copies_.find({index, listedPath});
      // An empty path stands for a provider that gives no copy.
      return found == copies_.end() ? std::string() : found->second;
    };
  }

  // Serves the even sources' contents from memory and declines the odd ones, whose copies
  // the fetcher then gives.
  ContentReader EvenSourcesReader() {
    return [this](size_t index, const std::string& listedPath, std::string& content) {
      // Declining an odd source leaves its content to the fetcher, so the in-memory pass mixes
      // both kinds of copy.
      if (index % 2 != 0) return false;
      content = contents_.at({index, listedPath});
      return true;
    };
  }

  std::map<std::pair<size_t, std::string>, std::string> copies_;
  std::map<std::pair<size_t, std::string>, std::string> contents_;
};

TEST_F(ContentCheckTest, ClassifiesRows) {
  const char* kMinor = "Minor differences (whitespace/line-endings only)";
  struct Case {
    std::vector<const char*> contents;
    bool different;
    bool minor;
    std::string status;
  };
  // Runs of blanks and tabs and CRLF line ends make only a minor difference, but a trailing blank
  // against none is a real one; a row absent from one source keeps "2/3 sources" unless the
  // difference is minor.
  const Case cases[] = {
      {{"same\n", "same\n"}, false, false, "Identical"},
      {{"abc\n", "abd\n"}, true, false, "Content differs (same size)"},
      {{"a b\r\n", "a  b\n"}, true, true, kMinor},
      {{"a b\r\n", "a   b\n"}, true, true, kMinor},
      {{"a\t\n", "a\n"}, true, false, "Different sizes"},      // one blank against none
      {{"x y\n", "x y\n", "x y\r\n"}, true, true, kMinor},     // third differs in line ends only
      {{"one\n", nullptr, "two\n"}, true, false, "2/3 sources"},  // status kept
      {{"a b\n", nullptr, "a\tb\n"}, true, true, kMinor},
      {{"a b \n", "a b\n"}, true, false, "Different sizes"},   // trailing blanks count
  };
  // n numbers rows across both passes so no two rows share a path or a copy entry.
  int n = 0;
  for (bool inMemory : {false, true}) {
    for (const Case& c : cases) {
      ComparisonResult row = Row(std::to_string(n++) + ".case", c.contents);
      if (inMemory)  // the even sources' copies are gone: only the reader can serve them
        for (size_t i = 0; i < c.contents.size(); i += 2) copies_.erase({i, row.relativePath});
      CompareContent(row, Fetcher(), {}, {}, nullptr, {}, inMemory ? EvenSourcesReader() : ContentReader());
      EXPECT_EQ(row.contentDifferent, c.different) << row.relativePath;
      EXPECT_EQ(row.isMinorDiff, c.minor) << row.relativePath;
      EXPECT_EQ(row.status, c.status) << row.relativePath;
      // Every present copy gets the SHA-256 of its content, whether read from a file or from
      // memory.
      for (size_t i = 0; i < c.contents.size(); ++i)
        EXPECT_EQ(row.instances[i].hash, c.contents[i] ? Sha256Hex(c.contents[i]) : "") << row.relativePath;
    }
  }
}

TEST_F(ContentCheckTest, RowWithFewerThanTwoCopiesStaysAsMerged) {
  ComparisonResult row = Row("a.txt", {"abc\n", "abd\n"});
  // With a single copy nothing is compared: the merged status stays and no hash is computed.
  copies_.erase({1, "a.txt"});  // the second provider gives no path
  CompareContent(row, Fetcher());
  EXPECT_FALSE(row.contentDifferent);
  EXPECT_EQ(row.status, "Identical");
  EXPECT_EQ(row.instances[0].hash, "");
}

TEST_F(ContentCheckTest, UnreadableCopyFailsTheCheck) {
  for (bool bothUnreadable : {false, true}) {
    ComparisonResult row = Row("u.txt", {"same\n", "same\n"});
    // A path to a file that does not exist makes that copy unreadable; the readable copy still
    // gets its hash.
    copies_[{1, "u.txt"}] = dir_ / "missing-copy";
    if (bothUnreadable) copies_[{0, "u.txt"}] = dir_ / "missing-too";
    CompareContent(row, Fetcher());
    EXPECT_EQ(row.status, "Content check failed");
    EXPECT_TRUE(row.contentDifferent);
    EXPECT_FALSE(row.isMinorDiff);
    EXPECT_EQ(row.instances[0].hash, bothUnreadable ? "" : Sha256Hex("same\n"));
    EXPECT_EQ(row.instances[1].hash, "");
  }
}

TEST(NormalizedTextTest, ComparesAcrossReadBlocks) {
  TestKit::ScopedTempDir dir;
  // The 8191 x's put each case's tail right at the 8192-byte mark, so the blank runs and line ends
  // in the cases straddle it.
  const std::string body(8191, 'x');
  struct Case {
    std::string first, second;
    bool equal;
  };
  // One blank still differs from none, while lone carriage returns vanish, so an empty text equals
  // "\r\r" and 20000 spaces equal one.
  const Case cases[] = {
      {body + "  \t y", body + " y", true},  // a blank run across the block boundary
      {body + "\r\r\ny", body + "\ny", true},
      {body + " y", body + "y", false},
      {body + "y", body + "yz", false},
      {"", "\r\r", true},
      {std::string(20000, ' '), " ", true},
      {"", "", true},
  };
  for (const Case& c : cases) {
    TestKit::WriteFile(dir / "a", c.first);
    TestKit::WriteFile(dir / "b", c.second);
    EXPECT_EQ(NormalizedTextsEqual(dir / "a", dir / "b"), c.equal) << c.first.size() << "/" << c.second.size();
    EXPECT_EQ(NormalizedTextsEqual(dir / "b", dir / "a"), c.equal);
    // Each pair is compared again with one or both sides held in memory, in both orders.
    const ContentCopy fileA{dir / "a", "", false}, memoryA{"", c.first, true};
    const ContentCopy fileB{dir / "b", "", false}, memoryB{"", c.second, true};
    EXPECT_EQ(NormalizedTextsEqual(memoryA, fileB), c.equal) << c.first.size() << "/" << c.second.size();
    EXPECT_EQ(NormalizedTextsEqual(fileB, memoryA), c.equal);
    EXPECT_EQ(NormalizedTextsEqual(memoryA, memoryB), c.equal);
  }
  // Files that cannot be opened read as empty, so two missing files compare equal.
  EXPECT_TRUE(NormalizedTextsEqual(dir / "none1", dir / "none2"));  // unopenable: empty texts
}

TEST_F(ContentCheckTest, BlocksOnThePoolReportEveryFiftiethRow) {
  std::vector<ComparisonResult> rows;
  // Every seventh row, from row 0, gets differing content; 120 rows give progress reports at 50
  // and 100 only.
  for (int i = 0; i < 120; ++i) rows.push_back(Row(std::to_string(i) + ".row", {"x\n", i % 7 ? "x\n" : "y\n"}));
  TestKit::ProgressRecorder recorder;
  RunContentCheck(rows, Fetcher(), recorder.Callback(), nullptr);
  EXPECT_EQ(recorder.Messages().front(), "Performing deep content comparison...");
  EXPECT_TRUE(recorder.Has("Deep comparison... 50/120", 86));
  EXPECT_TRUE(recorder.Has("Deep comparison... 100/120", 92));
  EXPECT_EQ(recorder.CountStartingWith("Deep comparison..."), 2u);
  for (int i = 0; i < 120; ++i) {
    EXPECT_EQ(rows[i].contentDifferent, i % 7 == 0) << i;
    EXPECT_FALSE(rows[i].instances[0].hash.empty());
  }
}

TEST_F(ContentCheckTest, FewRowsGiveOnlyTheStageReport) {
  std::vector<ComparisonResult> rows;
  // 49 rows stay below the first report at row 50, so only the stage message appears.
  for (int i = 0; i < 49; ++i) rows.push_back(Row(std::to_string(i) + ".row", {"x\n", "x\n"}));
  TestKit::ProgressRecorder recorder;
  RunContentCheck(rows, Fetcher(), recorder.Callback(), nullptr);
  EXPECT_EQ(recorder.Messages(), std::vector<std::string>{"Performing deep content comparison..."});
}

TEST_F(ContentCheckTest, ThrowingRowIsMarkedAndLoggedAndTheBlockGoesOn) {
  std::string logPath = dir_ / "engine.log";
  Logger::Instance().Open(logPath, INFO);
  std::vector<ComparisonResult> rows;
  for (int i = 0; i < 5; ++i) rows.push_back(Row(std::to_string(i) + ".row", {"x\n", "y\n"}));
  CopyFetcher base = Fetcher();
  CopyFetcher throwing = [&base](size_t index, const std::string& path) {
    if (path == "2.row") throw std::runtime_error("copy exploded");
    return base(index, path);
  };
  RunContentCheck(rows, throwing, nullptr, nullptr);
  Logger::Instance().Close();
  EXPECT_EQ(rows[2].status, "Content check failed");
  EXPECT_TRUE(rows[2].contentDifferent);
  // "x\n" against "y\n" has equal sizes, hence the same-size verdict for the rows that did not
  // throw.
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(rows[i].status, "Content differs (same size)") << i;
  EXPECT_NE(TestKit::ReadFile(logPath).find("content check of 2.row failed: copy exploded"), std::string::npos);
}

TEST_F(ContentCheckTest, CancelStopsBeforeTheNextRow) {
  std::vector<ComparisonResult> rows;
  for (int i = 0; i < 250; ++i) rows.push_back(Row(std::to_string(i) + ".row", {"x\n", "y\n"}));
  // The flag is set before the run starts, so no row is checked and each keeps its merged
  // "Identical" status.
  std::atomic<char> cancel{1};
  RunContentCheck(rows, Fetcher(), nullptr, &cancel);
  for (const ComparisonResult& row : rows) EXPECT_EQ(row.status, "Identical");
}

}  // namespace
}  // namespace Tarnwell
