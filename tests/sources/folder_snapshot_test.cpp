/*
 * Tests FolderSnapshot and the snapshot text format. Saving writes a tab-separated file named from
 * the sanitised name and the local time. Loading parses it back, Capture walks a folder into
 * entries with optional SHA-256 hashes, and ListSnapshots lists the saved files in byte order. The
 * shared FolderSnapshot instance is reused, but each test points XDG_CONFIG_HOME into its own
 * scratch folder. That is why the snapshots directory follows the variable and starts out missing
 * in every test.
 */
#include "sources/folder_snapshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/sha256.h"
#include "sources/snapshot_format.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::WriteFile;

// Unix seconds of a local time.
int64_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  // mktime reads the fields as local time. Years count from 1900 and months from 0. A tm_isdst of
  // -1 lets the library decide daylight saving.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

Snapshot Parse(const std::string& text) {
  std::istringstream in(text);
  // The second argument is the name used in error messages.
  return ParseSnapshotText(in, "test.twlsnap");
}

class FolderSnapshotTest : public ::testing::Test {
 protected:
  // dir_ is declared before config_, and that order is needed because config_'s initializer reads
  // dir_.
  const FolderSnapshot& snapshots_ = FolderSnapshot::Instance();
  TestKit::ScopedTempDir dir_;
  TestKit::ScopedEnv config_{"XDG_CONFIG_HOME", (dir_ / "config").c_str()};
};

TEST_F(FolderSnapshotTest, SavesUnderTheSanitisedNameAndLocalTime) {
  Snapshot snapshot;
  snapshot.name = "Nightly build #3";
  snapshot.source = "/data/builds";
  snapshot.taken = LocalTime(2024, 3, 5, 14, 7, 9);
  snapshot.hasHashes = true;
  // Fields are path, size, mtime, hash and directory flag. A negative mtime such as -5 must
  // survive the round trip.
  snapshot.entries = {{"bin", 0, 0, "", true},
                      {"bin/app", 12, 1709647629, Sha256Hex("x"), false},
                      {"old.txt", 3, -5, "", false}};

  const std::string path = snapshots_.SaveSnapshot(snapshot);
  EXPECT_EQ(snapshots_.GetSnapshotsDirectory(), dir_ / "config/Tarnwell/snapshots");
  // The space and # become underscores, giving Nightly_build__3. The time follows as
  // YYYYMMDD_HHMMSS: 2024-03-05 14:07:09 gives 20240305_140709.
  EXPECT_EQ(path, dir_ / "config/Tarnwell/snapshots/Nightly_build__3_20240305_140709.twlsnap");
  // The file is a magic line, key-tab-value header lines, a --- line, then one line per entry.
  // Each entry line holds path, size, mtime, a directory flag of 1 or 0, and the hash. An empty
  // hash leaves a trailing tab.
  EXPECT_EQ(ReadFile(path), "TWLSNAP\t1\nname\tNightly build #3\nsource\t/data/builds\ntaken\t" +
                                std::to_string(snapshot.taken) + "\nhashes\t1\n---\nbin\t0\t0\t1\t\nbin/app\t12\t1709647629\t0\t" +
                                Sha256Hex("x") + "\nold.txt\t3\t-5\t0\t\n");
  EXPECT_EQ(snapshots_.LoadSnapshot(path), snapshot);
  EXPECT_EQ(snapshots_.ListSnapshots(), std::vector<std::string>{path});
}

TEST_F(FolderSnapshotTest, FileNamesReplaceEveryOtherByteWithAnUnderscore) {
  Snapshot snapshot;
  snapshot.taken = LocalTime(2023, 12, 31, 23, 59, 58);
  snapshot.name = "\xC3\xA9t\xC3\xA9";  // "été": two bytes per accented letter
  // Each byte outside letters, digits, - and _ becomes its own underscore. Two bytes, t, two bytes
  // gives __t__, and the separator adds one more.
  EXPECT_EQ(SnapshotFileName(snapshot), "__t___20231231_235958.twlsnap");
  snapshot.name = "a-b_C.9/..";
  // The . , / , . and . each become an underscore, giving a-b_C_9___ and then the separator
  // underscore.
  EXPECT_EQ(SnapshotFileName(snapshot), "a-b_C_9____20231231_235958.twlsnap");
}

