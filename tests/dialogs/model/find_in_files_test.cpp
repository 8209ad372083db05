// The search of "Find in Files" over real files: hit counts against grep on carriage-return-
// stripped copies, the cells it yields, the files it skips and its bounds on long lines.
#include "dialogs/model/find_in_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

[[maybe_unused]] const auto* const kPrivateUserFolders =
    ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

class FindInFilesTest : public ::testing::Test {
 protected:
  FindInFilesTest() {
    WriteFile(dir / "crlf.txt", "abc one\r\nABC two\r\nnothing\r\nends in x\r\naBc abc ABC\r\n");
    WriteFile(dir / "lf.txt", "first abc\nsecond\n\nthird x\nlast line ABC without lf");
    WriteFile(dir / "code.cpp", "int main() {\n  return 42;\n}\n// a.c b-c 2024 x\n");
    WriteFile(dir / "empty.txt", "");
    files.paths = {dir / "crlf.txt", dir / "lf.txt", dir / "code.cpp", dir / "empty.txt"};
    for (const std::string& path : files.paths)
      RunShell("sed 's/\\r$//' " + ShellQuote(path) + " > " + ShellQuote(path + ".lf"));
  }

  // The number of matching lines grep counts over CRLF-stripped copies of the fixtures.
  int GrepCount(const std::string& options, const std::string& pattern) const {
    std::string copies;
    for (const std::string& path : files.paths) copies += " " + ShellQuote(path + ".lf");
    const std::string counts = RunShell("grep -c -h " + options + " -e " + ShellQuote(pattern) + copies +
                                        " | awk '{ n += $1 } END { print n }'")
                                   .out;
    return std::stoi(counts);
  }

  TestKit::ScopedTempDir dir;
  SearchedFiles files;
};

TEST_F(FindInFilesTest, HitCountsEqualGreps) {
  const struct {
    std::string pattern;
    bool regex, caseSensitive;
    std::string grepOptions;
  } cases[] = {
      {"abc", false, false, "-F -i"},     {"ABC", false, true, "-F"},
      {"a.c", false, false, "-F -i"},     {"", false, false, "-F"},  // every line
      {"^", true, false, "-E"},           {"x$", true, false, "-E"},
      {"a.c", true, true, "-E"},          {"[0-9]+", true, false, "-E"},
      {"^(abc|third)", true, false, "-E -i"}, {"ABC$", true, true, "-E"},
      {" ", true, false, "-E"},
  };
  for (const auto& test : cases) {
    const FindOutcome outcome = SearchFiles(files, test.pattern, test.regex, test.caseSensitive);
    EXPECT_FALSE(outcome.invalidPattern);
    EXPECT_EQ(static_cast<int>(outcome.matches.size()), GrepCount(test.grepOptions, test.pattern))
        << "pattern " << test.pattern << (test.regex ? " (regex)" : "");
  }
}

TEST_F(FindInFilesTest, MatchesCarryTheLineWithoutItsEndAndItsNumber) {
  const FindOutcome plain = SearchFiles(files, "ABC", false, false);
  std::vector<std::string> seen;
  for (const FindMatch& match : plain.matches)
    seen.push_back(std::to_string(match.fileIndex) + ":" + std::to_string(match.lineNumber) + ":" + match.lineText);
  EXPECT_EQ(seen, (std::vector<std::string>{"0:1:abc one", "0:2:ABC two", "0:5:aBc abc ABC", "1:1:first abc",
                                            "1:5:last line ABC without lf"}));
  EXPECT_EQ(FindSummaryText(plain.matches, files), "5 match(es) in 2 file(s)");

  const FindOutcome caseSensitive = SearchFiles(files, "ABC", false, true);
  ASSERT_EQ(caseSensitive.matches.size(), 3u);
  EXPECT_EQ(caseSensitive.matches[0].lineText, "ABC two");

  // "x$" finds the CRLF line ending in x: the carriage return goes first.
  const FindOutcome endsInX = SearchFiles(files, "x$", true, true);
  ASSERT_EQ(endsInX.matches.size(), 3u);
  EXPECT_EQ(endsInX.matches[0].lineText, "ends in x");
  EXPECT_EQ(endsInX.matches[0].lineNumber, 4);
}

