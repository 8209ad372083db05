/*
 * Each test builds a tree on disk, packs it with a command-line tool, the fixtures' PackFolder or
 * MakeRawTar, opens it with ArchiveReader and checks listing, single reads, batch reads and
 * extraction against the bytes it packed. Failures are checked through LastError and through the
 * lines LogCapture records, so the tests pin exact message text. Open must come before any other
 * call, and a later Open replaces both the cached listing and the passphrase. Size caps come from
 * settings that ArchiveSizeLimitTest holds for the life of each of its tests.
 */
#include "sources/archive_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "sources/archive_fixtures.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ReadFile;
using TestKit::RunOrFail;
using TestKit::LogCapture;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Returns a pointer into `entries`, valid only while that vector lives unchanged; nullptr when no
// entry's path matches byte for byte.
const ArchiveEntryInfo* FindEntry(const std::vector<ArchiveEntryInfo>& entries, const std::string& path) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const ArchiveEntryInfo& e) { return e.path == path; });
  return it == entries.end() ? nullptr : &*it;
}

// The zip archive dir/a.zip of the tree `files`, packed from dir/src.
std::string ZipOfTree(const ScopedTempDir& dir, const std::map<std::string, std::string>& files) {
  TestKit::MakeTree(dir / "src", files);
  std::string archive = dir / "a.zip";
  // The archive is named a.zip on the assumption that the first fixture format is the zip one;
  // ListingIsCachedUntilTheNextOpen makes the same assumption.
  TestKit::PackFolder(TestKit::ArchiveFormats().front(), dir / "src", archive);
  return archive;
}

using TestKit::MakeRawTar;

TEST(ArchiveReaderTest, EveryFormatListsReadsAndExtracts) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "src", {{"docs/a.txt", "alpha"}, {"b.txt", "bravo\n"}, {"empty.txt", ""}});
  for (const auto& format : TestKit::ArchiveFormats()) {
    SCOPED_TRACE(format.extension);
    std::string archive = dir / ("test." + format.extension);
    TestKit::PackFolder(format, dir / "src", archive);

    ArchiveReader reader;
    ASSERT_TRUE(reader.Open(archive, "")) << reader.LastError();
    auto entries = reader.ListEntries();
    const ArchiveEntryInfo* a = FindEntry(entries, "docs/a.txt");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "a.txt");
    EXPECT_EQ(a->size, 5);
    EXPECT_EQ(a->packedSize, 5);
    EXPECT_EQ(a->mtime, TestKit::kFixtureTime);
    EXPECT_FALSE(a->isDirectory);
    EXPECT_FALSE(a->isEncrypted);
    // Takes the first directory entry whatever its exact path, since formats differ in whether the
    // stored folder path ends with '/'.
    auto folder = std::find_if(entries.begin(), entries.end(), [](const ArchiveEntryInfo& e) { return e.isDirectory; });
    ASSERT_NE(folder, entries.end());
    EXPECT_EQ(folder->path.rfind("docs", 0), 0u);
    EXPECT_EQ(folder->name, folder->path.back() == '/' ? "" : "docs");  // zip and tar store "docs/"

    EXPECT_EQ(reader.ReadEntry("docs/a.txt"), "alpha");
    EXPECT_EQ(reader.ReadEntry("empty.txt"), "");
    // An empty entry reads as "" just as a failed read does, so only an empty LastError tells the
    // two apart.
    EXPECT_EQ(reader.LastError(), "");

    // Paths that are not found are left out rather than mapped to "", so three asked paths give
    // two results.
    auto contents = reader.ReadAllFiles({"b.txt", "docs/a.txt", "missing.txt"});
    EXPECT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents["b.txt"], "bravo\n");
    EXPECT_EQ(contents["docs/a.txt"], "alpha");

    std::string out = dir / ("empty-" + format.extension);
    // Even a zero-length entry must produce an output file.
    ASSERT_TRUE(reader.ExtractToFile("empty.txt", out));
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(fs::file_size(out), 0u);

    std::string destination = dir / ("all-" + format.extension);
    ASSERT_TRUE(reader.ExtractAll(destination));
    EXPECT_EQ(ReadFile(destination + "/docs/a.txt"), "alpha");
    EXPECT_EQ(ReadFile(destination + "/b.txt"), "bravo\n");
  }
}