TEST_F(FolderSnapshotTest, LoadsWhatTheFormatAllows) {
  // The magic line is not examined; unknown keys, lines without a tab and empty lines are skipped.
  Snapshot loaded = Parse(
      "anything at all\r\nname\tfirst\r\nsource\t/s\nname\tsecond\nhashes\t1\ntaken\t 42xyz\nnoise\n\n"
      "colour\tblue\n---\r\nonly/path\n\nfolder\t0\t0\t1\ndeep/f\t7\t-3\t0\tabc\textra\n");
  // A repeated key keeps its last value.
  EXPECT_EQ(loaded.name, "second");
  EXPECT_EQ(loaded.source, "/s");
  // Leading space and trailing junk are tolerated: " 42xyz" gives 42.
  EXPECT_EQ(loaded.taken, 42);
  EXPECT_TRUE(loaded.hasHashes);
  // A line with only a path gets zero fields. Fields after the hash are dropped, and the CR after
  // --- does not stop it from ending the header.
  const std::vector<SnapshotEntry> expected = {
      {"only/path", 0, 0, "", false}, {"folder", 0, 0, "", true}, {"deep/f", 7, -3, "abc", false}};
  EXPECT_EQ(loaded.entries, expected);

  // Only the exact value 1 turns hashes on.
  for (const char* flag : {"true", "01", ""}) EXPECT_FALSE(Parse(std::string("M\nhashes\t") + flag + "\n").hasHashes);
  Snapshot headerOnly = Parse("M\nname\tn\nnot/an/entry\t1\n");  // no "---": all header
  EXPECT_EQ(headerOnly.name, "n");
  EXPECT_TRUE(headerOnly.entries.empty());
  // Empty input gives a default Snapshot.
  EXPECT_EQ(Parse(""), Snapshot{});
}

TEST_F(FolderSnapshotTest, MalformedNumbersFailTheLoad) {
  struct Case {
    std::string text;
    bool outOfRange;
  };
  // Unparsable numbers throw std::invalid_argument and values too large throw std::out_of_range,
  // the same split the std::stoll family uses.
  const Case cases[] = {
      {"M\n---\na\tbig\t0\t0\t\n", false},        // size not a number
      {"M\n---\na\t-1\t0\t0\t\n", false},         // a size has no sign
      {"M\n---\na\t\n", false},                   // an empty size field
      {"M\n---\na\t1\tnow\t0\t\n", false},        // mtime
      {"M\ntaken\tyesterday\n---\n", false},      // taken
      {"M\n---\na\t99999999999999999999\t0\t0\t\n", true},
      {"M\ntaken\t-99999999999999999999\n", true},
  };
  for (const Case& c : cases) {
    if (c.outOfRange) EXPECT_THROW(Parse(c.text), std::out_of_range) << c.text;
    else EXPECT_THROW(Parse(c.text), std::invalid_argument) << c.text;
  }
  // Writes the first case's text to disk, so the file-based load can be checked.
  WriteFile(dir_ / "bad.twlsnap", cases[0].text);
  try {
    snapshots_.LoadSnapshot(dir_ / "bad.twlsnap");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    // The message names the field, the bad value in quotes, and the file path.
    EXPECT_NE(std::string(e.what()).find("size \"big\" in " + dir_ / "bad.twlsnap"), std::string::npos) << e.what();
  }
  // A missing file loads as an empty snapshot instead of throwing.
  EXPECT_EQ(snapshots_.LoadSnapshot(dir_ / "missing.twlsnap"), Snapshot{});
}

