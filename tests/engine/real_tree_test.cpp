// The engine on two real folder trees, checked path by path against diff -rq.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/hash_cache.h"
#include "engine/nway_comparison_engine.h"
#include "progress_recorder.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::RunShell;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// Gives each file a text of its own: 1 + n % 40 lines naming n, so file 0 has one line, file 39
// has forty and file 40 has one again.
std::string FileText(int n) {
  std::string text;
  for (int line = 0; line < 1 + n % 40; ++line)
    text += "line " + std::to_string(line) + " of file " + std::to_string(n) + "\n";
  return text;
}

// About 300 files in folders nested up to four deep, one name with a blank.
void MakeTree(const std::string& root) {
  // Five top folders × four mid × three leaf slots × five files make 300 files; leaf 0 writes
  // straight into midN, while leaves 1 and 2 go to midN/leafL/deep.
  int n = 0;
  for (int top = 0; top < 5; ++top)
    for (int mid = 0; mid < 4; ++mid)
      for (int leaf = 0; leaf < 3; ++leaf) {
        std::string folder = root + "/top" + std::to_string(top) + "/mid" + std::to_string(mid);
        if (leaf > 0) folder += "/leaf" + std::to_string(leaf) + "/deep";
        for (int k = 0; k < 5; ++k, ++n) WriteFile(folder + "/file" + std::to_string(k) + ".txt", FileText(n));
      }
  // With these two, each tree starts with 302 files.
  WriteFile(root + "/top0/with blank.txt", "blank name\n");
  WriteFile(root + "/README", "top level\n");
}

// diff names a folder found on one side only once, so this expands it to every regular file below
// it, relative to root with '/' separators, to match the engine's per-file rows. A plain file
// gives just itself.
std::set<std::string> FilesBelow(const std::string& path, const std::string& root) {
  std::set<std::string> files;
  if (!fs::is_directory(path)) {
    files.insert(fs::path(path).lexically_relative(root).generic_string());
    return files;
  }
  for (const auto& entry : fs::recursive_directory_iterator(path))
    if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(root).generic_string());
  return files;
}

struct DiffReport {
  std::set<std::string> differing, onlyFirst, onlySecond;
};

// diff -rq's verdict on two trees.
DiffReport RunDiff(const std::string& a, const std::string& b) {
  // LC_ALL=C fixes diff's wording, which the parsing below depends on; exit code 1 means
  // differences were found.
  auto result = RunShell("LC_ALL=C diff -rq " + ShellQuote(a) + " " + ShellQuote(b));
  EXPECT_EQ(result.exitCode, 1);
  DiffReport report;
  for (const std::string& line : TestKit::Lines(result.out)) {
    const std::string filesPrefix = "Files " + a + "/";
    const std::string middle = " and " + b + "/";
    if (line.rfind(filesPrefix, 0) == 0) {
      // A line reads "Files A/p and B/p differ" with the same p twice, so the leftover length is
      // twice p; for p "x.txt" it is 10, halved to 5.
      size_t pathsLength = line.size() - filesPrefix.size() - middle.size() - std::string(" differ").size();
      report.differing.insert(line.substr(filesPrefix.size(), pathsLength / 2));
    } else if (line.rfind("Only in ", 0) == 0) {
      // "Only in " is 8 characters long, and the folder runs from there to ": ".
      size_t colon = line.find(": ", 8);
      std::string folder = line.substr(8, colon - 8);
      std::string path = folder + "/" + line.substr(colon + 2);
      // The '/' boundary check keeps a folder of the second tree whose name merely starts with a
      // from counting as part of the first.
      if (folder.rfind(a, 0) == 0 && (folder.size() == a.size() || folder[a.size()] == '/'))
        report.onlyFirst.merge(FilesBelow(path, a));
      else
        report.onlySecond.merge(FilesBelow(path, b));
    } else {
      ADD_FAILURE() << "unexpected diff line: " << line;
    }
  }
  return report;
}

