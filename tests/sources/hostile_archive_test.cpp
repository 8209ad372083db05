// Crafted archives: extraction that cannot escape or lie, readers that fail an entry they
// cannot read, one entry per path, and size caps that count what an entry really holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "sources/archive_comparer.h"
#include "sources/archive_file_provider.h"
#include "sources/archive_fixtures.h"
#include "sources/archive_reader.h"
#include "support/listed_paths.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ArchiveSource;
using TestKit::LogCapture;
using TestKit::MakeRawTar;
using TestKit::ReadFile;
using TestKit::RunOrFail;
using TestKit::ScopedSetting;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// A failed Open counts as a test failure, with LastError shown, but ExtractAll still runs and its
// result is returned. The passphrase defaults to empty for unencrypted archives.
bool ExtractAll(const std::string& archive, const std::string& destination, const std::string& passphrase = "") {
  ArchiveReader reader;
  EXPECT_TRUE(reader.Open(archive, passphrase)) << reader.LastError();
  return reader.ExtractAll(destination);
}

// Every path below folder whose real path (links resolved by realpath) lies outside it.
// A link to the folder itself stays inside.
std::vector<std::string> PathsResolvingOutside(const std::string& folder) {
  // realpath -m resolves each entry, dangling links included, to an absolute path. Anything
  // neither equal to the root nor below root + '/' has escaped. The '/' keeps a sibling such as
  // dest2 from passing as inside.
  TestKit::CommandOutput real =
      TestKit::RunShell("cd " + ShellQuote(folder) + " && find . -mindepth 1 -exec realpath -m {} +");
  std::string root = TestKit::RunShell("realpath " + ShellQuote(folder)).out;
  // Drops the newline that realpath prints after the root.
  root.pop_back();
  std::vector<std::string> outside;
  for (const std::string& line : TestKit::Lines(real.out))
    if (!line.empty() && line != root && !line.starts_with(root + "/")) outside.push_back(line);
  return outside;
}

// Each test gets a temp folder with sentinel.txt beside dest, so an entry that writes through a
// link into dest's parent shows up as a changed sentinel.
class HostileArchiveTest : public ::testing::Test {
 protected:
  HostileArchiveTest() { WriteFile(dir_ / "sentinel.txt", "keep"); }
  std::string Destination() const { return dir_ / "dest"; }
  // Covers both ways out: content written into the parent, seen through the sentinel, and any
  // extracted path, link or not, that resolves outside dest.
  void ExpectNothingEscaped() {
    EXPECT_EQ(ReadFile(dir_ / "sentinel.txt"), "keep");
    EXPECT_EQ(PathsResolvingOutside(Destination()), std::vector<std::string>{});
  }

  ScopedTempDir dir_;
};

// The links chain: y points to '.', so x -> y/.. would be dest's parent, and x/sentinel.txt would
// overwrite the sentinel. The expected result refuses x and the absolute abs, keeps 'inside' as a
// link, still extracts ok.txt and returns true, and logs the blocked link as an error.
TEST_F(HostileArchiveTest, SymlinksWithDotDotOrAbsoluteTargetsAreRefused) {
  LogCapture log;
  const std::string archive = dir_ / "links.tar";
  MakeRawTar(archive,
             "link('x', 'y/..', tarfile.SYMTYPE), link('y', '.', tarfile.SYMTYPE), "
             "f('x/sentinel.txt', b'evil'), link('abs', '/etc', tarfile.SYMTYPE), "
             "link('inside', 'y', tarfile.SYMTYPE), f('ok.txt', b'ok')");
  EXPECT_TRUE(ExtractAll(archive, Destination()));
  ExpectNothingEscaped();
  EXPECT_FALSE(fs::is_symlink(Destination() + "/x"));
  EXPECT_FALSE(fs::is_symlink(Destination() + "/abs"));
  EXPECT_TRUE(fs::is_symlink(Destination() + "/inside"));
  EXPECT_EQ(ReadFile(Destination() + "/ok.txt"), "ok");
  EXPECT_TRUE(log.HasLine("ERROR", "ArchiveReader: SECURITY: Blocked link target outside destination: x -> y/.."));
}