// The UTF-8 name must come back as the same bytes from both the listing and the read, for zip, 7z
// and tar alike.
TEST(ArchiveReaderTest, NonAsciiNamesSurviveTheCLocale) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "src", {{"caf\xC3\xA9.txt", "coffee"}});
  for (const char* extension : {"zip", "7z", "tar"}) {
    SCOPED_TRACE(extension);
    // Each extension in the loop must be present in ArchiveFormats, because the result of find_if
    // is dereferenced without a check.
    auto format = *std::find_if(TestKit::ArchiveFormats().begin(), TestKit::ArchiveFormats().end(),
                                [&](const TestKit::ArchiveFormat& f) { return f.extension == extension; });
    std::string archive = dir / (std::string("names.") + extension);
    TestKit::PackFolder(format, dir / "src", archive);
    ArchiveReader reader;
    ASSERT_TRUE(reader.Open(archive, ""));
    auto entries = reader.ListEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, "caf\xC3\xA9.txt");
    EXPECT_EQ(reader.ReadEntry("caf\xC3\xA9.txt"), "coffee");
  }
}

// A missing path gives an exact message that is also logged at ERROR with an "ArchiveReader: "
// prefix. Junk bytes give "Failed to open archive: " followed by a non-empty reason from the
// library, and they leave the reader closed and not asking for a password.
TEST(ArchiveReaderTest, OpenFailures) {
  ScopedTempDir dir;
  LogCapture log;
  ArchiveReader reader;
  std::string missing = dir / "missing.zip";
  EXPECT_FALSE(reader.Open(missing, ""));
  EXPECT_EQ(reader.LastError(), "Archive file not found: " + missing);
  EXPECT_TRUE(log.HasLine("ERROR", "ArchiveReader: Archive file not found: " + missing));

  std::string junk = dir / "junk.bin";
  WriteFile(junk, std::string("\x01\x02\x03\x04 not an archive \xff\xfe", 22));
  EXPECT_FALSE(reader.Open(junk, ""));
  EXPECT_EQ(reader.LastError().rfind("Failed to open archive: ", 0), 0u);
  EXPECT_GT(reader.LastError().size(), std::string("Failed to open archive: ").size());
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_FALSE(reader.NeedsPassword());
}

// OpenErrorNeedsPassword looks only at the text of a message. The cases pin it:
// "Password"/"password" and "encrypted"/"Encrypted" wording counts, while "Passphrase", all-caps
// "PASSWORD" and empty text do not.
TEST(ArchiveReaderTest, PasswordHintsInOpenErrors) {
  struct Case {
    const char* text;
    bool needsPassword;
  };
  const Case cases[] = {
      {"Passphrase required for this entry", false},  // libarchive's wording names no "password"
      {"Incorrect password", true},
      {"Password is required", true},
      {"The archive header is encrypted, but currently not supported", true},
      {"Encrypted file is unsupported", true},
      {"Unrecognized archive format", false},
      {"PASSWORD", false},  // the search is case-sensitive after the first letter
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ArchiveReader::OpenErrorNeedsPassword(c.text), c.needsPassword) << c.text;
}

// Without a passphrase the listing still works and marks the entry encrypted, but every read
// fails: ReadEntry gives "" with the library's passphrase message, ReadAllFiles leaves the entry
// out, and ExtractToFile leaves no file behind.
TEST(ArchiveReaderTest, EncryptedZipNeedsThePassphraseToRead) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "src", {{"secret.txt", "top secret"}});
  std::string archive = dir / "locked.zip";
  RunOrFail("cd " + ShellQuote(dir / "src") + " && zip -q -P hunter2 " + ShellQuote(archive) + " secret.txt");

  LogCapture log;
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  auto entries = reader.ListEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].isEncrypted);
  EXPECT_EQ(reader.ReadEntry("secret.txt"), "");
  EXPECT_EQ(reader.LastError(), "Error reading entry: Passphrase required for this entry");
  EXPECT_TRUE(log.HasLine("ERROR", "ArchiveReader: Error reading entry: Passphrase required for this entry"));
  EXPECT_TRUE(reader.ReadAllFiles({"secret.txt"}).empty());  // an unreadable entry is never an empty file
  EXPECT_FALSE(reader.ExtractToFile("secret.txt", dir / "out.txt"));
  EXPECT_FALSE(fs::exists(dir / "out.txt"));

  // The passphrase is given only through Open, so changing it means opening again. Open succeeds
  // even with a wrong one, and the failure shows only at the read.
  ASSERT_TRUE(reader.Open(archive, "wrong"));
  EXPECT_EQ(reader.ReadEntry("secret.txt"), "");
  EXPECT_EQ(reader.LastError().rfind("Error reading entry: ", 0), 0u);

  ASSERT_TRUE(reader.Open(archive, "hunter2"));
  EXPECT_EQ(reader.ReadEntry("secret.txt"), "top secret");
  EXPECT_EQ(reader.ReadAllFiles({"secret.txt"})["secret.txt"], "top secret");
}

