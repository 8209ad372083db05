/*
 * Tests OnDemandTempFolder. No folder exists until Path() is first called. Concurrent first calls
 * all get one folder under TMPDIR, named with the given prefix and with mode 0700. The folder and
 * everything in it is removed when the object is destroyed. When creation fails, Path() returns an
 * empty string and a later call tries again.
 */
#include "platform/on_demand_temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <thread>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

size_t EntriesIn(const std::string& folder) {
  return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

TEST(OnDemandTempFolderTest, CreatedOnceUnderConcurrentUseAndRemoved) {
  TestKit::ScopedTempDir tmp;
  TestKit::ScopedEnv env("TMPDIR", tmp.Path().c_str());
  std::string path;
  {
    OnDemandTempFolder folder("twl_archive_");
    EXPECT_EQ(EntriesIn(tmp.Path()), 0u);  // nothing until first use

    std::vector<std::string> seen(8);
    std::vector<std::thread> threads;
    // Eight threads call Path() at once. One distinct path and a single entry in tmp show the
    // folder was created only once.
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = folder.Path(); });
    for (std::thread& t : threads) t.join();
    path = seen[0];
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(EntriesIn(tmp.Path()), 1u);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), tmp.Path());
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("twl_archive_", 0), 0u);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A nested file shows that removal takes the whole tree, not only an empty folder.
    TestKit::WriteFile(path + "/sub/file.txt", "x");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(OnDemandTempFolderTest, FailureIsEmptyAndRetried) {
  TestKit::ScopedTempDir tmp;
  TestKit::ScopedEnv env("TMPDIR", (tmp / "missing").c_str());
  OnDemandTempFolder folder("twl_web_");
  // TMPDIR names a folder that does not exist, so creation fails.
  EXPECT_EQ(folder.Path(), "");
  std::filesystem::create_directory(tmp / "missing");
  EXPECT_NE(folder.Path(), "");
}

}  // namespace
}  // namespace Tarnwell
