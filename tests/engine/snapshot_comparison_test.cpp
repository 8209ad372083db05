// Snapshots as comparison sources: the content check's use of recorded hashes, and whole
// runs of a saved snapshot against the live folder it was taken of.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/content_check.h"
#include "engine/hash_cache.h"
#include "engine/nway_comparison_engine.h"
#include "platform/sha256.h"
#include "sources/folder_snapshot.h"
#include "private_hash_cache_test.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::WriteFile;

// Builds rows in which each source is either a copy written to disk or only a recorded hash. Its
// fetcher serves only the copies, so any attempt to read a recorded source fails the test. The
// copies live under dir_, which comes from the base fixture.
class SnapshotContentCheckTest : public TestKit::PrivateHashCacheTest {
 protected:
  // One instance per source: a content served as a copy ("c:" prefix), a recorded hash of a
  // content ("r:" prefix), "r:" alone for a snapshot entry without a hash, or null when absent.
  ComparisonResult Row(const std::vector<const char*>& specs) {
    ComparisonResult row;
    // A counter names the rows f1.txt, f2.txt and so on, so copies of different rows never share a
    // file on disk or a key in copies_.
    row.relativePath = "f" + std::to_string(++rows_) + ".txt";
    // recorded_ is rewritten by every Row call and so describes only the last row built; a test
    // that builds many rows before checking them needs all of them to have the same shape.
    recorded_.assign(specs.size(), false);
    for (size_t i = 0; i < specs.size(); ++i) {
      FileInstance& instance = row.instances.emplace_back();
      instance.sourceIndex = i;
      // A null spec leaves the instance with only its sourceIndex set, which stands for a source
      // that lacks the file.
      if (!specs[i]) continue;
      const std::string spec = specs[i];
      // Drops the two-character prefix. For example, "c:same\n" gives "same\n", and "r:" alone
      // gives an empty content.
      const std::string content = spec.substr(2);
      instance.exists = true;
      instance.listedPath = row.relativePath;
      // Both kinds carry the size of their content, so a recorded entry still compares by size:
      // "r:abc\n" has size 4 but no file.
      instance.size = static_cast<int64_t>(content.size());
      // This is a prefix test, and any spec that does not start with "r:" is treated as a copy.
      if (spec.rfind("r:", 0) == 0) {
        recorded_[i] = true;
        // An empty recorded content leaves hash unset, which gives a size-0 snapshot entry with
        // nothing to compare by content.
        if (!content.empty()) instance.hash = Sha256Hex(content);
      } else {
        // Copies are written under dir_/<source index>/<path>, so the same row path in two sources
        // gives two files.
        std::string file = dir_ / (std::to_string(i) + "/" + row.relativePath);
        WriteFile(file, content);
        // The key is (source index, listed path), which is exactly what the fetcher receives.
        copies_[{i, row.relativePath}] = file;
      }
    }
    // This is the status before the content check, which CompareContent may then overwrite.
    row.status = row.GetStatusText();
    return row;
  }

  // Serves the copies; a request for a recorded source fails the test.
  CopyFetcher Fetcher() {
    // An unknown copy yields an empty path, and the lookup in recorded_ uses the index the check
    // asks for.
    return [this](size_t index, const std::string& listedPath) {
      EXPECT_FALSE(recorded_[index]) << "fetched the snapshot source " << index;
      auto found = copies_.find({index, listedPath});
      return found == copies_.end() ? std::string() : found->second;
    };
  }

  // Maps (source index, listed path) to the file written for that copy.
  std::map<std::pair<size_t, std::string>, std::string> copies_;
  // Marks which sources of the most recent row are hash-only.
  RecordedHashSources recorded_;
  int rows_ = 0;
};