TEST(ArchiveReaderTest, AZipEntryWhoseCrcFailsIsAnErrorNotItsBytes) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "src", {{"note.txt", "the stored content of a note"}});
  const std::string archive = dir / "damaged.zip";
  // zip -0 stores the content uncompressed, so its text can be found and altered in place below.
  RunOrFail("cd " + ShellQuote(dir / "src") + " && zip -q -0 " + ShellQuote(archive) + " note.txt");
  std::string bytes = TestKit::ReadFile(archive);
  const size_t at = bytes.find("stored content");
  ASSERT_NE(at, std::string::npos);
  // Changing 's' to 'S' keeps the size and leaves the archive's structure intact; only the entry's
  // CRC check fails.
  bytes[at] = 'S';  // the entry is stored, so one changed byte leaves the rest readable
  TestKit::WriteFile(archive, bytes);

  LogCapture log;
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  // The altered bytes must not be returned. The read gives "" and an error that names CRC, and
  // extraction leaves no output file.
  EXPECT_EQ(reader.ReadEntry("note.txt"), "");
  EXPECT_EQ(reader.LastError().rfind("Error reading entry: ", 0), 0u) << reader.LastError();
  EXPECT_NE(reader.LastError().find("CRC"), std::string::npos) << reader.LastError();
  EXPECT_FALSE(reader.ExtractToFile("note.txt", dir / "out.txt"));
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

// ListEntries serves the listing cached by the last Open. After the archive on disk is replaced by
// a two-entry one, the count stays 1 until Open is called again.
TEST(ArchiveReaderTest, ListingIsCachedUntilTheNextOpen) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "one", {{"first.txt", "1"}});
  TestKit::MakeTree(dir / "two", {{"second.txt", "2"}, {"third.txt", "3"}});
  const auto& zip = TestKit::ArchiveFormats().front();
  std::string archive = dir / "a.zip";
  TestKit::PackFolder(zip, dir / "one", archive);
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  ASSERT_EQ(reader.ListEntries().size(), 1u);
  fs::remove(archive);
  TestKit::PackFolder(zip, dir / "two", archive);
  EXPECT_EQ(reader.ListEntries().size(), 1u);
  ASSERT_TRUE(reader.Open(archive, ""));
  EXPECT_EQ(reader.ListEntries().size(), 2u);
}

// Lookup compares bytes exactly. Different case, a backslash separator, or the bare file name
// without its folder each give "Entry not found in archive: " followed by the asked path.
TEST(ArchiveReaderTest, EntryPathsMatchByteForByte) {
  ScopedTempDir dir;
  std::string archive = ZipOfTree(dir, {{"Sub/x.txt", "x"}});
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  for (const char* wrong : {"sub/x.txt", "Sub\\x.txt", "x.txt"}) {
    EXPECT_EQ(reader.ReadEntry(wrong), "");
    EXPECT_EQ(reader.LastError(), std::string("Entry not found in archive: ") + wrong);
  }
  EXPECT_EQ(reader.ReadEntry("Sub/x.txt"), "x");
}

// After Close, ReadAllFiles returns empty without setting an error, while ListEntries, ReadEntry,
// ExtractToFile and ExtractAll each set "Archive not open". Close may be called again on a reader
// that is already closed.
TEST(ArchiveReaderTest, ClosedReaderRefusesEverything) {
  ScopedTempDir dir;
  std::string archive = ZipOfTree(dir, {{"a.txt", "a"}});
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, "pass"));
  reader.Close();
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.LastError(), "");
  EXPECT_TRUE(reader.ReadAllFiles({"a.txt"}).empty());
  EXPECT_EQ(reader.LastError(), "");
  EXPECT_TRUE(reader.ListEntries().empty());
  EXPECT_EQ(reader.LastError(), "Archive not open");
  reader.Close();
  EXPECT_EQ(reader.ReadEntry("a.txt"), "");
  EXPECT_EQ(reader.LastError(), "Archive not open");
  reader.Close();
  EXPECT_FALSE(reader.ExtractToFile("a.txt", dir / "x"));
  EXPECT_EQ(reader.LastError(), "Archive not open");
  reader.Close();
  EXPECT_FALSE(reader.ExtractAll(dir / "x"));
  EXPECT_EQ(reader.LastError(), "Archive not open");
}

