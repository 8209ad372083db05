/*
 * Checks `RemoteFileCache` layout: each instance, and each source string, gets its own folder
 * under the process temp folder, named with the given prefix. The file keeps its own name at the
 * end of the path, asking twice gives the same path, and a copy written there outlives the
 * instance.
 */
#include "sources/remote_file_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/temp_folder.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

TEST(RemoteFileCacheTest, OneFolderPerInstanceAndPerSourceKeptAfterTheInstance) {
  std::string first;
  std::string second;
  std::string otherSource;
  {
    RemoteFileCache cache("twl_test_cache_");
    RemoteFileCache other("twl_test_cache_");
    // The two source strings differ only after the newline, yet must map to different folders.
    first = cache.PathFor("svn://host/repo\n1", "sub/a.txt");
    otherSource = cache.PathFor("svn://host/repo\n2", "sub/a.txt");
    second = other.PathFor("svn://host/repo\n1", "sub/a.txt");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, otherSource);
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).filename(), "a.txt");
    EXPECT_TRUE(fs::is_directory(fs::path(first).parent_path()));
    EXPECT_EQ(fs::path(cache.Folder()).parent_path(), ProcessTempFolder());
    EXPECT_EQ(fs::path(cache.Folder()).filename().string().rfind("twl_test_cache_", 0), 0u);
    EXPECT_EQ(cache.PathFor("svn://host/repo\n1", "sub/a.txt"), first);
    TestKit::WriteFile(first, "copy");
  }
  EXPECT_EQ(TestKit::ReadFile(first), "copy");  // removed only when the process ends
}

}  // namespace
}  // namespace Tarnwell