TEST_F(SnapshotContentCheckTest, RecordedHashesStandForTheSnapshotsContent) {
  const char* kMinor = "Minor differences (whitespace/line-endings only)";
  struct Case {
    std::vector<const char*> specs;
    bool different;
    bool minor;
    std::string status;
  };
  const Case cases[] = {
      {{"r:same\n", "c:same\n"}, false, false, "Identical"},
      {{"r:abc\n", "c:abd\n"}, true, false, "Content differs (same size)"},
      {{"r:a b\n", "c:a  b\n"}, true, false, "Different sizes"},  // the recorded content cannot be read
      {{"r:a b\n", "c:a b\n", "c:a  b\n"}, true, true, kMinor},    // ... unless a copy has its hash
      {{"r:a b\n", "c:a\tb\n", "c:a  b\n"}, true, false, "Different sizes"},
      {{"r:", "c:x\n"}, false, false, "Different sizes"},         // no hash recorded: no part
      {{"r:", "c:x\n", "c:y\n"}, true, false, "Different sizes"},
      {{"r:one\n", "r:one\n"}, false, false, "Identical"},        // two snapshots, no copy at all
      {{"r:one\n", "r:two\n"}, true, false, "Content differs (same size)"},
      {{"r:one\n", nullptr, "c:one\n"}, false, false, "2/3 sources"},
  };
  for (const Case& c : cases) {
    ComparisonResult row = Row(c.specs);
    const std::vector<FileInstance> before = row.instances;
    // The check receives this row's recorded_ and may only fetch the copies.
    CompareContent(row, Fetcher(), recorded_);
    EXPECT_EQ(row.contentDifferent, c.different) << row.relativePath;
    EXPECT_EQ(row.isMinorDiff, c.minor) << row.relativePath;
    EXPECT_EQ(row.status, c.status) << row.relativePath;
    // The check must leave recorded hashes as they were, and an unset hash must stay unset.
    for (size_t i = 0; i < c.specs.size(); ++i)
      if (recorded_[i]) EXPECT_EQ(row.instances[i].hash, before[i].hash) << row.relativePath;
  }
}

// Odd rows pair "x\n" with a copy of the same hash, and even rows pair it with "y\n" of the same
// size, so only the hash separates them. The fetcher fails the test if any of the 150 rows reads
// source 0.
TEST_F(SnapshotContentCheckTest, TheRunPassesTheRecordedSourcesToEveryBlock) {
  std::vector<ComparisonResult> rows;
  for (int i = 0; i < 150; ++i) rows.push_back(Row({"r:x\n", i % 2 ? "c:x\n" : "c:y\n"}));
  RunContentCheck(rows, Fetcher(), nullptr, nullptr, recorded_);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(rows[i].contentDifferent, i % 2 == 0) << i;
}

// Captures the live folder into a saved snapshot and then runs the engine with the snapshot as
// source 0 and live folders as the later sources.
class SnapshotSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Empties the shared hash cache so that each test hashes its files afresh.
    HashCache::Instance().Clear();
    WriteFile(live_ + "/a.txt", "a b\n");
    WriteFile(live_ + "/empty", "");
    WriteFile(live_ + "/sub/b.txt", "bravo\n");
    WriteFile(live_ + "/sub/deep/c.bin", std::string(70000, 'c'));
  }

  std::string Save(bool hashes) {
    Snapshot snapshot = FolderSnapshot::Instance().Capture(live_, "live", hashes, nullptr);
    // The suffix keeps a hashed save and a plain save apart by name.
    snapshot.name += hashes ? "-hashed" : "-plain";
    return FolderSnapshot::Instance().SaveSnapshot(snapshot);
  }

  // Rows of the snapshot file against the live folders, by path.
  std::map<std::string, ComparisonResult> Compare(const std::string& snapshotFile,
                                                  const std::vector<std::string>& folders) {
    SourceLocation snapshot;
    // The snapshot is always the first source, so instances[0] is the snapshot and instances[1] is
    // the first live folder.
    snapshot.type = SNAPSHOT;
    snapshot.location = snapshotFile;
    snapshot.displayName = "snapshot";
    std::vector<SourceLocation> sources{snapshot};
    for (const std::string& folder : folders) sources.emplace_back(folder);
    ComparisonOptions options;
    // Without deep comparison no hashes would be compared, only sizes.
    options.deepComparison = true;
    NWayComparisonEngine engine;
    std::map<std::string, ComparisonResult> byPath;
    for (ComparisonResult& row : engine.RunNWayComparison(sources, options, nullptr, nullptr))
      byPath[row.relativePath] = std::move(row);
    return byPath;
  }

  // The paths whose rows are content-different.
  static std::vector<std::string> Differing(const std::map<std::string, ComparisonResult>& rows) {
    std::vector<std::string> paths;
    for (const auto& [path, row] : rows)
      if (row.contentDifferent || row.status != "Identical") paths.push_back(path);
    return paths;
  }

  // dir_ is declared before config_ and live_ because both are built from it, and members are
  // constructed in declaration order.
  TestKit::ScopedTempDir dir_;
  // Points the configuration directory into the temp folder, so whatever the snapshot code saves
  // there stays inside the test.
  TestKit::ScopedEnv config_{"XDG_CONFIG_HOME", (dir_ / "config").c_str()};
  const std::string live_ = dir_ / "live";
};

