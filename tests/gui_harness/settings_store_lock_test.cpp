// Several keys at once, booleans, and writers in several processes.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/settings_store.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedTempDir;

// Nine viewer keys with values "1" or "0", written together by SetMany and read back with GetBool.
const std::vector<std::pair<std::string, std::string>> kViewerOptions = {
    {"DiffViewer/IgnoreEmptyLines", "0"}, {"DiffViewer/IgnoreWhitespace", "1"},
    {"DiffViewer/SmartAlignment", "1"},   {"DiffViewer/ShowInvisible", "0"},
    {"DiffViewer/NormalizeLineEnds", "1"}, {"DiffViewer/CollapseIdentical", "0"},
    {"DiffViewer/WordWrap", "0"},         {"DiffViewer/PrettyPrint", "0"},
    {"DiffViewer/SyncScroll", "1"}};

// How many files were renamed into folder while write() ran: each atomic rewrite is one.
int RewritesDuring(const std::string& folder, const std::function<void()>& write) {
  // Non-blocking, so the read loop below ends when the queued events run out instead of waiting
  // for another; the watch exists before write() runs, so each rename during it is queued.
  int fd = inotify_init1(IN_NONBLOCK);
  inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO);
  write();
  int count = 0;
  alignas(inotify_event) char buffer[4096];
  // One read can return several events, and each takes the fixed header plus len bytes of name;
  // with a 16-byte header and a len of 16, the next event starts 32 bytes on.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len) {
      ++count;
    }
  }
  close(fd);
  return count;
}

TEST(SettingsStoreTest, SetManyStoresEveryKeyInOneRewrite) {
  ScopedTempDir dir;
  SettingsStore store(dir / "settings.ini");
  // A key set before the batch must survive the SetMany rewrite, which GetInt checks below.
  ASSERT_TRUE(store.Set("ThreadCount", "4"));
  int rewrites = RewritesDuring(dir.Path(), [&] { EXPECT_TRUE(store.SetMany(kViewerOptions)); });
  // One rename means all nine keys went into a single atomic rewrite rather than one rewrite per
  // key.
  EXPECT_EQ(rewrites, 1);
  for (const auto& [key, value] : kViewerOptions) EXPECT_EQ(store.GetBool(key), value == "1") << key;
  EXPECT_EQ(store.GetInt("ThreadCount"), 4);
}

TEST(SettingsStoreTest, GetBoolReadsOnlyOneAndZero) {
  ScopedTempDir dir;
  SettingsStore store(dir / "settings.ini");
  // "true" and "" are stored, but GetBool treats only "1" as true; a missing key reads false as
  // well.
  ASSERT_TRUE(store.SetMany({{"A/yes", "1"}, {"A/no", "0"}, {"A/word", "true"}, {"A/empty", ""}}));
  EXPECT_EQ(store.GetBool("A/yes"), true);
  EXPECT_EQ(store.GetBool("A/no"), false);
  EXPECT_FALSE(store.GetBool("A/word"));
  EXPECT_FALSE(store.GetBool("A/empty"));
  EXPECT_FALSE(store.GetBool("A/missing"));
}

TEST(SettingsStoreTest, WritersInTwoProcessesKeepEachOthersKeys) {
  ScopedTempDir dir;
  const std::string path = dir / "settings.ini";
  std::vector<pid_t> writers;
  // Two child processes each write 200 distinct keys, one Set per key, through their own store on
  // the same file; if one writer's rewrite dropped the other's keys, the count below would fall
  // short.
  for (int writer = 0; writer < 2; ++writer) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SettingsStore store(path);
      bool ok = true;
      for (int k = 0; k < 200; ++k) ok &= store.Set("Load/w" + std::to_string(writer) + "_" + std::to_string(k), "v");
      // _exit leaves the child without running the inherited test teardown or exit handlers; the
      // exit code carries whether every Set succeeded.
      _exit(ok ? 0 : 1);
    }
    writers.push_back(pid);
  }
  for (pid_t pid : writers) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  SettingsStore store(path);
  int present = 0;
  for (int writer = 0; writer < 2; ++writer) {
    for (int k = 0; k < 200; ++k) present += store.Get("Load/w" + std::to_string(writer) + "_" + std::to_string(k)).has_value();
  }
  // 2 writers times 200 keys gives 400.
  EXPECT_EQ(present, 400);
}

}  // namespace
}  // namespace Tarnwell
