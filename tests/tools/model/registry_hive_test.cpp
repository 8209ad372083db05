// The registry files' reader, the prefix in use and the program's own hive: hand-written
// fixtures in Wine's format and REGEDIT5 (UTF-8 and UTF-16LE) scanned into snapshots that
// match an independent Python reader, the reader's limits on hostile input, and backup and
// restore of the own hive.
#include <gtest/gtest.h>

#include <string>

#include "platform/reg_file.h"
#include "platform/reg_file_hive.h"
#include "platform/registry_prefix.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"
#include "tools/model/hive_tool.h"
#include "tools/model/registry_scanner.h"
#include "tools/model/registry_snapshot_file.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Registering during static initialisation puts the environment in place before any test runs;
// Google Test takes ownership of it.
const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

// Fixtures and the Python reader are found through the source folder fixed at build time, so the
// tests do not depend on the working folder.
const std::string kFixtures = std::string(TARNWELL_SOURCE_DIR) + "/tests/platform/reg_files/";
const std::string kReader = std::string(TARNWELL_SOURCE_DIR) + "/tests/platform/reg_file_reader.py";

constexpr auto kUser = RegistryRootKey::kCurrentUser;
constexpr auto kMachine = RegistryRootKey::kLocalMachine;

// The ".regsnapshot" text of a scan of prefix.
std::string ScanText(const RegistryPrefix& prefix, const std::string& savePath) {
  RegFileHive hive(prefix);
  EXPECT_TRUE(SaveSnapshotFile(ScanRegistry(hive, nullptr), savePath));
  return ReadFile(savePath);
}

// Whether two files are the same, printing their differences when not.
bool SameFiles(const std::string& a, const std::string& b) {
  const auto diff = RunShell("diff -u " + ShellQuote(a) + " " + ShellQuote(b));
  EXPECT_EQ(diff.exitCode, 0) << diff.out;
  return diff.exitCode == 0;
}

// The pairs cross the formats, so the Wine form and REGEDIT5 each appear once as user file and
// once as machine file. Each scan is compared with what the Python reader prints for the same two
// files.
TEST(RegFileHiveTest, FixturesScanAsAnIndependentReaderExpects) {
  const struct {
    const char* user;
    const char* machine;
  } cases[] = {{"wine_user.reg", "regedit5_utf16.reg"}, {"regedit5_utf8.reg", "wine_system.reg"}};
  for (const auto& fixture : cases) {
    SCOPED_TRACE(fixture.user);
    ScopedTempDir dir;
    WriteFile(dir / "prefix/user.reg", ReadFile(kFixtures + fixture.user));
    WriteFile(dir / "prefix/system.reg", ReadFile(kFixtures + fixture.machine));
    // The returned text is unused; the saved snapshot file is what gets compared.
    ScanText({dir / "prefix", false}, dir / "scanned.regsnapshot");
    const auto expected =
        RunShell("python3 " + ShellQuote(kReader) + " " + ShellQuote(kFixtures + fixture.user) + " " +
                 ShellQuote(kFixtures + fixture.machine) + " > " + ShellQuote(dir / "expected.regsnapshot"));
    ASSERT_EQ(expected.exitCode, 0);
    SameFiles(dir / "expected.regsnapshot", dir / "scanned.regsnapshot");
  }
}

// The hive built from two file paths tolerates missing and empty files, and the same object reads
// user.reg again after it changes. Parent keys are created along the path, so one key two levels
// down yields three keys.
TEST(RegFileHiveTest, MissingAndEmptyFilesYieldNoKeysAndChangedFilesAreReadAgain) {
  ScopedTempDir dir;
  RegFileHive hive(dir / "user.reg", dir / "system.reg");
  EXPECT_TRUE(ScanRegistry(hive, nullptr).empty());
  WriteFile(dir / "user.reg", "");
  EXPECT_TRUE(ScanRegistry(hive, nullptr).empty());
  WriteFile(dir / "user.reg", "WINE REGISTRY Version 2\n[Software\\\\A] 1\n\"v\"=\"1\"\n");
  const RegistryKeyMap keys = ScanRegistry(hive, nullptr);
  ASSERT_EQ(keys.size(), 3u);  // the root, Software and Software\A
  EXPECT_EQ(keys.at("HKEY_CURRENT_USER\\Software\\A").values.at(0).data, "1");
}