TEST_F(SnapshotSourceTest, HashedSnapshotFindsExactlyTheChangedFile) {
  const std::string file = Save(true);
  auto rows = Compare(file, {live_});
  // There is one row for each of the four files, and with no changes none of them differs.
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_TRUE(Differing(rows).empty());
  EXPECT_EQ(rows["sub/deep/c.bin"].instances[0].hash, Sha256Hex(std::string(70000, 'c')));

  // "BRAVO\n" has the same 6 bytes as "bravo\n", so only the recorded hash can show the change.
  WriteFile(live_ + "/sub/b.txt", "BRAVO\n");  // same size
  rows = Compare(file, {live_});
  EXPECT_EQ(Differing(rows), std::vector<std::string>{"sub/b.txt"});
  EXPECT_EQ(rows["sub/b.txt"].status, "Content differs (same size)");
  EXPECT_FALSE(rows["sub/b.txt"].isMinorDiff);
  EXPECT_EQ(rows["sub/b.txt"].instances[1].hash, Sha256Hex("BRAVO\n"));
}

TEST_F(SnapshotSourceTest, ALiveCopyWithTheRecordedContentAllowsTheMinorVerdict) {
  const std::string file = Save(true);
  const std::string copy = dir_ / "copy";
  // The copy is taken before a.txt changes, so its a.txt still has the content the snapshot
  // hashed.
  std::filesystem::copy(live_, copy, std::filesystem::copy_options::recursive);
  // This differs from "a b\n" only by an extra space and a CR, which the minor verdict allows once
  // a copy provides the recorded text.
  WriteFile(live_ + "/a.txt", "a  b\r\n");
  auto rows = Compare(file, {live_, copy});
  EXPECT_EQ(Differing(rows), std::vector<std::string>{"a.txt"});
  EXPECT_TRUE(rows["a.txt"].isMinorDiff);
  EXPECT_EQ(rows["a.txt"].status, "Minor differences (whitespace/line-endings only)");
}

TEST_F(SnapshotSourceTest, SnapshotWithoutHashesComparesBySizeOnly) {
  const std::string file = Save(false);
  // A plain snapshot has no hashes, so a same-size change is invisible.
  WriteFile(live_ + "/sub/b.txt", "BRAVO\n");  // same size: not seen
  WriteFile(live_ + "/a.txt", "longer now\n");
  auto rows = Compare(file, {live_});
  EXPECT_EQ(Differing(rows), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(rows["a.txt"].status, "Different sizes");
  // The sizes differ, but with no hash on one side there is no content verdict.
  EXPECT_FALSE(rows["a.txt"].contentDifferent);
  EXPECT_EQ(rows["sub/b.txt"].status, "Identical");

  std::filesystem::remove(live_ + "/empty");
  WriteFile(live_ + "/new.txt", "new\n");
  rows = Compare(file, {live_});
  // Source 1 is the snapshot and Source 2 is the live folder.
  EXPECT_EQ(rows["empty"].status, "Only in Source 1");
  EXPECT_EQ(rows["new.txt"].status, "Only in Source 2");
}

}  // namespace
}  // namespace Tarnwell
