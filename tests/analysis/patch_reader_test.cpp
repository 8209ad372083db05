/*
 * Checks ParsePatchFile, which splits unified-diff text into entries, each with old, new and
 * target paths, its hunks, a binary flag and the raw text it spans. Each test feeds hand-built
 * patch text and compares the fields it reads. The inputs cover quoted and unquoted names,
 * /dev/null sides, CR LF header lines, malformed hunk headers, binary notices, git binary patches
 * and body lines that look like headers. Ranges folds a hunk's four numbers into one string, so
 * one expectation covers them all.
 */
#include "analysis/patch_reader.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// Formats a hunk as "oldStart,oldCount newStart,newCount". For example, the header "@@ -5 +7 @@"
// yields "5,1 7,1" in the header test below.
std::string Ranges(const PatchHunk& h) {
  return std::to_string(h.oldStart) + "," + std::to_string(h.oldCount) + " " + std::to_string(h.newStart) + "," +
         std::to_string(h.newCount);
}

TEST(PatchReaderTest, EntriesPathsAndRawText) {
  // Six entries are expected from this text: x.c with one hunk; gone, whose new side is /dev/null;
  // added, whose old side is /dev/null; abc, whose new side "a/" strips to nothing; a pair of
  // quoted names with escapes; and a name whose quote never closes.
  const std::string text =
      "diff -ruN a/src/x.c b/src/x.c\n"
      "index 123..456\n"
      "--- a/src/x.c\t2020-01-01 00:00:00.000000000 +0000\r\n"
      "+++ b/src/x.c\t2020-01-02 00:00:00.000000000 +0000\r\n"
      "@@ -1,2 +1,2 @@ int main()\r\n"
      " keep\r\n"
      "-old\n"
      "+new\n"
      "\\ No newline at end of file\n"
      "\n"
      "diff -ruN a/gone b/gone\n"
      "--- a/gone\n"
      "+++ /dev/null\n"
      "--- /dev/null\n"
      "+++ b/added\n"
      "--- abc\n"
      "+++ a/\n"
      "--- \"a/new file.txt\"\t1970-01-01 00:00:00.000000000 +0000\n"
      "+++ \"b/odd \\\"name\\\" \\303\\251\\t\\\\.txt\"\t2020-01-01 00:00:00.000000000 +0000\n"
      "--- \"a/unclosed\n"
      "+++ b/git names keep blanks.txt\t\n";
  auto entries = ParsePatchFile(text);
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].oldPath, "src/x.c");
  EXPECT_EQ(entries[0].newPath, "src/x.c");
  EXPECT_EQ(entries[0].targetPath, "src/x.c");
  ASSERT_EQ(entries[0].hunks.size(), 1u);
  EXPECT_EQ(Ranges(entries[0].hunks[0]), "1,2 1,2");
  // The three lines fill both counts of 2 in "-1,2 +1,2". The no-newline marker and the blank line
  // that follow are kept out of the hunk lines.
  EXPECT_EQ(entries[0].hunks[0].lines, (std::vector<std::string>{" keep", "-old", "+new"}));
  // The raw text begins at the --- line, not at the diff or index lines, and its CR LF endings
  // come back as LF. It runs through the next entry's diff line, so the marker and the blank line
  // belong to this entry.
  EXPECT_EQ(entries[0].rawText,
            "--- a/src/x.c\t2020-01-01 00:00:00.000000000 +0000\n+++ b/src/x.c\t2020-01-02 00:00:00.000000000 +0000\n"
            "@@ -1,2 +1,2 @@ int main()\n keep\n-old\n+new\n\\ No newline at end of file\n\ndiff -ruN a/gone b/gone\n");
  EXPECT_FALSE(entries[0].binary);

  EXPECT_EQ(entries[1].targetPath, "gone");
  EXPECT_EQ(entries[1].newPath, "/dev/null");
  EXPECT_EQ(entries[2].oldPath, "/dev/null");
  EXPECT_EQ(entries[2].targetPath, "added");
  EXPECT_EQ(entries[3].oldPath, "abc");
  // A new side of "a/" strips to an empty name, so the target is empty, while the unprefixed old
  // name is kept as written.
  EXPECT_EQ(entries[3].targetPath, "");
  EXPECT_EQ(entries[4].oldPath, "new file.txt");
  // The octal, quote, tab and backslash escapes inside the quotes are decoded. The tab after the
  // closing quote ends the name.
  EXPECT_EQ(entries[4].targetPath, "odd \"name\" \xc3\xa9\t\\.txt");
  // Without a closing quote, the name is neither decoded nor stripped of its a/ prefix.
  EXPECT_EQ(entries[5].oldPath, "\"a/unclosed");
  // An unquoted name keeps its blanks and ends at the tab, even with nothing after it.
  EXPECT_EQ(entries[5].targetPath, "git names keep blanks.txt");
}

