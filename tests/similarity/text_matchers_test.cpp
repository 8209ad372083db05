/*
 * Tests the word matcher (JaccardMatcher) and the line matcher (LineSimilarityMatcher) on texts
 * written to temporary files. Both turn each file into a set, of normalised words or of trimmed
 * lines, and score the overlap as shared items over all items. Order and repetition therefore
 * don't count, and two empty sets score 1.0. The tests pin names and extension lists, the
 * tokenising and line-splitting rules with their option fields, and a zero score for missing,
 * folder and unreadable paths, even against themselves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/similarity/jaccard_matcher.h"
#include "engine/similarity/line_similarity_matcher.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedTempDir;
using TestKit::WriteFile;

using Words = std::vector<std::string>;

// Scores two texts, written to files, with matcher.
double Score(const SimilarityMatcher& matcher, const std::string& text1, const std::string& text2) {
  // Each call makes its own temporary folder, so cases never see each other's files.
  ScopedTempDir dir;
  WriteFile(dir / "one", text1);
  WriteFile(dir / "two", text2);
  return matcher.Similarity(dir / "one", dir / "two");
}

TEST(TextMatchersTest, NamesDescriptionsAndExtensions) {
  JaccardMatcher words;
  LineSimilarityMatcher lines;
  EXPECT_EQ(words.GetName(), "Jaccard");
  EXPECT_EQ(lines.GetName(), "Line-based");
  EXPECT_EQ(words.GetDescription(), "Word-based similarity for text files");
  EXPECT_EQ(lines.GetDescription(), "Line-by-line similarity for structured text");
  // The word list has 16 extensions and the line list 25; .sql is in both.
  EXPECT_EQ(words.GetExtensions().size(), 16u);
  EXPECT_EQ(lines.GetExtensions().size(), 25u);
  for (const char* extension : {".txt", ".properties", ".conf", ".sql"}) EXPECT_TRUE(words.CanHandle(extension));
  for (const char* extension : {".cpp", ".pyw", ".r", ".sql"}) EXPECT_TRUE(lines.CanHandle(extension));
  // CanHandle matches exactly, so an empty string, a lone dot, a name without its dot, an
  // upper-case form and an image extension all fail.
  for (const char* extension : {"", ".", "txt", ".TXT", ".png"}) EXPECT_FALSE(words.CanHandle(extension));
}

TEST(TextMatchersTest, WordsAndLinesScoreTheSameTextsApart) {
  JaccardMatcher words;
  LineSimilarityMatcher lines;
  struct Case {
    const char* text1;
    const char* text2;
    double byWords;
    double byLines;
  } cases[] = {
      {"The cat.", "the CAT", 1.0, 0.0},                  // punctuation stripped, case folded
      {"", "", 1.0, 1.0},                                 // two empty files are alike
      {"", "something", 0.0, 0.0},
      {"a b c\nd", "x y\n", 1.0, 0.0},                    // no word reaches two bytes
      {"a\nb\na\n", "b\na", 1.0, 1.0},                    // sets: order and repetition don't count
      {"one\r\ntwo\r\n", "one\ntwo\n", 1.0, 1.0},         // CR goes with the trimming
      {"  \n\t\n", "\n", 1.0, 1.0},                       // only blank lines and no words
      {"alpha beta\ngamma", "alpha beta\ndelta", 0.5, 1.0 / 3.0},
  };
  // In the last case, the word sets {alpha, beta, gamma} and {alpha, beta, delta} share 2 of 4,
  // giving 0.5. The line sets {"alpha beta", "gamma"} and {"alpha beta", "delta"} share 1 of 3. In
  // "a b c\nd" against "x y\n", no word survives the two-byte minimum, so both word sets are empty
  // and score 1.0.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Score(words, c.text1, c.text2), c.byWords) << c.text1 << " | " << c.text2;
    EXPECT_DOUBLE_EQ(Score(lines, c.text1, c.text2), c.byLines) << c.text1 << " | " << c.text2;
  }
}

TEST(TextMatchersTest, WordsAreStrippedOfAsciiPunctuationAndFolded) {
  JaccardMatcher words;
  // Tab, vertical tab, form feed, CR and LF all separate words. "---" strips to nothing and "(x)"
  // to the one-byte "x", so both are dropped.
  EXPECT_EQ(words.Tokenize("Hello, hello!\tWORLD\v--- (x) \"quoted\"\f\r\nend"),
            (Words{"hello", "hello", "world", "quoted", "end"}));
  // Only the ends are stripped; the inner apostrophe stays.
  EXPECT_EQ(words.NormalizeWord("{[it's]}"), "it's");
  EXPECT_EQ(words.NormalizeWord("\xc2\xabMot\xc2\xbb"), "\xc2\xabmot\xc2\xbb");  // « » are not ASCII
  EXPECT_EQ(words.NormalizeWord("\xc3\x89T\xc3\x89"), "\xc3\x89t\xc3\x89");      // only ASCII folds
  words.caseSensitive = true;
  words.minWordLength = 1;
  // With these options "A" and "a" stay distinct, the one-byte "b" is kept, and "..." still
  // vanishes.
  EXPECT_EQ(words.Tokenize("A a -b- ..."), (Words{"A", "a", "b"}));
  // Case-sensitive, "The cat" and "the CAT" share no word.
  EXPECT_DOUBLE_EQ(Score(words, "The cat", "the CAT"), 0.0);
}

TEST(TextMatchersTest, LinesAreSplitAtLineFeedsAndTrimmed) {
  LineSimilarityMatcher lines;
  // A final line without LF is kept and blank lines are dropped. Trimming removes the spaces, the
  // tab and the CR.
  EXPECT_EQ(lines.SplitLines("  a  \n\n\tb\r\nlast"), (Words{"a", "b", "last"}));
  // A trailing LF adds no empty line.
  EXPECT_EQ(lines.SplitLines("x\n"), (Words{"x"}));
  lines.ignoreEmptyLines = false;
  // The whitespace-only line trims to "" and is kept, while the final LF still adds nothing.
  EXPECT_EQ(lines.SplitLines("a\n \nb\n"), (Words{"a", "", "b"}));
  lines.trimWhitespace = false;
  EXPECT_EQ(lines.SplitLines(" a\r\n\nb"), (Words{" a\r", "", "b"}));
  // Without trimming, "one\r" and "one" differ, so the CRLF text shares no line with the LF one.
  EXPECT_DOUBLE_EQ(Score(lines, "one\r\ntwo\r\n", "one\ntwo\n"), 0.0);
}

TEST(TextMatchersTest, MissingFoldersAndUnreadableFilesScoreZero) {
  ScopedTempDir dir;
  WriteFile(dir / "text.txt", "some words here");
  WriteFile(dir / "empty.txt", "");
  ::mkdir((dir / "folder.txt").c_str(), 0755);
  JaccardMatcher words;
  LineSimilarityMatcher lines;
  for (const SimilarityMatcher* matcher : std::vector<const SimilarityMatcher*>{&words, &lines}) {
    for (const char* bad : {"missing.txt", "folder.txt"}) {
      EXPECT_EQ(matcher->Similarity(dir / "text.txt", dir / bad), 0.0) << bad;
      EXPECT_EQ(matcher->Similarity(dir / bad, dir / bad), 0.0) << bad;
      // Two empty files score 1.0, yet a bad path against an empty file scores 0.
      EXPECT_EQ(matcher->Similarity(dir / bad, dir / "empty.txt"), 0.0) << bad;
    }
  }
}

TEST(TextMatchersTest, UnreadableFilesAreNotAlikeEvenToEachOther) {
  ScopedTempDir dir;
  WriteFile(dir / "empty.txt", "");
  std::vector<std::string> unreadable;
  // Mode 0 blocks a non-root user but not root, so root needs a different unreadable file.
  if (::geteuid() != 0) {
    for (const char* name : {"locked1.txt", "locked2.txt"}) {
      WriteFile(dir / name, "");
      ::chmod((dir / name).c_str(), 0);
      unreadable.push_back(dir / name);
    }
  } else {
    // Root reads any mode; this regular file opens but its first bytes can't be read.
    unreadable = {"/proc/self/mem", "/proc/self/mem"};
  }
  std::string content;
  // The file is regular, so the failure comes from reading it, not from a type check.
  ASSERT_TRUE(SimilarityMatcher::IsRegularFile(unreadable[0]));
  TestKit::LogCapture log;
  ASSERT_FALSE(SimilarityMatcher::ReadFileText(unreadable[0], content));
  // The failed read logs this ERROR.
  EXPECT_TRUE(log.HasLine("ERROR", "Failed to open file for similarity check: " + unreadable[0]));
  JaccardMatcher words;
  LineSimilarityMatcher lines;
  for (const SimilarityMatcher* matcher : std::vector<const SimilarityMatcher*>{&words, &lines}) {
    // Two unreadable files, or under root the same one twice, score 0 rather than matching as two
    // empty texts.
    EXPECT_EQ(matcher->Similarity(unreadable[0], unreadable[1]), 0.0) << matcher->GetName();
    EXPECT_EQ(matcher->Similarity(unreadable[0], dir / "empty.txt"), 0.0) << matcher->GetName();
  }
}

}  // namespace
}  // namespace Tarnwell