TEST(RealTreeTest, RowsAgreeWithDiff) {
  TestKit::ScopedTempDir dir;
  TestKit::ScopedEnv config("XDG_CONFIG_HOME", dir.Path().c_str());
  const std::string a = dir / "first";
  const std::string b = dir / "second";
  MakeTree(a);
  ASSERT_EQ(RunShell("cp -a " + ShellQuote(a) + " " + ShellQuote(b)).exitCode, 0);
  // For each of the five top folders: file0 grows (different size), file1 changes its last byte
  // (same size), file2 goes (first tree only), and added.txt appears (second tree only).
  for (int top = 0; top < 5; ++top) {
    std::string folder = b + "/top" + std::to_string(top) + "/mid1/leaf1/deep/";
    WriteFile(folder + "file0.txt", TestKit::ReadFile(folder + "file0.txt") + "longer\n");
    std::string sameSize = TestKit::ReadFile(folder + "file1.txt");
    sameSize.back() = '!';
    WriteFile(folder + "file1.txt", sameSize);
    fs::remove(folder + "file2.txt");
    WriteFile(folder + "added.txt", "new\n");
  }
  // Removes the 15 files of top3/mid2, so the first tree alone holds 5 + 15 = 20 files; the two
  // extra files bring the second-only count to 5 + 2 = 7.
  fs::remove_all(b + "/top3/mid2");
  WriteFile(b + "/top4/extra/one.txt", "1\n");
  WriteFile(b + "/top4/extra/sub/two.txt", "2\n");
  WriteFile(b + "/top0/with blank.txt", "blank name!\n");
  WriteFile(a + "/ws.txt", "alpha  beta\ngamma\n");
  // ws.txt differs only in spacing and line endings, and diff counts it as differing: 5 + 5 +
  // "with blank.txt" + ws.txt = 12.
  WriteFile(b + "/ws.txt", "alpha\tbeta\r\ngamma\r\n");

  ComparisonOptions options;
  options.deepComparison = true;
  // Built without a maker, the engine lists the real folders.
  NWayComparisonEngine engine;
  auto rows = engine.RunNWayComparison({SourceLocation(a), SourceLocation(b)}, options, nullptr, nullptr);

  DiffReport diff = RunDiff(a, b);
  ASSERT_EQ(diff.differing.size(), 12u);
  ASSERT_EQ(diff.onlySecond.size(), 7u);
  const std::set<std::string> differingStatuses = {"Content differs (same size)",
                                                   "Minor differences (whitespace/line-endings only)",
                                                   "Different sizes", "Different across sources"};
  DiffReport engineReport;
  std::set<std::string> identical;
  for (const ComparisonResult& row : rows) {
    if (differingStatuses.count(row.status)) {
      engineReport.differing.insert(row.relativePath);
      EXPECT_TRUE(row.contentDifferent) << row.relativePath;
    } else if (row.status == "Only in Source 1") {
      engineReport.onlyFirst.insert(row.relativePath);
    } else if (row.status == "Only in Source 2") {
      engineReport.onlySecond.insert(row.relativePath);
    } else {
      EXPECT_EQ(row.status, "Identical") << row.relativePath;
      EXPECT_FALSE(row.contentDifferent) << row.relativePath;
      EXPECT_EQ(row.instances[0].hash, row.instances[1].hash) << row.relativePath;
      identical.insert(row.relativePath);
    }
  }
  EXPECT_EQ(engineReport.differing, diff.differing);
  EXPECT_EQ(engineReport.onlyFirst, diff.onlyFirst);
  EXPECT_EQ(engineReport.onlySecond, diff.onlySecond);
  // Of the first tree's 303 files, 20 exist only there and 12 differ, leaving 271 identical rows.
  EXPECT_GT(identical.size(), 250u);
  // Every row falls into exactly one bucket.
  EXPECT_EQ(rows.size(), identical.size() + diff.differing.size() + diff.onlyFirst.size() + diff.onlySecond.size());

  auto ws = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.relativePath == "ws.txt"; });
  ASSERT_NE(ws, rows.end());
  EXPECT_EQ(ws->status, "Minor differences (whitespace/line-endings only)");
  EXPECT_TRUE(ws->isMinorDiff);
  // A local source's instance points at the file on disk.
  EXPECT_EQ(ws->instances[1].absolutePath, b + "/ws.txt");
}

}  // namespace
}  // namespace Tarnwell

namespace Tarnwell {
namespace {

TEST(RealTreeTest, AlignedTreesAreComparedThroughTheListedPaths) {
  TestKit::ScopedTempDir dir;
  TestKit::ScopedEnv config("XDG_CONFIG_HOME", dir.Path().c_str());
  const std::string project = dir / "project";
  const std::string backup = dir / "backup";
  // The same three files go under project and under backup/Backup/2024, so the second source holds
  // the tree two folders deeper.
  for (const std::string& root : {project, backup + "/Backup/2024"}) {
    WriteFile(root + "/src/main.c", "int main() { return 0; }\n");
    WriteFile(root + "/src/util/io.c", "void io(void) {}\n");
    WriteFile(root + "/src/util/str.c", "void str(void) {}\n");
  }
  // Rewrites the backup's str.c with CRLF endings, a whitespace-only change.
  WriteFile(backup + "/Backup/2024/src/util/str.c", "void str(void) {}\r\n");
  // notes.txt lies outside the aligned tree and keeps its own path.
  WriteFile(backup + "/notes.txt", "outside the tree\n");

  ComparisonOptions options;
  options.deepComparison = true;
  TestKit::ProgressRecorder recorder;
  NWayComparisonEngine engine;
  auto rows =
      engine.RunNWayComparison({SourceLocation(project), SourceLocation(backup)}, options, recorder.Callback(), nullptr);

  EXPECT_TRUE(recorder.Has("Detecting smart folder alignment...", 30));
  EXPECT_EQ(recorder.CountStartingWith("Smart alignment applied (Confidence: "), 1u);
  std::vector<std::string> paths, statuses;
  for (const auto& row : rows) {
    paths.push_back(row.relativePath);
    statuses.push_back(row.status);
  }
  // Aligned rows are named by their path within the tree, and "notes.txt" sorts before the "src/"
  // paths since 'n' precedes 's'.
  EXPECT_EQ(paths, (std::vector<std::string>{"notes.txt", "src/main.c", "src/util/io.c", "src/util/str.c"}));
  EXPECT_EQ(statuses, (std::vector<std::string>{"Only in Source 2", "Identical", "Identical",
                                                "Minor differences (whitespace/line-endings only)"}));
  const FileInstance& aligned = rows[1].instances[1];
  // The aligned instance keeps the path its source listed and is read through it, so its hash
  // matches the project copy.
  EXPECT_EQ(aligned.listedPath, "Backup/2024/src/main.c");
  EXPECT_EQ(aligned.absolutePath, backup + "/Backup/2024/src/main.c");
  EXPECT_EQ(aligned.hash, rows[1].instances[0].hash);
  EXPECT_FALSE(aligned.hash.empty());
}

}  // namespace
}  // namespace Tarnwell