// A missing count reads as 1. A range that is absent or unreadable keeps start 0 and count 1. A
// start too large to fit resets the whole header, so "@@ -99999999999,2 +1,1 @@" gives "0,1 0,1",
// not "0,2 1,1".
TEST(PatchReaderTest, HunkHeadersAreReadAsFarAsTheyFit) {
  struct Case {
    const char* header;
    const char* ranges;
  } cases[] = {
      {"@@ -5 +7 @@", "5,1 7,1"},
      {"@@ -5,0 +6,2 @@ void f()", "5,0 6,2"},
      {"@@ garbage @@", "0,1 0,1"},
      {"@@ -12,3 @@", "12,3 0,1"},
      {"@@ -99999999999,2 +1,1 @@", "0,1 0,1"},
  };
  for (const Case& c : cases) {
    // A minimal --- and +++ pair before each header makes that header the only hunk of a single
    // entry.
    auto entries = ParsePatchFile(std::string("--- a/x\n+++ b/x\n") + c.header + "\n");
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0].hunks.size(), 1u);
    EXPECT_EQ(Ranges(entries[0].hunks[0]), c.ranges) << c.header;
  }
}

// A "Binary files ... differ" line outside a hunk becomes an entry of its own, marked binary.
// Inside a hunk, while its counts are still open, the same words are ordinary body lines.
TEST(PatchReaderTest, BinaryNoticesAreEntriesOfTheirOwn) {
  const std::string text =
      "Binary files a/first.bin and b/first.bin differ\n"
      "--- a/notes.txt\n"
      "+++ b/notes.txt\n"
      "@@ -1,1 +1,2 @@\n"
      " Binary files are kept apart\n"
      "+Binary files a/x and b/x differ\n"
      "Binary files a/one and two.bin and b/one and two.bin differ\n"
      "Binary files /dev/null and b/new.bin differ\n";
  auto entries = ParsePatchFile(text);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_TRUE(entries[0].binary);
  EXPECT_EQ(entries[0].targetPath, "first.bin");
  EXPECT_FALSE(entries[1].binary) << "text that merely mentions binary files";
  // The hunk "-1,1 +1,2" needs one context line and one added line. The second mention of binary
  // files is that added line.
  EXPECT_EQ(entries[1].hunks[0].lines.size(), 2u);
  EXPECT_TRUE(entries[2].binary);
  // The notice is split so that the name keeps its inner " and ", on both sides alike.
  EXPECT_EQ(entries[2].targetPath, "one and two.bin");
  // The raw text of a binary entry stops where the next notice begins.
  EXPECT_EQ(entries[2].rawText, "Binary files a/one and two.bin and b/one and two.bin differ\n");
  EXPECT_EQ(entries[3].oldPath, "/dev/null");
  EXPECT_EQ(entries[3].targetPath, "new.bin");
}

// A "GIT binary patch" line turns the entry opened by its diff --git line into a binary entry.
// Since there are no --- and +++ lines, the entry is named from the diff line, and quoted names
// there are decoded too.
TEST(PatchReaderTest, GitBinaryPatchesAreBinaryEntriesNamedByTheirDiffLine) {
  const std::string text =
      "diff --git a/one and two.bin b/one and two.bin\n"
      "index d616f15..9dda50f 100644\n"
      "GIT binary patch\n"
      "literal 5\n"
      "McmV+{0n`4<JQ^FM\n"
      "\n"
      "diff --git a/t.txt b/t.txt\n"
      "--- a/t.txt\n"
      "+++ b/t.txt\n"
      "@@ -1 +1 @@\n"
      "-x\n"
      "+y\n"
      "diff --git \"a/sp\\303\\251.bin\" \"b/sp\\303\\251.bin\"\n"
      "new file mode 100644\n"
      "GIT binary patch\n";
  auto entries = ParsePatchFile(text);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].binary);
  EXPECT_EQ(entries[0].targetPath, "one and two.bin");
  // As for text entries, the raw text skips the diff and index lines and runs through the next
  // diff --git line.
  EXPECT_EQ(entries[0].rawText, "GIT binary patch\nliteral 5\nMcmV+{0n`4<JQ^FM\n\ndiff --git a/t.txt b/t.txt\n");
  EXPECT_FALSE(entries[1].binary);
  EXPECT_EQ(entries[1].targetPath, "t.txt");
  EXPECT_TRUE(entries[2].binary);
  EXPECT_EQ(entries[2].targetPath, "sp\xc3\xa9.bin");
}

// The hunk counts decide where a hunk ends. The "--- a comment" and "+++ plus signs" lines fall
// inside "-1,2 +1,2" as one removed and one added line, and " select 1;" completes both counts.
// Only then does the following --- line open a new entry.
TEST(PatchReaderTest, HeaderCountsKeepBodyLinesThatLookLikeHeaders) {
  const std::string text =
      "--- a/query.sql\n"
      "+++ b/query.sql\n"
      "@@ -1,2 +1,2 @@\n"
      "--- a comment\n"
      "+++ plus signs\n"
      " select 1;\n"
      "--- a/next.txt\n"
      "+++ b/next.txt\n"
      "@@ -1,1 +1,1 @@\n"
      "-x\n"
      "+y\n";
  auto entries = ParsePatchFile(text);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].hunks[0].lines, (std::vector<std::string>{"--- a comment", "+++ plus signs", " select 1;"}));
  EXPECT_EQ(entries[1].targetPath, "next.txt");
  EXPECT_EQ(entries[1].hunks[0].lines, (std::vector<std::string>{"-x", "+y"}));
  // Empty input gives no entries. So does a +++ line with no --- line before it.
  EXPECT_TRUE(ParsePatchFile("").empty());
  EXPECT_TRUE(ParsePatchFile("just some text\n+++ b/x\n@@ -1 +1 @@\n").empty());
}

}  // namespace
}  // namespace Tarnwell