TEST_F(FindInFilesTest, DisplayNamesAndTheFileCount) {
  files.paths = {dir / "crlf.txt", dir / "lf.txt", dir / "crlf.txt", "", dir / "missing.txt", dir.Path()};
  files.displayNames = {"same", "same"};  // shorter than the paths
  const FindOutcome outcome = SearchFiles(files, "abc", false, false);
  // crlf.txt twice gives its matches twice; the empty path, the missing file and the folder
  // give nothing.
  ASSERT_EQ(outcome.matches.size(), 3u + 2u + 3u);
  EXPECT_EQ(files.DisplayName(outcome.matches.front().fileIndex), "same");
  EXPECT_EQ(files.DisplayName(outcome.matches.back().fileIndex), dir / "crlf.txt");
  EXPECT_EQ(FindSummaryText(outcome.matches, files), "8 match(es) in 2 file(s)");
  EXPECT_EQ(FindSummaryText({}, files), "0 match(es) in 0 file(s)");
}

TEST_F(FindInFilesTest, ContentIsCutAt200BytesOnACharacterBoundary) {
  const std::string fits(200, 'a');
  const std::string longLine = std::string(249, 'b') + "Q";
  // 199 ASCII bytes, then a three-byte character across byte 200.
  const std::string wide = std::string(199, 'c') + "\xE2\x82\xAC" + "Q";
  WriteFile(dir / "long.txt", fits + "Q\n" + fits.substr(1) + "Q\n" + longLine + "\r\n" + wide + "\n");
  files.paths = {dir / "long.txt"};
  const FindOutcome outcome = SearchFiles(files, "q", false, false);
  ASSERT_EQ(outcome.matches.size(), 4u);
  EXPECT_EQ(ContentCell(outcome.matches[0]), fits + "...");  // 201 bytes
  EXPECT_EQ(ContentCell(outcome.matches[1]), fits.substr(1) + "Q");  // exactly 200
  EXPECT_EQ(ContentCell(outcome.matches[2]), std::string(200, 'b') + "...");
  EXPECT_EQ(ContentCell(outcome.matches[3]), std::string(199, 'c') + "...");
}

TEST_F(FindInFilesTest, AnInvalidExpressionFindsNothing) {
  for (const char* pattern : {"(", "[a-", "a{2,1}"}) {
    const FindOutcome outcome = SearchFiles(files, pattern, true, false);
    EXPECT_TRUE(outcome.invalidPattern) << pattern;
    EXPECT_TRUE(outcome.matches.empty());
  }
  // As plain text the same characters are just text.
  EXPECT_FALSE(SearchFiles(files, "(", false, false).invalidPattern);
}

TEST_F(FindInFilesTest, RegexLooksAtTheFirst4096BytesOfALine) {
  // A minified file: one 2 MB line, a hit at its start and one past 4096 bytes.
  std::string minified = "start" + std::string(2'000'000, 'a') + "late x";
  WriteFile(dir / "min.js", minified + "\n" + std::string(5000, 'a') + "x\n");
  files.paths = {dir / "min.js"};
  EXPECT_EQ(SearchFiles(files, "^start", true, true).matches.size(), 1u);
  EXPECT_TRUE(SearchFiles(files, "late", true, true).matches.empty());
  EXPECT_TRUE(SearchFiles(files, "x$", true, true).matches.empty());  // the cut is no line end
  // A backtracking pattern on the long lines ends (as no match) instead of running on.
  EXPECT_TRUE(SearchFiles(files, "(a|aa)*$", true, true).matches.empty());
  // Plain text searches the whole line.
  const FindOutcome plain = SearchFiles(files, "LATE X", false, false);
  ASSERT_EQ(plain.matches.size(), 1u);
  EXPECT_TRUE(plain.matches[0].lineCut);
  EXPECT_EQ(plain.matches[0].lineText.size(), kShownContentBytes);

  TestKit::ScopedSetting shorter("FindInFiles/MaxRegexLineBytes", "3");
  EXPECT_TRUE(SearchFiles(files, "start", true, true).matches.empty());
  EXPECT_EQ(SearchFiles(files, "sta", true, true).matches.size(), 1u);
}

TEST_F(FindInFilesTest, APipeIsSkippedNotWaitedFor) {
  const std::string pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  files.paths = {pipe, dir / "lf.txt"};
  EXPECT_EQ(SearchFiles(files, "second", false, true).matches.size(), 1u);
}

}  // namespace
}  // namespace Tarnwell
