// Rewriting copies that differ only in their line ends, on real files in a temp folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/model/line_ending_fix.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// Each line is "line N" plus end, so the CRLF and LF versions of the same count differ in size by
// exactly count bytes.
std::string Lines(int count, const std::string& end) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + end;
  return text;
}

// A local, existing copy with the given size. The pair test decides from this size and this path.
FileInstance Copy(const std::string& path, int64_t size) {
  FileInstance copy;
  copy.exists = true;
  copy.size = size;
  copy.absolutePath = path;
  copy.isLocal = true;
  return copy;
}

// A row over real files, with the sizes the scan would have recorded.
ComparisonResult RowOf(const std::vector<std::string>& paths, const std::string& status = "Different sizes") {
  // Sizes come from the files as they were just written, as a scan right after would record them.
  // The default status is one the rewrite acts on.
  ComparisonResult row;
  row.relativePath = "f.txt";
  for (const std::string& path : paths) {
    row.instances.push_back(Copy(path, static_cast<int64_t>(std::filesystem::file_size(path))));
  }
  row.status = status;
  return row;
}

// Sorted, because directory_iterator yields names in no fixed order.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// With a line count of 100, the other copy pairs only when its size differs by 90 to 110 bytes,
// bigger or smaller. Equal sizes do not pair, and neither do the cases with an http folder in
// either path.
TEST(LineEndingFixTest, CopiesPairWhenTheirSizesDifferByAboutTheLineCount) {
  struct Case {
    int64_t otherSize;
    std::string otherPath;
    bool pairs;
  };
  const Case cases[] = {
      {1000 + 89, "/b/f.txt", false}, {1000 + 90, "/b/f.txt", true},  {1000 + 110, "/b/f.txt", true},
      {1000 + 111, "/b/f.txt", false}, {1000 - 100, "/b/f.txt", true}, {1000, "/b/f.txt", false},
      {1100, "/cache/http/f.txt", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LooksLikeLineEndingPair(Copy("/a/f.txt", 1000), Copy(c.otherPath, c.otherSize), 100), c.pairs)
        << c.otherSize << " " << c.otherPath;
  }
  EXPECT_FALSE(LooksLikeLineEndingPair(Copy("/http/f.txt", 1000), Copy("/b/f.txt", 1100), 100));
}

TEST(LineEndingFixTest, ThePairsCrLfCopyIsRewrittenInPlaceKeepingItsMode) {
  ScopedTempDir dir;
  // 100 CRLF lines against 100 LF lines: a difference of 100 bytes for 100 line feeds.
  WriteFile(dir / "a/run.sh", Lines(100, "\r\n"));
  WriteFile(dir / "b/run.sh", Lines(100, "\n"));
  // The mode is set before the rewrite, so the check below shows that it survives the replacement.
  ASSERT_EQ(chmod((dir / "a/run.sh").c_str(), 0755), 0);
  // A file already named with .bak must come through unchanged, so the rewrite neither overwrites
  // nor removes it.
  WriteFile(dir / "a/run.sh.bak", "the user's own backup");
  EXPECT_EQ(CountLineFeeds(dir / "a/run.sh"), 100u);

  // FindLineEndingPairs picks pairs from the rows and NormalizeLineEndingPairs rewrites their
  // copies. A copy that already uses LF is neither rewritten nor failed.
  LineEndingFixOutcome outcome = NormalizeLineEndingPairs(FindLineEndingPairs({RowOf({dir / "a/run.sh", dir / "b/run.sh"})}));
  EXPECT_EQ(outcome.checkedPairs, 1);
  EXPECT_EQ(outcome.normalizedPairs, 1);
  EXPECT_TRUE(outcome.failedPaths.empty());  // the LF copy needed no change
  EXPECT_EQ(ReadFile(dir / "a/run.sh"), Lines(100, "\n"));
  struct stat info{};
  ASSERT_EQ(stat((dir / "a/run.sh").c_str(), &info), 0);
  // Only the permission bits are compared; the mask removes the file-type bits.
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  EXPECT_EQ(ReadFile(dir / "a/run.sh.bak"), "the user's own backup");
  EXPECT_EQ(FilesIn(dir / "a"), (std::vector<std::string>{"run.sh", "run.sh.bak"}));  // no helper file left
  // The report gives the checked and normalized counts.
  EXPECT_EQ(LineEndingFixReport(outcome),
            "Auto-Normalize Complete!\n\nFiles checked: 1\nFiles normalized: 1\n\nAll line endings have been "
            "converted to Unix format (\\n).");
}