// ExtractToFile does not create missing folders: a target under absent folders fails with the
// target's path in the error. An existing file is replaced by the entry's bytes, and no name
// containing ".tmp" is left in the folder.
TEST(ArchiveReaderTest, ExtractToFileNeedsAnExistingFolder) {
  ScopedTempDir dir;
  std::string archive = ZipOfTree(dir, {{"a.txt", "a"}});
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  std::string target = dir / "no/such/folder/a.txt";
  EXPECT_FALSE(reader.ExtractToFile("a.txt", target));
  EXPECT_EQ(reader.LastError(), "Failed to create output file: " + target);
  std::string existing = dir / "a.txt";
  WriteFile(existing, "old content");
  ASSERT_TRUE(reader.ExtractToFile("a.txt", existing));
  EXPECT_EQ(ReadFile(existing), "a");
  for (const auto& entry : fs::directory_iterator(dir.Path()))  // no temp file left beside it
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// ExtractAll still returns true while it skips every entry whose name or link target is absolute
// or climbs above the destination, logging each skip under "SECURITY:". Only ok/a.txt, the
// relative symlink ok/rel, ok/hard and ok/tool are created.
TEST(ArchiveReaderTest, ExtractAllKeepsEverythingInsideTheDestination) {
  ScopedTempDir dir;
  WriteFile(dir / "outside.txt", "precious");
  std::string archive = dir / "evil.tar";
  std::string outside = dir / "outside.txt";
  MakeRawTar(archive,
             "f('../evil.txt', b'evil'), f('/abs.txt', b'abs'), f('ok/a.txt', b'fine'),"
             "f('ok/tool', b'#!/bin/sh\\n', 0o6755, 1234),"
             "link('ok/rel', 'a.txt', tarfile.SYMTYPE),"
             "link('abslink', '/etc', tarfile.SYMTYPE),"
             "link('uplink', '../../x', tarfile.SYMTYPE),"
             "link('hard-up', '../outside.txt', tarfile.LNKTYPE),"
             "link('hard-abs', " + std::string("'") + outside + "', tarfile.LNKTYPE),"
             "link('ok/hard', 'ok/a.txt', tarfile.LNKTYPE)");
  LogCapture log;
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  std::string destination = dir / "dest";
  EXPECT_TRUE(reader.ExtractAll(destination));

  EXPECT_EQ(ReadFile(destination + "/ok/a.txt"), "fine");
  EXPECT_EQ(fs::read_symlink(destination + "/ok/rel"), "a.txt");
  EXPECT_EQ(ReadFile(destination + "/ok/hard"), "fine");
  EXPECT_FALSE(fs::exists(dir / "evil.txt"));
  // Checks the filesystem root, where an absolute name would have landed if it were honoured.
  EXPECT_FALSE(fs::exists("/abs.txt"));
  for (const char* refused : {"abslink", "uplink", "hard-up", "hard-abs", "abs.txt", "evil.txt"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(destination + "/" + refused))) << refused;
  EXPECT_EQ(ReadFile(outside), "precious");
  // A count of 1 shows that neither hard-up nor hard-abs added a second name for the file outside
  // the destination.
  EXPECT_EQ(fs::hard_link_count(outside), 1u);

  struct stat st;
  ASSERT_EQ(::stat((destination + "/ok/tool").c_str(), &st), 0);
  // The archive gives ok/tool mode 06755; only the permission bits 0755 survive.
  EXPECT_EQ(st.st_mode & 07777, 0755u);  // set-user-ID and set-group-ID dropped
  EXPECT_EQ(st.st_uid, ::getuid());      // the archive's owner is not restored
  EXPECT_EQ(st.st_mtime, 0);             // Python's TarInfo default time is restored

  // Names that climb out and link targets outside the destination are logged at ERROR, while
  // absolute names and absolute link targets are logged at WARNING.
  EXPECT_TRUE(log.HasLine("ERROR", "SECURITY: Blocked path traversal attempt: ../evil.txt (would escape to: "));
  EXPECT_TRUE(log.HasLine("WARNING", "SECURITY: Blocked absolute path in archive: /abs.txt"));
  EXPECT_TRUE(log.HasLine("WARNING", "SECURITY: Blocked absolute link target in archive: abslink -> /etc"));
  EXPECT_TRUE(log.HasLine("ERROR", "SECURITY: Blocked link target outside destination: uplink -> ../../x"));
  EXPECT_TRUE(log.HasLine("ERROR", "SECURITY: Blocked link target outside destination: hard-up -> ../outside.txt"));
  EXPECT_TRUE(log.HasLine("WARNING", "SECURITY: Blocked absolute link target in archive: hard-abs -> " + outside));
  EXPECT_EQ(reader.LastError(), "");  // extraction lines go to the log only
}

// bsdtar -P stores "../evil.txt" and the absolute path exactly as given, so the archive holds
// names that plain tar would strip.
TEST(ArchiveReaderTest, BsdtarAbsoluteAndParentNamesAreRefused) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "work/inner", {{"ok/a.txt", "fine"}});
  TestKit::MakeTree(dir / "work", {{"evil.txt", "evil"}});
  std::string archive = dir / "p.tar";
  RunOrFail("cd " + ShellQuote(dir / "work/inner") + " && bsdtar -P -cf " + ShellQuote(archive) + " ../evil.txt " +
            ShellQuote(dir / "work/evil.txt") + " ok/a.txt");
  LogCapture log;
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  std::string destination = dir / "dest";
  EXPECT_TRUE(reader.ExtractAll(destination));
  EXPECT_EQ(ReadFile(destination + "/ok/a.txt"), "fine");
  // The recursive count includes folders: ok and ok/a.txt make 2, so neither refused entry left
  // anything behind.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(destination), fs::recursive_directory_iterator()), 2);
  EXPECT_TRUE(log.HasLine("ERROR", "SECURITY: Blocked path traversal attempt: ../evil.txt"));
  EXPECT_TRUE(log.HasLine("WARNING", "SECURITY: Blocked absolute path in archive: " + (dir / "work/evil.txt")));
}

