/*
 * Checks MakeFilePatch, which reads two files and writes a unified diff with a/ and b/ headers and
 * UTC stamps. It also covers FormatPatchTimestamp, JoinFilePatches and the whole-file read and
 * write helpers. The fixture writes each present side to a temp file and passes an empty path for
 * a missing one, always under the name dir/f.txt. Most tests compare the hunk text after the two
 * header lines, the hunk count, and the identical and binary flags.
 */
#include "analysis/patch_writer.h"

#include <gtest/gtest.h>

#include <optional>

#include "analysis/whole_file.h"
#include "support/test_support.h"
#include "text_fixtures.h"

namespace Tarnwell {
namespace {

using TestKit::Numbered;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// The stamp expected for a side that cannot be read. Its length, 35, is checked below.
const std::string kEpoch = "1970-01-01 00:00:00.000000000 +0000";

// The patch text after its two header lines.
std::string Hunks(const FilePatch& patch) {
  // Finds the second line feed. With fewer than two lines the whole text is returned; for the
  // empty diffText of an identical pair, the first find gives npos, npos + 1 wraps to 0, and the
  // second find fails too.
  const size_t second = patch.diffText.find('\n', patch.diffText.find('\n') + 1);
  return second == std::string::npos ? patch.diffText : patch.diffText.substr(second + 1);
}

class PatchWriterTest : public testing::Test {
 protected:
  // MakeFilePatch on two texts (none: an empty path) with the given context.
  FilePatch Make(const std::optional<std::string>& oldText, const std::optional<std::string>& newText,
                 int32_t context = 3) {
    std::string oldPath, newPath;
    // A path is set only for a side that is present, so a nullopt side reaches MakeFilePatch as an
    // empty path.
    if (oldText) WriteFile(oldPath = dir_ / "old", *oldText);
    if (newText) WriteFile(newPath = dir_ / "new", *newText);
    return MakeFilePatch(oldPath, newPath, "dir/f.txt", context);
  }

