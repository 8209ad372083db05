// Two Git refs compared: paths whose blob ids agree are the same without any blob being
// read; only the changed paths are read, straight from the object store, the rows are what `git diff --name-status`
// says, and the digests a report asks for are the SHA-256 of the blobs.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/content_check.h"
#include "engine/nway_comparison_engine.h"
#include "sources/git_file_provider.h"
#include "sources/git_location.h"
#include "sources/git_test_repository.h"
#include "sources/tree_digests.h"

namespace Tarnwell {
namespace {

using namespace TestKit;

// A Git provider that counts the copies asked for and the blobs read, by listed path.
class CountingGitProvider : public GitFileProvider {
 public:
  // Every provider the engine's factory builds gets the same caller-owned multiset and mutex, so
  // paths from all of them land in one place, each insert made under the lock.
  explicit CountingGitProvider(std::multiset<std::string>& fetched, std::mutex& lock)
      : fetched_(fetched), lock_(lock) {}
  // Records the path before delegating, so the test can tell which paths were copied out to files
  // rather than read into memory.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override {
    {
      std::lock_guard<std::mutex> guard(lock_);
      fetched_.insert(relativePath);
    }
    return GitFileProvider::GetFilePath(source, relativePath);
  }
  // Records into the static set below, then reads through the base class unchanged.
  bool ReadContent(const SourceLocation& source, const std::string& relativePath, std::string& content) override {
    {
      std::lock_guard<std::mutex> guard(lock_);
      read.insert(relativePath);
    }
    return GitFileProvider::ReadContent(source, relativePath, content);
  }

  // Static because the engine owns the providers and the test cannot reach them. Nothing here
  // clears it, so the exact match checked below counts every read made through this class in the
  // process.
  static inline std::multiset<std::string> read;  // every path read through ReadContent

 private:
  std::multiset<std::string>& fetched_;
  std::mutex& lock_;
};

class GitBlobIds : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sixty small files, most of them identical in both tags, so any read of an unchanged path
    // would show up in the counts.
    for (int folder = 0; folder < 5; ++folder)
      for (int n = 0; n < 12; ++n)
        repository_.Write("dir" + std::to_string(folder) + "/file" + std::to_string(n) + ".txt",
                          "folder " + std::to_string(folder) + " file " + std::to_string(n) + "\n");
    repository_.Write("endings.txt", "one\ntwo\n");
    // At this size the contents are fetched as copies, so large.bin is expected in the fetched set
    // and left out of the read set.
    repository_.Write("large.bin", std::string(kInMemoryCopyBytes, 'x'));  // checked through copies
    repository_.CommitAll("first");
    repository_.Git("tag t1");
    // "3" becomes "X": the byte count is unchanged, so a size check alone cannot see this change.
    repository_.Write("dir1/file3.txt", "folder 1 file X\n");  // same size
    repository_.Write("dir2/file4.txt", "longer than before\n");
    // Only the line endings change, which git still lists as M.
    repository_.Write("endings.txt", "one\r\ntwo\r\n");
    repository_.Write("large.bin", std::string(kInMemoryCopyBytes, 'y'));
    repository_.Write("dir4/added.txt", "new\n");
    repository_.Git("rm -q dir3/file5.txt");
    repository_.CommitAll("second");
    repository_.Git("tag t2");
  }

  // The t1 and t2 names are tags, hence GIT_REF_TAG.
  SourceLocation At(const std::string& ref) const { return MakeGitLocation(repository_.GitDir(), ref, GIT_REF_TAG); }

  GitTestRepository repository_;
  ScopedTempDir workDir_;
  // Members initialise in declaration order, so workDir_ exists before this changes into it.
  ScopedWorkingDirectory inWorkDir_{workDir_.Path()};
};

TEST_F(GitBlobIds, OnlyChangedPathsAreReadAndDigestsComeWhenAsked) {
  std::multiset<std::string> fetched;
  std::mutex lock;
  NWayComparisonEngine engine([&](const SourceLocation&) -> std::unique_ptr<ISourceProvider> {
    return std::make_unique<CountingGitProvider>(fetched, lock);
  });
  ComparisonOptions options;
  // Deep comparison makes the engine compare contents, which is what causes the changed paths to
  // be read.
  options.deepComparison = true;
  options.enableAlignment = false;
  // t1 is source 0 and t2 is source 1, and instances[] follows that order.
  std::vector<ComparisonResult> rows = engine.RunNWayComparison({At("t1"), At("t2")}, options, nullptr, nullptr);

  std::map<std::string, std::string> ours;  // path -> M, A or D, as git names them
  for (const ComparisonResult& row : rows) {
    const bool left = row.instances[0].exists, right = row.instances[1].exists;
    // A path on both sides with different content maps to M. A path on one side only maps to D
    // when only t1 has it and to A when only t2 has it, matching git's letters for t1..t2.
    if (left && right && row.contentDifferent) ours[row.relativePath] = "M";
    if (left != right) ours[row.relativePath] = left ? "D" : "A";
    if (row.relativePath == "endings.txt") EXPECT_EQ(row.status, "Minor differences (whitespace/line-endings only)");
  }
  std::map<std::string, std::string> git;
  // Each output line is a letter, a tab and a path. The >> parse splits on any whitespace, which
  // holds only because no changed path here contains a space.
  std::istringstream lines(repository_.Git("diff --name-status t1 t2"));
  for (std::string kind, path; lines >> kind >> path;) git[path] = kind;
  EXPECT_EQ(ours, git);

  std::multiset<std::string> expected;
  for (const auto& [path, kind] : git)
    if (kind == "M" && path != "large.bin") expected.insert({path, path});  // one read per ref
  EXPECT_EQ(CountingGitProvider::read, expected);
  EXPECT_EQ(fetched, (std::multiset<std::string>{"large.bin", "large.bin"}));

  // A separate, uncounted provider, so fetching digests leaves the counts checked above untouched.
  GitFileProvider copies;
  const std::vector<SourceLocation> sources = {At("t1"), At("t2")};
  // The callback gets the source index and the listed path; index 0 maps to t1 and 1 to t2.
  FillDeferredDigests(rows, [&](size_t index, const std::string& listedPath) {
    return copies.GetFilePath(sources[index], listedPath);
  });
  std::map<std::string, std::string> blobDigests[2];
  for (size_t i = 0; i < 2; ++i) {
    const std::string tree = workDir_ / ("tree" + std::to_string(i));
    RunShell("mkdir " + ShellQuote(tree));
    // git archive extracts each tag into its own folder, giving trees whose SHA-256 digests are
    // computed with no use of the engine.
    repository_.Git("archive " + sources[i].gitRef + " | tar -xf - -C " + ShellQuote(tree));
    blobDigests[i] = Sha256sums(tree);
  }
  for (const ComparisonResult& row : rows)
    for (size_t i = 0; i < 2; ++i) {
      // Added and deleted rows are skipped for both sides.
      if (!row.instances[0].exists || !row.instances[1].exists) continue;
      // This also covers unchanged rows that were never read during the comparison, so their
      // digests can only have come from FillDeferredDigests.
      EXPECT_EQ(row.instances[i].hash, blobDigests[i].at(row.relativePath)) << sources[i].gitRef << ":" << row.relativePath;
      EXPECT_FALSE(row.instances[i].digestDeferred);
    }
}

}  // namespace
}  // namespace Tarnwell