// Each test of this fixture runs with a per-entry cap of 1000 bytes and a total cap of 2500 bytes;
// the ScopedSetting members hold them for the test's life.
class ArchiveSizeLimitTest : public ::testing::Test {
 protected:
  TestKit::ScopedSetting entryLimit_{"Archive/MaxEntryBytes", "1000"};
  TestKit::ScopedSetting totalLimit_{"Archive/MaxTotalBytes", "2500"};
};

// A 5000-byte entry fails on its own. ReadEntry reports the cap and ReadAllFiles omits the entry,
// while ExtractAll returns false but still writes small.txt. Index 2 is taken to be tar.gz, as the
// archive's name says.
TEST_F(ArchiveSizeLimitTest, EntriesOverTheCapFail) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "src", {{"big.bin", std::string(5000, 'b')}, {"small.txt", "small"}});
  std::string archive = dir / "a.tar.gz";
  TestKit::PackFolder(TestKit::ArchiveFormats()[2], dir / "src", archive);
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  EXPECT_EQ(reader.ReadEntry("big.bin"), "");
  EXPECT_EQ(reader.LastError(), "Entry exceeds size limit: big.bin");
  EXPECT_EQ(reader.ReadEntry("small.txt"), "small");

  auto contents = reader.ReadAllFiles({"big.bin", "small.txt"});
  EXPECT_EQ(contents.count("big.bin"), 0u);
  EXPECT_EQ(contents["small.txt"], "small");

  std::string destination = dir / "dest";
  EXPECT_FALSE(reader.ExtractAll(destination));
  EXPECT_FALSE(fs::exists(destination + "/big.bin"));
  EXPECT_EQ(ReadFile(destination + "/small.txt"), "small");
}

// Plain tar -cf keeps 1.bin, 2.bin and 3.bin in the order given. 900 + 900 = 1800 fits under 2500,
// but the third entry would bring the total to 2700, so it is refused. ExtractAll counts from zero
// again, since it still writes 2.bin after ReadAllFiles has used 1800.
TEST_F(ArchiveSizeLimitTest, OneOperationStopsAtTheTotalCap) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "src", {{"1.bin", std::string(900, '1')}, {"2.bin", std::string(900, '2')},
                                  {"3.bin", std::string(900, '3')}});
  std::string archive = dir / "a.tar";
  RunOrFail("cd " + ShellQuote(dir / "src") + " && tar -cf " + ShellQuote(archive) + " 1.bin 2.bin 3.bin");
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  auto contents = reader.ReadAllFiles({"1.bin", "2.bin", "3.bin"});
  EXPECT_EQ(contents.size(), 2u);
  EXPECT_EQ(contents.count("3.bin"), 0u);
  EXPECT_EQ(reader.LastError(), "Archive exceeds total size limit: " + archive);

  std::string destination = dir / "dest";
  EXPECT_FALSE(reader.ExtractAll(destination));
  EXPECT_TRUE(fs::exists(destination + "/2.bin"));
  EXPECT_FALSE(fs::exists(destination + "/3.bin"));
}

}  // namespace
}  // namespace Tarnwell
