// What the archive commands report, over real zips made with zip and read back with unzip.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/model/archive_comparison_report.h"
#include "mainwindow/model/archive_contents_report.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Lines;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Each test gets its own fixture, and so its own temporary folder, which dir removes afterwards.
class ArchiveReportsTest : public ::testing::Test {
 protected:
  // A zip of `files` files (f00.txt, f01.txt, ... of 1, 2, ... bytes) spread over `folders`
  // folders (d0/, d1/, ...), made with zip -r; every folder is an entry of its own.
  std::string MakeZip(const std::string& name, int files, int folders) {
    // The source tree sits beside the zip as <name>.tree; the archive-against-folder test edits
    // pack.tree and uses it as the folder side.
    const std::string tree = dir / (name + ".tree");
    std::filesystem::create_directories(tree);
    // Folders are made first, so each is archived as its own "dN/" entry; every case has at least
    // as many files as folders, so none stays empty.
    for (int d = 0; d < folders; ++d) std::filesystem::create_directories(tree + "/d" + std::to_string(d));
    for (int f = 0; f < files; ++f) {
      // Files are dealt out round-robin: with 25 files in 5 folders, f07 goes to d2 (7 % 5).
      const std::string folder = folders > 0 ? "d" + std::to_string(f % folders) + "/" : "";
      // Names always have two digits ("f07", "f12"), which lets the expected listing read the
      // index back with substr(1, 2); file f holds f + 1 bytes.
      WriteFile(tree + "/" + folder + (f < 10 ? "f0" : "f") + std::to_string(f) + ".txt", std::string(f + 1, 'x'));
    }
    const std::string zip = dir / (name + ".zip");
    // Zipping "." from inside the tree gives relative entry names such as d0/ and d0/f00.txt, with
    // no temporary path in them.
    EXPECT_EQ(RunShell("cd " + ShellQuote(tree) + " && zip -q -r " + ShellQuote(zip) + " .").exitCode, 0);
    return zip;
  }
  // The entry names in archive order, as unzip lists them.
  static std::vector<std::string> UnzipNames(const std::string& zip) {
    // -Z1 prints one entry name per line in archive order; errors go to /dev/null so they can't
    // become names.
    return Lines(RunShell("unzip -Z1 " + ShellQuote(zip) + " 2>/dev/null").out);
  }
  // The entry count on unzip -l's last line ("  <bytes>   <n> files"); 0 for an empty zip.
  static size_t UnzipCount(const std::string& zip) {
    // awk prints the second field only when the last line ends in "file" or "files"; for an empty
    // zip that line does not match, so the output is empty and the count is 0.
    const std::string count =
        RunShell("unzip -l " + ShellQuote(zip) + " 2>/dev/null | tail -n 1 | awk '/ files?$/ {print $2}'").out;
    return count.empty() ? 0 : std::stoul(count);
  }

  TestKit::ScopedTempDir dir;
};