  ScopedTempDir dir_;
};

TEST_F(PatchWriterTest, HeadersCarryPathsAndUtcStamps) {
  WriteFile(dir_ / "old", "a\n");
  WriteFile(dir_ / "new", "b\n");
  // touch sets a fixed modification time. The stamp must show it in UTC, with nine fraction
  // digits.
  ASSERT_EQ(TestKit::RunShell("touch -d @1614834367 " + TestKit::ShellQuote(dir_ / "old")).exitCode, 0);
  EXPECT_EQ(FormatPatchTimestamp(dir_ / "old"), "2021-03-04 05:06:07.000000000 +0000");
  EXPECT_EQ(FormatPatchTimestamp(dir_ / "missing"), kEpoch);
  EXPECT_EQ(kEpoch.size(), 35u);

  FilePatch patch = MakeFilePatch(dir_ / "old", dir_ / "new", "dir/f.txt", 3);
  // The new file keeps the time it was written, so its stamp is taken from FormatPatchTimestamp
  // itself.
  EXPECT_EQ(patch.diffText, "--- a/dir/f.txt\t2021-03-04 05:06:07.000000000 +0000\n+++ b/dir/f.txt\t" +
                                FormatPatchTimestamp(dir_ / "new") + "\n@@ -1,1 +1,1 @@\n-a\n+b\n");
  EXPECT_EQ(patch.relativePath, "dir/f.txt");
  EXPECT_EQ(patch.hunkCount, 1);
  EXPECT_FALSE(patch.binary || patch.identical);

  // A path that cannot be read is an empty side with the epoch stamp.
  patch = MakeFilePatch(dir_ / "missing", dir_ / "new", "x", 3);
  EXPECT_EQ(patch.diffText.substr(0, patch.diffText.find('\n')), "--- a/x\t" + kEpoch);
  // A missing old side counts as empty: the old range is 0,0, and every new line is added.
  EXPECT_EQ(Hunks(patch), "@@ -0,0 +1,1 @@\n+b\n");
}

TEST_F(PatchWriterTest, HunkRangesAndContext) {
  std::string withInsert = Numbered(1, 2) + "new A\nnew B\nnew C\n" + Numbered(3, 19) + "changed 20\n" + Numbered(21, 30);
  std::string removedMiddle = Numbered(1, 2) + Numbered(4, 5);
  struct Case {
    const char* name;
    std::optional<std::string> oldText, newText;
    int32_t context;
    std::string hunks;
    int32_t hunkCount;
  } cases[] = {
      {"added file", std::nullopt, "x\ny\nz\n", 3, "@@ -0,0 +1,3 @@\n+x\n+y\n+z\n", 1},
      {"removed file", "x\ny\n", std::nullopt, 3, "@@ -1,2 +0,0 @@\n-x\n-y\n", 1},
      {"change at line 1", "one\n" "line 2\nline 3\nline 4\nline 5\nline 6\nline 7\nline 8\nline 9\nline 10\n",
       "ONE\n" "line 2\nline 3\nline 4\nline 5\nline 6\nline 7\nline 8\nline 9\nline 10\n", 3,
       "@@ -1,4 +1,4 @@\n-one\n+ONE\n line 2\n line 3\n line 4\n", 1},
      {"removal with no context", "line 1\nline 2\nline 3\nline 4\nline 5\n", removedMiddle, 0,
       "@@ -3,1 +2,0 @@\n-line 3\n", 1},
      {"insertion with no context", "a\nb\n", "a\nN\nb\n", 0, "@@ -1,0 +2,1 @@\n+N\n", 1},
      {"CR LF and a missing final line feed write plain lines", "a\r\nb\r\nc", "a\r\nB\r\nc", 0,
       "@@ -2,1 +2,1 @@\n-b\n+B\n", 1},
  };
  for (const Case& c : cases) {
    FilePatch patch = Make(c.oldText, c.newText, c.context);
    EXPECT_EQ(Hunks(patch), c.hunks) << c.name;
    EXPECT_EQ(patch.hunkCount, c.hunkCount) << c.name;
  }

  FilePatch shifted = Make(Numbered(1, 30), withInsert);
  EXPECT_EQ(shifted.hunkCount, 2);
  EXPECT_NE(Hunks(shifted).find("\n@@ -17,7 +20,7 @@\n"), std::string::npos) << Hunks(shifted);

  // Changes share a hunk across six unchanged lines, not across seven.
  auto twoChanges = [&](int gap) {
    return Make("x\n" + Numbered(1, gap) + "y\n", "X\n" + Numbered(1, gap) + "Y\n").hunkCount;
  };
  EXPECT_EQ(twoChanges(6), 1);
  EXPECT_EQ(twoChanges(7), 2);
}

// With the default form, pairs differing only in carriage returns or in the final line feed count
// as identical, with no diff text and 0 hunks. A pair whose side holds the control bytes below is
// binary and gets a one-line notice, unless both sides are equal.
TEST_F(PatchWriterTest, IdenticalAndBinaryPairs) {
  struct Case {
    const char* name;
    std::string oldText, newText;
    bool identical, binary;
    std::string diffText;
  } cases[] = {
      {"equal lines", "a\nb\n", "a\nb\n", true, false, ""},
      {"only carriage returns differ", "a\r\nb\r\n", "a\nb\n", true, false, ""},
      {"only the final line feed differs", "a\nb", "a\nb\n", true, false, ""},
      {"binary old, text new", std::string("\0\1\2", 3), "text\n", false, true,
       "Binary files a/dir/f.txt and b/dir/f.txt differ\n"},
      {"equal binary", std::string("\0\1\2", 3), std::string("\0\1\2", 3), true, true, ""},
  };
  for (const Case& c : cases) {
    FilePatch patch = Make(c.oldText, c.newText);
    EXPECT_EQ(patch.identical, c.identical) << c.name;
    EXPECT_EQ(patch.binary, c.binary) << c.name;
    EXPECT_EQ(patch.diffText, c.diffText) << c.name;
    EXPECT_EQ(patch.hunkCount, c.identical ? 0 : 1) << c.name;
  }
  // Two empty paths are two missing sides, which count as identical.
  FilePatch none = MakeFilePatch("", "", "x", 3);
  EXPECT_TRUE(none.identical);
  EXPECT_EQ(none.diffText, "");
}

TEST_F(PatchWriterTest, JoiningSkipsIdenticalPatchesAndEndsEachWithALineFeed) {
  FilePatch identical;
  identical.identical = true;
  identical.diffText = "ignored\n";
  FilePatch open, closed, empty;
  open.diffText = "--- a/x\n+++ b/x\n@@ -1,1 +1,1 @@\n-a\n+b";
  closed.diffText = "Binary files a/y and b/y differ\n";
  // Identical patches and empty texts are skipped, and a text without a final line feed gets one.
  // That keeps open's last hunk line from running into closed's notice.
  EXPECT_EQ(JoinFilePatches({identical, open, empty, closed}), open.diffText + "\n" + closed.diffText);
  EXPECT_EQ(JoinFilePatches({}), "");
  EXPECT_EQ(JoinFilePatches({identical}), "");
}

TEST_F(PatchWriterTest, WholeFilesAreReadAndReplaced) {
  const std::string path = dir_ / "p.patch";
  // The round trip keeps every byte, CR and zero included.
  EXPECT_TRUE(WriteWholeFile(std::string("a\r\n\0b", 5), path));
  EXPECT_EQ(ReadWholeFile(path), std::string("a\r\n\0b", 5));
  // A shorter write replaces the file instead of overwriting only its start.
  EXPECT_TRUE(WriteWholeFile("short", path));
  EXPECT_EQ(ReadWholeFile(path), "short");
  // Failure shows as false from a write and as an empty string from a read.
  EXPECT_FALSE(WriteWholeFile("x", dir_ / "no/such/folder/p.patch"));
  EXPECT_EQ(ReadWholeFile(dir_ / "missing"), "");
}

}  // namespace
}  // namespace Tarnwell