TEST(LineEndingFixTest, RowsThatDoNotDifferAndCopiesThatAreNotTextAreLeftAlone) {
  ScopedTempDir dir;
  WriteFile(dir / "a/f.txt", Lines(100, "\r\n"));
  WriteFile(dir / "b/f.txt", Lines(100, "\n"));
  // The binary copies still differ in size by 100 with 100 line feeds each, so they pair. The NUL
  // byte then makes the rewrite refuse both.
  WriteFile(dir / "a/bin", Lines(99, "\r\n") + std::string("x\0\r\n", 4));
  WriteFile(dir / "b/bin", Lines(99, "\n") + std::string("x\0\n", 3));
  const std::string crlf = ReadFile(dir / "a/f.txt");

  // Each of these statuses yields no pair, even though the files would pair by size.
  for (const char* status : {"Content differs (same size)", "Minor differences (whitespace/line-endings only)",
                             "Identical", "Only in Source 1"}) {
    LineEndingFixOutcome outcome = NormalizeLineEndingPairs(FindLineEndingPairs({RowOf({dir / "a/f.txt", dir / "b/f.txt"}, status)}));
    EXPECT_EQ(outcome.checkedPairs, 0) << status;
  }
  LineEndingFixOutcome binary = NormalizeLineEndingPairs(FindLineEndingPairs({RowOf({dir / "a/bin", dir / "b/bin"})}));
  EXPECT_EQ(binary.checkedPairs, 1);
  EXPECT_EQ(binary.normalizedPairs, 0);
  // Both copies are listed as failed, in row order, and neither file is changed.
  EXPECT_EQ(binary.failedPaths, (std::vector<std::string>{dir / "a/bin", dir / "b/bin"}));
  EXPECT_EQ(LineEndingFixReport(binary), "");  // nothing rewritten: no report
  EXPECT_EQ(ReadFile(dir / "a/f.txt"), crlf);
  EXPECT_EQ(ReadFile(dir / "a/bin"), Lines(99, "\r\n") + std::string("x\0\r\n", 4));
}

// b and c have equal sizes, so they never pair with each other. a yields one pair, not two.
TEST(LineEndingFixTest, ThreeCopiesPairOnlyWhereTheRecordedSizesDiffer) {
  ScopedTempDir dir;
  WriteFile(dir / "a/f.txt", Lines(50, "\r\n"));
  WriteFile(dir / "b/f.txt", Lines(50, "\n"));
  WriteFile(dir / "c/f.txt", Lines(50, "\n"));
  LineEndingFixOutcome outcome = NormalizeLineEndingPairs(FindLineEndingPairs({RowOf({dir / "a/f.txt", dir / "b/f.txt", dir / "c/f.txt"})}));
  EXPECT_EQ(outcome.checkedPairs, 1);
  EXPECT_EQ(outcome.normalizedPairs, 1);
  EXPECT_EQ(ReadFile(dir / "a/f.txt"), Lines(50, "\n"));

  // A failed rewrite is reported after the count.
  outcome.failedPaths = {"x", "y"};
  EXPECT_TRUE(LineEndingFixReport(outcome).ends_with("(\\n).\n\nFailed to normalize 2 file(s)."));
}

TEST(LineEndingFixTest, TheRewriteTurnsLoneCrIntoLfAndCannotBeRedirected) {
  ScopedTempDir dir;
  // A lone CR, a CRLF and an LF each end up as a single LF.
  WriteFile(dir / "f.txt", "a\rb\r\nc\n");
  WriteFile(dir / "victim", "keep");
  // A link sits at the helper name next to the file. The rewrite must not write through it, as the
  // unchanged victim shows.
  ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / "f.txt.tmp_normalize").c_str()), 0);
  EXPECT_EQ(NormalizeFileLineEndings(dir / "f.txt"), LineEndingRewrite::Rewritten);
  EXPECT_EQ(ReadFile(dir / "f.txt"), "a\nb\nc\n");
  EXPECT_EQ(ReadFile(dir / "victim"), "keep");
  // A second run finds no CR left and writes nothing.
  EXPECT_EQ(NormalizeFileLineEndings(dir / "f.txt"), LineEndingRewrite::NothingToChange);
  // A missing file gives Failed, not NothingToChange, and counts zero line feeds.
  EXPECT_EQ(NormalizeFileLineEndings(dir / "missing"), LineEndingRewrite::Failed);
  EXPECT_EQ(CountLineFeeds(dir / "missing"), 0u);
}

TEST(LineEndingFixTest, AFileThatCannotBeReplacedStaysAsItWas) {
  // Root ignores the folder's write bit, so the replacement would succeed and the check would not
  // hold.
  if (geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
  ScopedTempDir dir;
  WriteFile(dir / "ro/g.txt", "x\r\n");
  // Without write permission on the folder the rewritten copy cannot be put in place, and the
  // original must stay intact.
  ASSERT_EQ(chmod((dir / "ro").c_str(), 0555), 0);
  EXPECT_EQ(NormalizeFileLineEndings(dir / "ro/g.txt"), LineEndingRewrite::Failed);
  EXPECT_EQ(ReadFile(dir / "ro/g.txt"), "x\r\n");
  // Write permission is restored so the temp folder can be removed.
  chmod((dir / "ro").c_str(), 0755);
}

}  // namespace
}  // namespace Tarnwell