// A REGEDIT4 header is refused with a message, while text of only blank lines parses with no
// syntax. In the long text, the over-deep key and its value, the over-long hex value and the
// nine-digit dword are skipped. "half" keeps its single-digit byte and "gone" is a removal. A code
// point above the Unicode range becomes a replacement character, with a trailing NUL kept. The
// value under the key removal is ignored, and the path with an empty part is dropped.
TEST(RegFileParserTest, RefusesUnknownFilesAndSkipsWhatItCannotRead) {
  RegFile file;
  std::string error;
  EXPECT_FALSE(ParseRegFile("REGEDIT4\n[HKEY_CURRENT_USER\\A]\n", file, &error));
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(ParseRegFile(" \r\n\n", file));
  EXPECT_EQ(file.syntax, RegFileSyntax::kNone);

  std::string deep = "[HKEY_CURRENT_USER";
  for (size_t i = 0; i < kMaxRegFileKeyDepth + 1; ++i) deep += "\\k";
  const std::string bigHex = "\"big\"=hex:" + std::string(kMaxRegFileValueBytes, '0') + "\n";  // each "0" is a byte
  const std::string text = "Windows Registry Editor Version 5.00\r\n" + deep + "]\r\n\"lost\"=\"x\"\r\n" +
                           "[HKEY_CURRENT_USER\\Ok]\r\n" + bigHex + "\"half\"=hex:01,0\r\n\"bad\"=dword:123456789\r\n" +
                           "\"gone\"=-\r\n\"n\"=\"\\x{110000}\"\r\n[-HKEY_CURRENT_USER\\Old]\r\n\"ignored\"=\"1\"\r\n" +
                           "[HKEY_CURRENT_USER\\\\Empty\\Name]\r\n";
  ASSERT_TRUE(ParseRegFile(text, file));
  ASSERT_EQ(file.keys.size(), 2u);
  EXPECT_EQ(file.keys[0].path, "HKEY_CURRENT_USER\\Ok");
  ASSERT_EQ(file.keys[0].values.size(), 3u);
  EXPECT_EQ(file.keys[0].values[0].data, std::string("\x01\x00", 2));
  EXPECT_TRUE(file.keys[0].values[1].remove);
  EXPECT_EQ(file.keys[0].values[2].data, "\xEF\xBF\xBD" + std::string(1, '\0'));
  EXPECT_TRUE(file.keys[1].remove);
  EXPECT_TRUE(file.keys[1].values.empty());
}

// The setting wins over WINEPREFIX, which wins over ~/.wine, and ~/.wine is used only when it
// holds user.reg. Otherwise the program's own hive folder is chosen; its two files read as empty
// and scan to no keys. The choice is made anew on each call, as the last check shows.
TEST(RegistryPrefixTest, SettingThenWinePrefixThenHomeWineThenOwnHive) {
  ScopedTempDir dir;
  ScopedEnv home("HOME", (dir / "home").c_str());
  {
    ScopedEnv wine("WINEPREFIX", (dir / "env").c_str());
    TestKit::ScopedSetting setting("Registry/WinePrefix", dir / "set");
    EXPECT_EQ(ActiveRegistryPrefix().folder, dir / "set");
  }
  {
    ScopedEnv wine("WINEPREFIX", (dir / "env").c_str());
    const RegistryPrefix prefix = ActiveRegistryPrefix();
    EXPECT_EQ(prefix.folder, dir / "env");
    EXPECT_FALSE(prefix.ownHive);
  }
  ScopedEnv noWine("WINEPREFIX", nullptr);
  WriteFile(dir / "home/.wine/system.reg", "");
  RegistryPrefix prefix = ActiveRegistryPrefix();
  EXPECT_TRUE(prefix.ownHive) << "a ~/.wine without user.reg is not used";
  EXPECT_EQ(prefix.folder, OwnHiveFolder());
  EXPECT_EQ(ReadFile(prefix.FileOf(kUser)), "");
  EXPECT_EQ(ReadFile(prefix.FileOf(kMachine)), "");
  RegFileHive empty(prefix);
  EXPECT_TRUE(ScanRegistry(empty, nullptr).empty());

  WriteFile(dir / "home/.wine/user.reg", "WINE REGISTRY Version 2\n");
  EXPECT_EQ(ActiveRegistryPrefix().folder, dir / "home/.wine");
}