// Character, block and FIFO entries are skipped with one warning each while regular entries still
// extract. symlink_status makes sure nothing at all, not even a link, exists under those names.
TEST_F(HostileArchiveTest, DevicesFifosAndSocketsAreNeverMade) {
  LogCapture log;
  const std::string archive = dir_ / "nodes.tar";
  MakeRawTar(archive,
             "node('null', tarfile.CHRTYPE), node('disk', tarfile.BLKTYPE), node('pipe', tarfile.FIFOTYPE), "
             "f('ok.txt', b'ok')");
  EXPECT_TRUE(ExtractAll(archive, Destination()));
  for (const char* name : {"null", "disk", "pipe"}) {
    std::error_code ec;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Destination() + "/" + name, ec))) << name;
    EXPECT_TRUE(log.HasLine("WARNING", std::string("ArchiveReader: Skipped device, FIFO or socket in archive: ") + name));
  }
  EXPECT_EQ(ReadFile(Destination() + "/ok.txt"), "ok");
  // Without root, making a device node fails anyway, so that part of the check proves less; the
  // log says so.
  if (::geteuid() != 0) GTEST_LOG_(INFO) << "not root: the device entries could not have been made anyway";
}

// The per-entry cap is 1 MiB. The file is 20 MiB long, with 4 bytes of data at the 10 MiB mark
// (seek=10485760), so only its logical size can trip the cap. Extraction fails and leaves no file,
// and the provider and ReadEntry both refuse the entry with the size-limit error.
TEST_F(HostileArchiveTest, ASparseEntryCountsItsHolesAgainstTheCap) {
  ScopedSetting cap("Archive/MaxEntryBytes", "1048576");
  // 20 MiB of holes around 4 bytes: a few KB of GNU tar.
  RunOrFail("cd " + ShellQuote(dir_.Path()) + " && truncate -s 20M sparse.bin && printf data | dd of=sparse.bin " +
            "bs=1 seek=10485760 conv=notrunc status=none && tar -S -cf sparse.tar sparse.bin && rm sparse.bin");
  const std::string archive = dir_ / "sparse.tar";
  // Guards the premise: the tar stays under 64 KiB, so only the logical size can exceed the cap.
  ASSERT_LT(fs::file_size(archive), 64u * 1024);
  EXPECT_FALSE(ExtractAll(archive, Destination()));
  EXPECT_FALSE(fs::exists(Destination() + "/sparse.bin"));

  ArchiveFileProvider provider("");
  EXPECT_EQ(provider.GetFilePath(ArchiveSource(archive), "sparse.bin"), "");
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  EXPECT_EQ(reader.ReadEntry("sparse.bin"), "");
  EXPECT_EQ(reader.LastError(), "Entry exceeds size limit: sparse.bin");
}

// With no cap setting, a 3 MiB sparse file with 'data' at 1 MiB must come back through the
// provider equal to the original, holes included.
TEST_F(HostileArchiveTest, ASparseEntryUnderTheCapKeepsItsHoles) {
  RunOrFail("cd " + ShellQuote(dir_.Path()) + " && truncate -s 3M sparse.bin && printf data | dd of=sparse.bin " +
            "bs=1 seek=1048576 conv=notrunc status=none && tar -S -cf sparse.tar sparse.bin && cp sparse.bin want.bin");
  ArchiveFileProvider provider("");
  std::string copy = provider.GetFilePath(ArchiveSource(dir_ / "sparse.tar"), "sparse.bin");
  ASSERT_NE(copy, "");
  // EXPECT_TRUE on == keeps a 3 MiB mismatch from being printed in full.
  EXPECT_TRUE(ReadFile(copy) == ReadFile(dir_ / "want.bin"));
}