TEST_F(FolderSnapshotTest, CapturesFilesAndFoldersWithHashes) {
  const std::string root = dir_ / "tree";
  WriteFile(root + "/a.txt", "alpha\n");
  WriteFile(root + "/empty", "");
  WriteFile(root + "/sub/deeper/b.bin", std::string(100000, 'b'));
  WriteFile(dir_ / "outside/secret.txt", "not to be walked");
  // Adds a link to a folder outside the root, a link to a file, and a dangling link.
  std::filesystem::create_symlink(dir_ / "outside", root + "/link-to-folder");
  std::filesystem::create_symlink(root + "/a.txt", root + "/link-to-file");
  std::filesystem::create_symlink(root + "/nowhere", root + "/dangling");

  for (bool hashes : {true, false}) {
    // The trailing slash in the root is kept in source but does not change the relative entry
    // paths.
    Snapshot snapshot = snapshots_.Capture(root + "/", "tree", hashes, nullptr);
    EXPECT_EQ(snapshot.source, root + "/");
    EXPECT_EQ(snapshot.hasHashes, hashes);
    // The capture time must be within 5 seconds of now.
    EXPECT_LE(std::abs(snapshot.taken - static_cast<int64_t>(std::time(nullptr))), 5);
    std::map<std::string, SnapshotEntry> byPath;
    for (const SnapshotEntry& entry : snapshot.entries) byPath[entry.path] = entry;
    std::vector<std::string> paths;
    for (const auto& [path, entry] : byPath) paths.push_back(path);
    // The linked folder appears as a folder entry, but outside/secret.txt is not walked. The
    // dangling link is left out.
    EXPECT_EQ(paths, (std::vector<std::string>{"a.txt", "empty", "link-to-file", "link-to-folder", "sub", "sub/deeper",
                                               "sub/deeper/b.bin"}));
    for (const char* folder : {"sub", "sub/deeper", "link-to-folder"})
      EXPECT_EQ(byPath[folder], (SnapshotEntry{folder, 0, 0, "", true}));
    struct stat st;
    ASSERT_EQ(::stat((root + "/sub/deeper/b.bin").c_str(), &st), 0);
    EXPECT_EQ(byPath["sub/deeper/b.bin"].size, 100000u);
    // The mtime is whole seconds from stat.
    EXPECT_EQ(byPath["sub/deeper/b.bin"].mtime, st.st_mtim.tv_sec);
    EXPECT_EQ(byPath["link-to-file"].size, 6u);  // links are followed
    if (hashes) {
      // sha256sum is the oracle.
      std::string expected =
          TestKit::RunShell("sha256sum " + TestKit::ShellQuote(root + "/sub/deeper/b.bin")).out.substr(0, 64);
      EXPECT_EQ(byPath["sub/deeper/b.bin"].hash, expected);
      // The empty file's digest is a fixed constant.
      EXPECT_EQ(byPath["empty"].hash, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    } else {
      // Without hashing the hash field stays empty.
      EXPECT_EQ(byPath["a.txt"].hash, "");
    }
  }
}

TEST_F(FolderSnapshotTest, ReportsProgressEveryHundredEntries) {
  const std::string root = dir_ / "many";
  for (int folder = 0; folder < 10; ++folder)
    for (int file = 0; file < 24; ++file)
      WriteFile(root + "/d" + std::to_string(folder) + "/f" + std::to_string(file), "x");  // 250 entries in all
  std::vector<int> percents;
  Snapshot snapshot = snapshots_.Capture(root, "many", false, [&](const std::string& name, int percent) {
    // Each progress report carries a name with no '/' in it.
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    percents.push_back(percent);
  });
  EXPECT_EQ(snapshot.entries.size(), 250u);
  // Reports come at 100 and 200 entries: 100/250 is 40 percent and 200/250 is 80 percent.
  EXPECT_EQ(percents, (std::vector<int>{40, 80}));

  percents.clear();
  // d0 holds only 24 entries, too few to reach the first report.
  snapshots_.Capture(root + "/d0", "few", false, [&](const std::string&, int percent) { percents.push_back(percent); });
  EXPECT_TRUE(percents.empty());
}

TEST_F(FolderSnapshotTest, MissingFolderWarnsAndAFileGivesNothing) {
  TestKit::LogCapture log;
  // A missing root gives an empty snapshot that keeps its name, and a warning is logged.
  Snapshot missing = snapshots_.Capture(dir_ / "nope", "gone", true, nullptr);
  EXPECT_TRUE(missing.entries.empty());
  EXPECT_EQ(missing.name, "gone");
  EXPECT_TRUE(log.HasLine("WARNING", "FolderSnapshot: path does not exist: " + dir_ / "nope"));

  WriteFile(dir_ / "plain.txt", "x");
  TestKit::LogCapture quiet;
  // A file given as the root yields no entries and logs nothing.
  EXPECT_TRUE(snapshots_.Capture(dir_ / "plain.txt", "file", true, nullptr).entries.empty());
  EXPECT_EQ(quiet.Text(), "");
}

TEST_F(FolderSnapshotTest, HashesFilesWithSha256) {
  WriteFile(dir_ / "empty", "");
  WriteFile(dir_ / "abc", "abc");
  EXPECT_EQ(snapshots_.HashFile(dir_ / "empty"), Sha256Hex(""));
  // A fixed digest checks the algorithm without relying on Sha256Hex.
  EXPECT_EQ(snapshots_.HashFile(dir_ / "abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // An unreadable file hashes to the empty string.
  EXPECT_EQ(snapshots_.HashFile(dir_ / "missing"), "");
}

TEST_F(FolderSnapshotTest, TabsAndLineFeedsCannotBeStored) {
  Snapshot snapshot;
  snapshot.name = "keep";
  snapshot.source = "/src";
  snapshot.taken = LocalTime(2024, 1, 2, 3, 4, 5);
  // Paths containing a tab or line feed would break the line format, so those entries are left out
  // and the rest are saved.
  snapshot.entries = {{"good.txt", 1, 1, "", false}, {"tab\there", 1, 1, "", false}, {"line\nfeed", 1, 1, "", false}};
  TestKit::LogCapture log;
  const std::string path = snapshots_.SaveSnapshot(snapshot, dir_ / "out");
  ASSERT_EQ(path, dir_ / "out/keep_20240102_030405.twlsnap");
  EXPECT_EQ(snapshots_.LoadSnapshot(path).entries, std::vector<SnapshotEntry>{snapshot.entries[0]});
  // The warning shows the tab and line feed escaped.
  EXPECT_TRUE(log.HasLine("WARNING", "SaveSnapshot: left out \"tab\\there\""));
  EXPECT_TRUE(log.HasLine("WARNING", "SaveSnapshot: left out \"line\\nfeed\""));

  // The leading + turns each captureless lambda into a function pointer, so both initializers
  // share one type.
  for (auto mutate : {+[](Snapshot& s) { s.name = "a\tb"; }, +[](Snapshot& s) { s.source = "/x\ny"; }}) {
    Snapshot bad = snapshot;
    mutate(bad);
    // A tab or line feed in the name or source fails the whole save, and the output folder is not
    // even created.
    EXPECT_EQ(snapshots_.SaveSnapshot(bad, dir_ / "bad"), "");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "bad"));
  }
}

TEST_F(FolderSnapshotTest, FailedWritesAreReported) {
  Snapshot snapshot;
  snapshot.name = "n";
  snapshot.taken = LocalTime(2024, 6, 1, 0, 0, 0);
  WriteFile(dir_ / "not-a-folder", "x");
  TestKit::LogCapture log;
  // A file standing where the output folder should be makes the write fail. The warning names the
  // full target path.
  EXPECT_EQ(snapshots_.SaveSnapshot(snapshot, dir_ / "not-a-folder"), "");
  EXPECT_TRUE(log.HasLine("WARNING", "SaveSnapshot: cannot write " + dir_ / "not-a-folder/n_20240601_000000.twlsnap"));

  // A folder at the target name makes the final rename fail (permissions would not stop root).
  const std::string target = dir_ / "out/n_20240601_000000.twlsnap";
  std::filesystem::create_directories(target + "/occupied");
  // The save fails because a folder sits at the target file name.
  EXPECT_EQ(snapshots_.SaveSnapshot(snapshot, dir_ / "out"), "");
  EXPECT_TRUE(std::filesystem::is_directory(target + "/occupied"));
  // The only thing left in out is the occupied target, so any temporary file written before the
  // rename was removed.
  EXPECT_EQ(std::filesystem::directory_iterator(dir_ / "out")->path(), target);  // no temp file left
}

TEST_F(FolderSnapshotTest, ListsOnlySnapshotFilesInByteOrder) {
  // Before anything is saved the folder does not exist, and the list is empty.
  EXPECT_TRUE(snapshots_.ListSnapshots().empty());  // no folder yet
  const std::string folder = snapshots_.GetSnapshotsDirectory();
  // Only the exact lowercase .twlsnap suffix counts, so the uppercase one, the .bak and the .txt
  // are ignored.
  for (const char* name : {"b_20240101_000000.twlsnap", "a_20240102_000000.twlsnap", "a_20240101_000000.twlsnap",
                           "c.TWLSNAP", "d.twlsnap.bak", "e.txt"})
    WriteFile(folder + "/" + name, "TWLSNAP\t1\n");
  // Subfolders are not searched.
  WriteFile(folder + "/nested/f.twlsnap", "TWLSNAP\t1\n");
  EXPECT_EQ(snapshots_.ListSnapshots(), (std::vector<std::string>{folder + "/a_20240101_000000.twlsnap",
                                                                  folder + "/a_20240102_000000.twlsnap",
                                                                  folder + "/b_20240101_000000.twlsnap"}));
}

}  // namespace
}  // namespace Tarnwell