// Both roots are exported from a hive filled with the REGEDIT5 fixtures and imported into a hive
// whose only file is an empty user file. The backup names contain spaces.
TEST(OwnHiveTest, ExportThenImportIntoAnEmptyHiveGivesTheSameKeys) {
  ScopedTempDir dir;
  const RegistryPrefix full{dir / "full", true};
  WriteFile(full.FileOf(kUser), ReadFile(kFixtures + "regedit5_utf8.reg"));
  WriteFile(full.FileOf(kMachine), ReadFile(kFixtures + "regedit5_utf16.reg"));
  const HiveTool fullTool(full);
  ASSERT_EQ(fullTool.Export("HKEY_CURRENT_USER", dir / "user backup.reg"), 0);
  ASSERT_EQ(fullTool.Export("HKEY_LOCAL_MACHINE", dir / "machine backup.reg"), 0);

  const RegistryPrefix empty{dir / "empty", true};
  WriteFile(empty.FileOf(kUser), "");
  const HiveTool emptyTool(empty);
  ASSERT_EQ(emptyTool.Import(dir / "user backup.reg"), 0);
  ASSERT_EQ(emptyTool.Import(dir / "machine backup.reg"), 0);
  ScanText(full, dir / "full.regsnapshot");
  ScanText(empty, dir / "restored.regsnapshot");
  SameFiles(dir / "full.regsnapshot", dir / "restored.regsnapshot");
}

// Each refused import, whether of a foreign root, Wine's format, junk or a missing file, returns 1
// and leaves the user file byte for byte as it was.
TEST(OwnHiveTest, ImportMergesDeletesAndRefusesWhatItCannotHold) {
  ScopedTempDir dir;
  const RegistryPrefix prefix{dir / "hive", true};
  const std::string initial =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"keep\"=\"1\"\r\n\"drop\"=\"2\"\r\n"
      "[HKEY_CURRENT_USER\\Old]\r\n[HKEY_CURRENT_USER\\Old\\Child]\r\n\"x\"=\"y\"\r\n";
  WriteFile(prefix.FileOf(kUser), initial);
  const HiveTool tool(prefix);

  WriteFile(dir / "foreign.reg", "Windows Registry Editor Version 5.00\r\n[HKEY_CLASSES_ROOT\\.x]\r\n@=\"y\"\r\n");
  WriteFile(dir / "wine.reg", "WINE REGISTRY Version 2\n[A] 1\n\"keep\"=\"9\"\n");
  WriteFile(dir / "junk.reg", "not a registry file\n");
  for (const char* refused : {"foreign.reg", "wine.reg", "junk.reg", "missing.reg"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(tool.Import(dir / refused), 1);
    EXPECT_EQ(ReadFile(prefix.FileOf(kUser)), initial);
  }

  WriteFile(
      dir / "change.reg",
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"drop\"=-\r\n\"keep\"=dword:00000005\r\n"
      "\"new\"=\"n\"\r\n[-HKEY_CURRENT_USER\\Old]\r\n[HKEY_LOCAL_MACHINE\\M]\r\n@=\"m\"\r\n");
  // The merge removes "drop", retypes "keep" in place as a DWORD and appends "new". It also
  // deletes Old together with its child and adds a key under the machine root.
  ASSERT_EQ(tool.Import(dir / "change.reg"), 0);
  // The hive lives only inside the lambda, so it is gone before the keys are checked.
  const RegistryKeyMap keys = [&] {
    RegFileHive hive(prefix);
    return ScanRegistry(hive, nullptr);
  }();
  const auto& a = keys.at("HKEY_CURRENT_USER\\A").values;
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].name + "=" + a[0].data, "keep=5 (0x5)");
  EXPECT_EQ(a[1].name + "=" + a[1].data, "new=n");
  EXPECT_EQ(keys.count("HKEY_CURRENT_USER\\Old"), 0u);
  EXPECT_EQ(keys.count("HKEY_CURRENT_USER\\Old\\Child"), 0u);
  EXPECT_EQ(keys.at("HKEY_LOCAL_MACHINE\\M").values.at(0).data, "m");
}

}  // namespace
}  // namespace Tarnwell
