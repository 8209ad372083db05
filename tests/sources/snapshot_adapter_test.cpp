#include "sources/snapshot_adapter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "sources/folder_snapshot.h"
#include "sources/source_provider_factory.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::WriteFile;

SourceLocation SnapshotSource(const std::string& file) {
  SourceLocation location;
  location.type = SNAPSHOT;
  location.location = file;
  location.displayName = file;
  return location;
}

class SnapshotAdapterTest : public ::testing::Test {
 protected:
  // Saves a snapshot of source with the given entries and returns the factory's provider for it.
  std::unique_ptr<ISourceProvider> Provider(const std::string& source, std::vector<SnapshotEntry> entries,
                                            bool hasHashes = true) {
    Snapshot snapshot;
    snapshot.name = "s" + std::to_string(++saved_);
    snapshot.source = source;
    snapshot.hasHashes = hasHashes;
    snapshot.entries = std::move(entries);
    location_ = SnapshotSource(FolderSnapshot::Instance().SaveSnapshot(snapshot, dir_ / "snapshots"));
    return SourceProviderFactory::Create(location_);
  }

  TestKit::ScopedTempDir dir_;
  SourceLocation location_;
  int saved_ = 0;
};

TEST_F(SnapshotAdapterTest, ListsTheRecordedFilesOnly) {
  auto provider = Provider("/live", {{"docs", 0, 0, "", true},
                                     {"docs/z.txt", 5, 1700000000, "hz", false},
                                     {"a.txt", 3, 1700000001, "ha", false},
                                     {"docs/old", 0, 0, "", true},
                                     {"m.bin", 9, 1700000002, "", false}});
  EXPECT_EQ(provider->GetName(), "Snapshot");
  EXPECT_TRUE(provider->CanCompareContent());
  ScanOptions options;
  options.filters.push_back(FilterRule{"*.txt", false, true});  // an exclude rule is not applied
  bool reported = false;
  std::vector<FileInfo> files =
      provider->ListFiles(location_, options, [&](const std::string&, int) { reported = true; });
  EXPECT_FALSE(reported);
  ASSERT_EQ(files.size(), 3u);
  const char* paths[] = {"docs/z.txt", "a.txt", "m.bin"};
  const char* names[] = {"z.txt", "a.txt", "m.bin"};
  const int64_t sizes[] = {5, 3, 9};
  const char* hashes[] = {"hz", "ha", ""};
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].relativePath, paths[i]);
    EXPECT_EQ(files[i].name, names[i]);
    EXPECT_EQ(files[i].size, sizes[i]);
    EXPECT_EQ(files[i].hash, hashes[i]);
    EXPECT_EQ(files[i].lastWriteTime, 0);
    EXPECT_TRUE(files[i].fullPath.empty());
  }
  EXPECT_FALSE(Provider("/live", {}, false)->CanCompareContent());
}

TEST_F(SnapshotAdapterTest, FilePathsNameTheLiveFiles) {
  const std::string live = dir_ / "live";
  WriteFile(live + "/a.txt", "now");
  WriteFile(live + "/sub/b.txt", "now");
  std::filesystem::create_symlink(live + "/gone", live + "/dangling");
  struct Case {
    std::string source, relative, expected;
  };
  const Case cases[] = {
      {live, "a.txt", live + "/a.txt"},
      {live + "/", "sub/b.txt", live + "/sub/b.txt"},
      {live + "/sub\\", "b.txt", ""},         // "live/sub\b.txt": no '/' is put after a backslash
      {live, "sub", live + "/sub"},           // folders and links exist too
      {live, "dangling", live + "/dangling"},
      {live, "deleted.txt", ""},
      {live, "a.txt/under-a-file", ""},
      {live, "/etc/passwd", ""},              // rooted and parent paths are refused
      {live, "\\etc\\passwd", ""},
      {live, "sub/../a.txt", ""},
      {live, "sub\\..\\a.txt", ""},
      {live, "", ""},
  };
  for (const Case& c : cases) {
    auto provider = Provider(c.source, {});
    EXPECT_EQ(provider->GetFilePath(location_, c.relative), c.expected) << c.source << " + " << c.relative;
  }
  WriteFile(live + "/sub\\b.txt", "a file whose name holds a backslash");
  EXPECT_EQ(Provider(live + "/sub\\", {})->GetFilePath(location_, "b.txt"), live + "/sub\\b.txt");
}

TEST_F(SnapshotAdapterTest, FactoryHandlesMissingAndDamagedFiles) {
  SourceLocation missing = SnapshotSource(dir_ / "missing.twlsnap");
  auto provider = SourceProviderFactory::Create(missing);
  EXPECT_EQ(provider->GetName(), "Snapshot");
  EXPECT_TRUE(provider->ListFiles(missing, ScanOptions{}, nullptr).empty());
  EXPECT_FALSE(provider->CanCompareContent());
  TestKit::ScopedWorkingDirectory cwd(dir_.Path());
  WriteFile(dir_ / "here.txt", "x");
  EXPECT_EQ(provider->GetFilePath(missing, "here.txt"), "here.txt");  // an empty source: the working folder

  WriteFile(dir_ / "damaged.twlsnap", "TWLSNAP\t1\n---\nf.txt\tlots\t0\t0\t\n");
  EXPECT_THROW(SourceProviderFactory::Create(SnapshotSource(dir_ / "damaged.twlsnap")), std::invalid_argument);
}

}  // namespace
}  // namespace Tarnwell
