/*
 * Tests the platform helpers against fixed values, the environment and real files in temporary
 * folders: time conversion between Unix seconds and 100-nanosecond ticks since 1601, XDG-based
 * folders, atomic and size-capped file access, the INI settings store, CPU lists, UTF-8 repair and
 * path checks. Tests that depend on the environment set it with ScopedEnv, so each folder lookup
 * sees only the variables set around it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/cpu_topology.h"
#include "platform/file_time.h"
#include "platform/path_checks.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "platform/user_folders.h"
#include "platform/utf8.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedEnv;
using TestKit::ScopedTempDir;

TEST(PlatformTest, FileTimesAreTicksSince1601) {
  // 116444736000000000 is the 11644473600 seconds from 1601 to 1970 times 10^7 ticks per second.
  EXPECT_EQ(FileTimeFromUnix(0), 116444736000000000);
  // 1704067200 seconds add 17040672000000000 ticks: 116444736 + 17040672 = 133485408, followed by
  // nine zeros.
  EXPECT_EQ(FileTimeFromUnix(1704067200), 133485408000000000);
  // Nanoseconds become ticks by dividing by 100 and dropping the rest: 999999999 ns gives 9999999
  // ticks, not 10000000.
  EXPECT_EQ(FileTimeFromUnix(1, 999999999), 116444736000000000 + 10000000 + 9999999);
  // The other way: (133000000000000000 - 116444736000000000) / 10^7 = 1655526400 whole seconds.
  EXPECT_EQ(UnixSecondsFromFileTime(133000000000000000), 1655526400);
}

TEST(PlatformTest, UserFoldersFollowXdg) {
  ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
  ScopedEnv data("XDG_DATA_HOME", "/data");
  EXPECT_EQ(RoamingAppDataFolder(), "/cfg/Tarnwell");
  EXPECT_EQ(LocalAppDataFolder(), "/data/Tarnwell");
  ScopedEnv home("HOME", "/home/u");
  // A relative XDG_CONFIG_HOME is ignored and the folder falls back to $HOME/.config.
  ScopedEnv relative("XDG_CONFIG_HOME", "relative");
  EXPECT_EQ(RoamingAppDataFolder(), "/home/u/.config/Tarnwell");
  // Unsetting XDG_DATA_HOME falls back to $HOME/.local/share in the same way.
  ScopedEnv noData("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(LocalAppDataFolder(), "/home/u/.local/share/Tarnwell");
}

TEST(PlatformTest, RuntimeFolderIsPrivate) {
  ScopedTempDir dir;
  {
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path().c_str());
    EXPECT_EQ(RuntimeFolder(), dir / "Tarnwell");
  }
  ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv tmp("TMPDIR", dir.Path().c_str());
  // Without XDG_RUNTIME_DIR the folder goes under TMPDIR and carries the effective user id, so
  // users sharing one temp folder get separate folders.
  std::string expected = dir / ("tarnwell-" + std::to_string(geteuid()));
  // This call must also create the folder; the chmod below changes it and expects the next call to
  // refuse it.
  EXPECT_EQ(RuntimeFolder(), expected);
  ::chmod(expected.c_str(), 0755);  // a folder others can enter is refused
  EXPECT_EQ(RuntimeFolder(), "");
}

TEST(PlatformTest, PrivateTempFoldersAreNewAndClosed) {
  ScopedTempDir dir;
  ScopedEnv tmp("TMPDIR", dir.Path().c_str());
  // Two calls with one prefix give two different folders under TMPDIR, each of mode 0700.
  std::string a = MakePrivateTempFolder("twl_archive_");
  std::string b = MakePrivateTempFolder("twl_archive_");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  // rfind with position 0 returns 0 only when a starts with the prefix path.
  EXPECT_EQ(a.rfind(dir / "twl_archive_", 0), 0u);
  struct stat st;
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(PlatformTest, AtomicWriteReplacesOrKeepsOld) {
  ScopedTempDir dir;
  std::string path = dir / "f.txt";
  ASSERT_TRUE(WriteFileAtomically(path, "one"));
  ASSERT_TRUE(WriteFileAtomically(path, "two"));
  EXPECT_EQ(TestKit::ReadFile(path), "two");
  std::string error;
  // A missing parent folder is not created; the error text names the failed creation.
  EXPECT_FALSE(WriteFileAtomically(dir / "missing/f.txt", "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
  // Only f.txt remains in the folder, so no write, failed or not, leaves a temporary file there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no temp left
}

TEST(PlatformTest, AtomicWriteReportsTheFailedStep) {
  ScopedTempDir dir;
  std::filesystem::create_directories(dir / "busy/inner");
  AtomicWriteFailure failure;
  EXPECT_FALSE(WriteFileAtomically(dir / "busy", "x", failure));  // rename over a non-empty folder
  EXPECT_EQ(failure.step, AtomicWriteStep::kReplace);
  // The temporary file is named after the target with ".tmp" and is removed when the replace
  // fails.
  EXPECT_EQ(failure.tempPath.rfind(dir / "busy.tmp", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(failure.tempPath));
  // The same failure object is reused; a missing parent stops the write at its first step.
  EXPECT_FALSE(WriteFileAtomically(dir / "missing/f", "x", failure));
  EXPECT_EQ(failure.step, AtomicWriteStep::kCreateTemp);
}

TEST(PlatformTest, BoundedReadRefusesWhatIsLargerThanItsCap) {
  ScopedTempDir dir;
  TestKit::WriteFile(dir / "ten", "0123456789");
  std::string content = "old";
  // A file exactly as long as the cap is read whole and replaces the old content.
  EXPECT_EQ(ReadWholeFileBytesUpTo(dir / "ten", content, 10), BoundedReadStatus::kRead);
  EXPECT_EQ(content, "0123456789");
  // One byte over the cap is refused and the content is left empty, not partly filled.
  EXPECT_EQ(ReadWholeFileBytesUpTo(dir / "ten", content, 9), BoundedReadStatus::kTooLarge);
  EXPECT_EQ(content, "");
  EXPECT_EQ(ReadWholeFileBytesUpTo(dir / "missing", content, 9), BoundedReadStatus::kUnreadable);
  // A directory is unreadable, as a missing file is.
  EXPECT_EQ(ReadWholeFileBytesUpTo(dir.Path(), content, 9), BoundedReadStatus::kUnreadable);
  // A device without a size ends the read one buffer past the cap instead of never.
  EXPECT_EQ(ReadWholeFileBytesUpTo("/dev/zero", content, 100000), BoundedReadStatus::kTooLarge);
}

TEST(PlatformTest, SettingsStoreRoundTrip) {
  ScopedTempDir dir;
  // The cfg folder does not exist yet; Set creates it, as the ReadFile below shows.
  SettingsStore store(dir / "cfg/settings.ini");
  EXPECT_FALSE(store.Get("ThreadCount"));
  ASSERT_TRUE(store.Set("ThreadCount", "6"));
  // A key with a slash is stored under an INI section; quotes and backslashes in the value are
  // written with a backslash before each and read back unescaped.
  ASSERT_TRUE(store.Set("DiffViewer/Font", "Mono \"x\"\\y"));
  EXPECT_EQ(store.GetInt("ThreadCount"), 6);
  EXPECT_EQ(store.Get("DiffViewer/Font"), "Mono \"x\"\\y");
  // Keys without a section come before any section header.
  EXPECT_EQ(TestKit::ReadFile(dir / "cfg/settings.ini"), "ThreadCount=6\n[DiffViewer]\nFont=Mono \\\"x\\\"\\\\y\n");
  // The file is rewritten behind the store; since GetInt no longer sees 6, the store rereads the
  // file. Spaces around '=' and CRLF are read, but "12abc" is not an integer, so GetInt gives
  // nothing and GetPositiveInt its fallback.
  TestKit::WriteFile(dir / "cfg/settings.ini", "ThreadCount = 12abc\r\n");
  EXPECT_FALSE(store.GetInt("ThreadCount"));
  EXPECT_EQ(store.GetPositiveInt("ThreadCount", 4), 4);
  // Zero and negative numbers also give the fallback; only 9 below is taken.
  for (const char* value : {"0", "-3"}) {
    ASSERT_TRUE(store.Set("Limit", value));
    EXPECT_EQ(store.GetPositiveInt("Limit", 4), 4) << value;
  }
  ASSERT_TRUE(store.Set("Limit", "9"));
  EXPECT_EQ(store.GetPositiveInt("Limit", 4), 9);
}

TEST(PlatformTest, CpuListsAndCounts) {
  // Ranges are inclusive, and the trailing newline is accepted.
  EXPECT_EQ(ParseCpuList("0-3,8,10-11\n"), (std::vector<int>{0, 1, 2, 3, 8, 10, 11}));
  // The counts come from this machine, at least one whatever the hardware.
  EXPECT_GE(LogicalProcessorCount(), 1u);
  EXPECT_GE(NumaNodeCount(), 1u);
}

TEST(PlatformTest, Utf8Sanitising) {
  EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));  // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  // The lone \xFF and the \xC3 lead byte cut off at the end each become one U+FFFD, encoded EF BF
  // BD, while the valid 'a' passes through.
  EXPECT_EQ(SanitizeUtf8("a\xFF\xC3"), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(PlatformTest, RelativePathChecks) {
  // ".." is refused only as a whole component, with either slash as separator; "C:x" counts as
  // relative and safe while "c:\x" is rooted; empty and a bare ".." are refused.
  const std::pair<const char*, bool> cases[] = {
      {"a/b.txt", true}, {"a..b.txt", true},  {"report..old/x", true}, {"../x.txt", false},
      {"a/../b", false}, {"a\\..\\b", false}, {"\\x.txt", false},      {"/etc/passwd", false},
      {"C:x.txt", true},  {"c:\\x", false},   {"", false},             {"..", false},
  };
  for (auto [path, safe] : cases) EXPECT_EQ(IsSafeRelativePath(path), safe) << path;
  for (const char* rooted : {"/x", "\\x", "C:/x", "z:\\x"}) EXPECT_TRUE(IsRootedPath(rooted)) << rooted;
  // A drive prefix roots a path only as one letter, a colon and a separator at the very start.
  for (const char* relative : {"x", "../x", "1:x", "a/C:x", "C:x", "a:b.txt", "C:", ""})
    EXPECT_FALSE(IsRootedPath(relative)) << relative;
}

TEST(PlatformTest, ContainmentResolvesLinks) {
  ScopedTempDir dir;
  std::filesystem::create_directories(dir / "root/sub");
  std::filesystem::create_directories(dir / "outside");
  std::filesystem::create_directory_symlink(dir / "outside", dir / "root/link");
  EXPECT_TRUE(IsInsideFolder(dir / "root", dir / "root/sub/new.txt"));
  EXPECT_TRUE(IsInsideFolder(dir / "root/", dir / "root/x"));
  // The link inside root leads outside, so links are resolved before the check.
  EXPECT_FALSE(IsInsideFolder(dir / "root", dir / "root/link/x.txt"));
  // ".." is resolved before the check as well.
  EXPECT_FALSE(IsInsideFolder(dir / "root", dir / "root/../outside/x"));
  // A sibling whose name starts with the root's name is not inside it: the match is by whole
  // component.
  EXPECT_FALSE(IsInsideFolder(dir / "root", dir / "rootx/y"));
  EXPECT_FALSE(IsInsideFolder("", "relative.txt"));
  // JoinPath puts exactly one slash between the parts whether or not the first ends with one.
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
}

}  // namespace
}  // namespace Tarnwell