// The zip entry is encrypted with 'pass'. Without a passphrase, Open still succeeds, but
// ExtractAll, ExtractToFile and GetFilePath all fail and leave no file behind. With the passphrase
// the same archive extracts normally.
TEST_F(HostileArchiveTest, AnEntryThatCannotBeReadFailsAndLeavesNoFile) {
  RunOrFail("cd " + ShellQuote(dir_.Path()) + " && printf secret > a.txt && zip -q -P pass enc.zip a.txt && rm a.txt");
  const std::string archive = dir_ / "enc.zip";
  EXPECT_FALSE(ExtractAll(archive, Destination()));
  EXPECT_FALSE(fs::exists(Destination() + "/a.txt"));

  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  EXPECT_FALSE(reader.ExtractToFile("a.txt", dir_ / "out.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
  EXPECT_EQ(ArchiveFileProvider("").GetFilePath(ArchiveSource(archive), "a.txt"), "");

  EXPECT_TRUE(ExtractAll(archive, dir_ / "right", "pass"));
  EXPECT_EQ(ReadFile(dir_ / "right/a.txt"), "secret");
}

// A 300-character name is longer than the file system accepts for one path component. GetFilePath
// returns empty and logs exactly one provider warning, and the same provider still serves the next
// entry.
TEST_F(HostileArchiveTest, ANameTheFileSystemRefusesIsOneWarning) {
  const std::string longName = "d/" + std::string(300, 'n') + ".txt";
  const std::string archive = dir_ / "long.tar";
  MakeRawTar(archive, "f('" + longName + "', b'x'), f('ok.txt', b'ok')");
  LogCapture log;
  ArchiveFileProvider provider("");
  EXPECT_EQ(provider.GetFilePath(ArchiveSource(archive), longName), "");
  EXPECT_EQ(log.Count("ArchiveFileProvider: GetFilePath: "), 1u);
  EXPECT_EQ(ReadFile(provider.GetFilePath(ArchiveSource(archive), "ok.txt")), "ok");
}

TEST_F(HostileArchiveTest, DuplicatesAndAliasesAreOnePathWithTheLastEntry) {
  const std::string archive = dir_ / "dups.tar";
  MakeRawTar(archive,
             "f('dup.txt', b'first'), f('a/b.txt', b'plain'), f('c.txt', b'c1'), f('dup.txt', b'second'), "
             "f('a//b.txt', b'alias'), f('./c.txt', b'c2')");
  const std::map<std::string, std::string> expected = {{"dup.txt", "second"}, {"a/b.txt", "alias"}, {"c.txt", "c2"}};

  ArchiveFileProvider provider("");
  std::vector<FileInfo> files = provider.ListFiles(ArchiveSource(archive), ScanOptions{}, nullptr);
  EXPECT_EQ(TestKit::RelativePaths(files), (std::vector<std::string>{"dup.txt", "a/b.txt", "c.txt"}));
  std::set<std::string> copies;
  for (const auto& [path, content] : expected) {
    std::string copy = provider.GetFilePath(ArchiveSource(archive), path);
    EXPECT_EQ(ReadFile(copy), content) << path;
    copies.insert(copy);
  }
  // Three distinct copy paths; a shared one would mean one copy overwrote another.
  EXPECT_EQ(copies.size(), expected.size());

  ASSERT_TRUE(ExtractAll(archive, Destination()));
  for (const auto& [path, content] : expected) EXPECT_EQ(ReadFile(Destination() + "/" + path), content) << path;

  ArchiveComparisonResult result = ArchiveComparer().CompareWithDirectory(archive, Destination(), "");
  ASSERT_TRUE(result.success) << result.error;
  EXPECT_EQ(result.identical, 3);
  EXPECT_EQ(result.rows.size(), 3u);
}

// Worked numbers: the total cap is 5000 bytes and each entry is 2000. The first two copies make
// 4000 and fit, but the third would reach 6000, so it is refused with a warning naming the
// archive. The provider thus keeps the running total across separate GetFilePath calls on one
// archive.
TEST_F(HostileArchiveTest, TheTotalCapHoldsAcrossAComparison) {
  ScopedSetting cap("Archive/MaxTotalBytes", "5000");
  const std::string archive = dir_ / "three.tar";
  const std::string kilobytes(2000, 'k');
  MakeRawTar(archive, "f('1.txt', b'" + kilobytes + "'), f('2.txt', b'" + kilobytes + "'), f('3.txt', b'" +
                          kilobytes + "')");
  LogCapture log;
  ArchiveFileProvider provider("");
  EXPECT_NE(provider.GetFilePath(ArchiveSource(archive), "1.txt"), "");
  EXPECT_NE(provider.GetFilePath(ArchiveSource(archive), "2.txt"), "");
  EXPECT_EQ(provider.GetFilePath(ArchiveSource(archive), "3.txt"), "");
  EXPECT_TRUE(log.HasLine("WARNING", "Archive exceeds total size limit: " + archive));
}

}  // namespace
}  // namespace Tarnwell
