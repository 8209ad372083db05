// The content check of copies larger than the parallel-hash threshold, against
// sha256sum, and the whitespace test past a long common prefix, against tr.
#include <gtest/gtest.h>

#include <random>

#include "engine/content_check.h"
#include "engine/normalized_text.h"
#include "private_hash_cache_test.h"
#include "sha256sum_oracle.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

std::string RandomText(size_t size, unsigned seed, const std::string& alphabet) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string text(size, ' ');
  for (char& c : text) c = alphabet[pick(random)];
  return text;
}

class LargeCopyCheckTest : public TestKit::PrivateHashCacheTest {
 protected:
  // A row of one file per content, each instance listed with its size.
  ComparisonResult Row(const std::vector<std::string>& contents) {
    ComparisonResult row;
    row.relativePath = "big.bin";
    for (size_t i = 0; i < contents.size(); ++i) {
      FileInstance instance;
      instance.sourceIndex = i;
      instance.exists = true;
      instance.size = static_cast<int64_t>(contents[i].size());
      instance.listedPath = row.relativePath;
      WriteFile(Copy(i), contents[i]);
      row.instances.push_back(instance);
    }
    row.status = row.GetStatusText();
    return row;
  }

  std::string Copy(size_t index) const { return dir_ / ("copy" + std::to_string(index)); }

  CopyFetcher Fetcher() const {
    return [this](size_t index, const std::string&) { return Copy(index); };
  }
};

TEST_F(LargeCopyCheckTest, CopiesOverTheThresholdGetTheirOwnDigestsAndStatus) {
  const size_t size = static_cast<size_t>(kParallelHashBytes) + 70000;  // a little over, not block-aligned
  const std::string base = RandomText(size, 1, "abcdefgh \t\r\n");
  std::string changed = base;
  changed[size - 100] = changed[size - 100] == 'x' ? 'y' : 'x';  // near the end
  std::string blanks = base;
  blanks.insert(blanks.rfind(' ') + 1, "\t ");  // a longer run of blanks near the end: minor, other size

  struct Case {
    std::vector<std::string> contents;
    std::string status;
    bool different, minor;
  };
  const Case cases[] = {
      {{base, base}, "Identical", false, false},
      {{base, changed}, "Content differs (same size)", true, false},
      {{base, base, blanks}, "Minor differences (whitespace/line-endings only)", true, true},
      {{base, changed, base}, "Content differs (same size)", true, false},
  };
  for (const Case& c : cases) {
    ComparisonResult row = Row(c.contents);
    CompareContent(row, Fetcher());
    EXPECT_EQ(row.status, c.status);
    EXPECT_EQ(row.contentDifferent, c.different) << c.status;
    EXPECT_EQ(row.isMinorDiff, c.minor) << c.status;
    for (size_t i = 0; i < c.contents.size(); ++i) EXPECT_EQ(row.instances[i].hash, TestKit::Sha256sumOf(Copy(i))) << i;
  }
}

// Texts that share a long random prefix and then part, where the part after it may begin
// inside a run of blanks or just after a carriage return: the answer is what perl gives for
// the same rule (carriage returns dropped, each run of blanks and tabs one blank).
TEST_F(LargeCopyCheckTest, WhitespaceTestPastALongCommonPrefixAgreesWithPerl) {
  const std::string prefix = RandomText(70000, 2, "ab \t\r\n");  // over one read block
  const std::string tails[] = {"", " ", "\t", "\r", " \r", "\tb", "\r b", "b", " \r\tb"};
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string arguments;
  for (const std::string& left : tails)
    for (const std::string& right : tails)
      for (const char* last : {" ", "a"}) {
        const std::string a = dir_ / ("a" + std::to_string(pairs.size())),
                          b = dir_ / ("b" + std::to_string(pairs.size()));
        WriteFile(a, prefix + left + "end");
        WriteFile(b, prefix.substr(0, prefix.size() - 1) + last + right + "end");
        arguments += " " + ShellQuote(a) + " " + ShellQuote(b);
        pairs.emplace_back(a, b);
      }
  const std::string oracle =
      "perl -e 'sub n { local $/; open my $f, \"<\", shift; my $t = <$f>; $t =~ s/\\r//g; $t =~ s/[ \\t]+/ /g; $t }"
      " while (@ARGV) { my ($a, $b) = splice @ARGV, 0, 2; print n($a) eq n($b) ? \"1\\n\" : \"0\\n\" }'";
  const std::vector<std::string> verdicts = TestKit::Lines(RunShell(oracle + arguments).out);
  ASSERT_EQ(verdicts.size(), pairs.size());
  int equalCases = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const bool expected = verdicts[i] == "1";
    equalCases += expected ? 1 : 0;
    EXPECT_EQ(NormalizedTextsEqual(pairs[i].first, pairs[i].second), expected) << i;
    EXPECT_EQ(NormalizedTextsEqual(pairs[i].second, pairs[i].first), expected) << i;
  }
  EXPECT_GT(equalCases, 10);
}

}  // namespace
}  // namespace Tarnwell