// The cases sit around the 20-name limit: 30 entries, exactly 20, 21, and 4.
TEST_F(ArchiveReportsTest, ListingCountsEveryEntryAndListsTheFirstTwentyFiles) {
  const struct {
    const char* name;
    int files;
    int folders;
  } cases[] = {{"thirty", 25, 5}, {"twenty", 20, 0}, {"twentyone", 18, 3}, {"small", 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string zip = MakeZip(c.name, c.files, c.folders);
    const std::vector<std::string> names = UnzipNames(zip);
    // Folder entries count too: the header's "Contains N files" is the entry count, e.g. 25 + 5 =
    // 30.
    const size_t entries = static_cast<size_t>(c.files + c.folders);
    ASSERT_EQ(UnzipCount(zip), entries);

    std::string expected =
        "Archive: " + std::string(c.name) + ".zip\n\nContains " + std::to_string(entries) + " files:\n\n";
    size_t listed = 0;
    for (const std::string& name : names) {
      // Folder entries are counted but not listed, and listing stops after 20 file names while the
      // loop goes on.
      if (name.back() == '/' || listed == 20) continue;
      const std::string base = name.substr(name.find_last_of('/') + 1);
      // The size comes from the name: "f07.txt" holds 7 + 1 = 8 bytes.
      expected += name + " (" + std::to_string(std::stoi(base.substr(1, 2)) + 1) + " bytes)\n";
      ++listed;
    }
    // The remainder is counted in entries, not unlisted files: "thirty" lists 20 of its 25 files
    // yet reports 30 − 20 = 10 more.
    if (entries > 20) expected += "\n... and " + std::to_string(entries - 20) + " more files";

    const BoxText box = ArchiveContentsBox(zip);
    EXPECT_EQ(box.caption, "Archive Contents");
    EXPECT_EQ(box.icon, BoxIcon::Information);
    EXPECT_EQ(box.message, expected);
  }
}

TEST_F(ArchiveReportsTest, AnEmptyZipListsNothing) {
  WriteFile(dir / "only.txt", "x");
  const std::string zip = dir / "empty.zip";
  // Zipping one file and then deleting it leaves a well-formed zip with no entries.
  ASSERT_EQ(RunShell("cd " + ShellQuote(dir.Path()) + " && zip -q empty.zip only.txt && zip -q -d empty.zip only.txt")
                .exitCode,
            0);
  ASSERT_EQ(UnzipCount(zip), 0u);
  // With 0 entries the message ends after the header and has no "more" line.
  EXPECT_EQ(ArchiveContentsBox(zip).message, "Archive: empty.zip\n\nContains 0 files:\n\n");
}

TEST_F(ArchiveReportsTest, AFileThatIsNoArchiveGivesTheReadersReason) {
  WriteFile(dir / "notes.zip", "just some text, not an archive\n");
  const std::string prefix =
      "Could not open the archive file.\n\nThe file may be corrupted, password-protected, or in an unsupported "
      "format.\n\nDetails: ";
  const BoxText box = ArchiveContentsBox(dir / "notes.zip");
  EXPECT_EQ(box.caption, "Archive Error");
  EXPECT_EQ(box.icon, BoxIcon::Error);
  // The details end with the reader's own reason for a file that is not an archive.
  EXPECT_EQ(box.message, prefix + "Failed to open archive: Unrecognized archive format");
  // A missing file gives a different reason, with the full path, under the same prefix.
  EXPECT_EQ(ArchiveContentsBox(dir / "gone.zip").message, prefix + "Archive file not found: " + (dir / "gone.zip"));
}

TEST_F(ArchiveReportsTest, ArchiveAgainstFolderCountsEachSide) {
  // pack.zip is built from pack.tree, and the tree is then changed so the two sides differ in
  // known ways.
  const std::string zip = MakeZip("pack", 4, 0);  // f00 .. f03
  const std::string folder = dir / "pack.tree";
  // f01 starts as "xx", so "yy" has the same size but different bytes; it counts as different only
  // if contents are compared.
  WriteFile(folder + "/f01.txt", "yy");      // same size, other bytes
  // The expected counts follow from these edits: f00 identical, f01 and f02 different, f03 only in
  // the archive, extra/new.txt only in the folder.
  WriteFile(folder + "/f02.txt", "longer");  // other size
  std::filesystem::remove(folder + "/f03.txt");
  WriteFile(folder + "/extra/new.txt", "n");
  const BoxText box = CompareArchiveWithFolderBox(zip, folder);
  EXPECT_EQ(box.caption, "Comparison Results");
  EXPECT_EQ(box.message,
            "Archive vs Directory Comparison\n\nArchive: pack.zip\nDirectory: pack.tree\n\nIdentical: 1\n"
            "Different: 2\nOnly in archive: 1\nOnly in directory: 1\n");

  // A missing folder is reported in an error box, not as counts.
  const BoxText missing = CompareArchiveWithFolderBox(zip, dir / "nowhere");
  EXPECT_EQ(missing.caption, "Error");
  EXPECT_EQ(missing.icon, BoxIcon::Error);
  EXPECT_EQ(missing.message, "Comparison failed: Directory not found: " + (dir / "nowhere"));
}

TEST_F(ArchiveReportsTest, ArchiveAgainstArchiveCountsEachSide) {
  // Both zips put f00..f02 in d0 with the same sizes, which gives 3 identical; the d0/ folder
  // entry both share is in none of the counts.
  const std::string first = MakeZip("one", 3, 1);
  const std::string second = MakeZip("two", 5, 1);  // f00 .. f02 as in one, and two more
  const BoxText box = CompareArchivesBox(first, second);
  EXPECT_EQ(box.caption, "Comparison Results");
  EXPECT_EQ(box.message,
            "Archive vs Archive Comparison\n\nArchive 1: one.zip\nArchive 2: two.zip\n\nIdentical: 3\n"
            "Different: 0\nOnly in archive 1: 0\nOnly in archive 2: 2\n");

  WriteFile(dir / "text.zip", "not a zip");
  // A failure to read the second archive is prefixed with which archive failed, around the
  // reader's reason.
  EXPECT_EQ(CompareArchivesBox(first, dir / "text.zip").message,
            "Comparison failed: Failed to open second archive: Failed to open archive: Unrecognized archive format");
}

TEST(ArchiveReportTextsTest, TheRootFolderHasAnEmptyNameAndUncomparedFilesAreCounted) {
  ArchiveComparisonResult result;
  result.identical = 4;
  result.onlyInSecond = 1;
  // Only base names are shown, and "/" has an empty one, so the Directory line ends right after
  // the colon.
  EXPECT_EQ(ArchiveFolderComparisonText("/tmp/a.zip", "/", result),
            "Archive vs Directory Comparison\n\nArchive: a.zip\nDirectory: \n\nIdentical: 4\nDifferent: 0\n"
            "Only in archive: 0\nOnly in directory: 1\n");
  // Files that could not be read are in none of the four counts; the summary says so.
  result.errors = 2;
  // The "Could not be compared" line appears only when errors is nonzero; the earlier call with
  // errors 0 has no such line.
  EXPECT_EQ(ArchivePairComparisonText("/a/x.zip", "/b/y.zip", result),
            "Archive vs Archive Comparison\n\nArchive 1: x.zip\nArchive 2: y.zip\n\nIdentical: 4\nDifferent: 0\n"
            "Only in archive 1: 0\nOnly in archive 2: 1\nCould not be compared: 2\n");
}

}  // namespace
}  // namespace Tarnwell
