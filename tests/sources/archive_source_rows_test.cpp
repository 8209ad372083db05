// An archive compared with a folder gives the rows `diff -rq` finds between the extracted
// archive and the folder, and the digests `sha256sum` gives, for each packing tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "engine/nway_comparison_engine.h"
#include "sources/archive_fixtures.h"
#include "sources/archive_kept_contents.h"
#include "sources/tree_digests.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using namespace TestKit;

// Shell command templates: pack runs inside the source folder and extract inside the destination,
// with the marker replaced by the quoted archive path.
struct Packing {
  std::string extension;
  std::string pack;     // run inside the folder; {out} is the archive
  std::string extract;  // run inside the destination; {in} is the archive
};

const Packing kPackings[] = {
    {"tar.gz", "tar -czf {out} .", "tar -xzf {in}"},
    {"tar.xz", "tar -cJf {out} .", "tar -xJf {in}"},
    {"zip", "zip -qr {out} .", "bsdtar -xf {in}"},
};

// Replaces only the first occurrence of the marker. If the marker were missing, find would return
// npos and replace would throw std::out_of_range.
std::string Filled(std::string command, const std::string& marker, const std::string& path) {
  command.replace(command.find(marker), marker.size(), ShellQuote(path));
  return command;
}

// Six folders of 25 text files each, 1 + 37n bytes of one letter plus a newline: folder 2, n = 3
// gives 112 'f' characters ('a' + 5). With the four data and top-level files the fixture has 154
// files.
std::map<std::string, std::string> FixtureFiles() {
  std::map<std::string, std::string> files;
  for (int folder = 0; folder < 6; ++folder)
    for (int n = 0; n < 25; ++n)
      files["src/f" + std::to_string(folder) + "/file " + std::to_string(n) + ".txt"] =
          std::string(static_cast<size_t>(1 + n * 37), static_cast<char>('a' + (folder + n) % 26)) + "\n";
  std::string binary;
  for (int i = 0; i < 200000; ++i) binary += static_cast<char>((i * 7919) % 251);
  files["data/blob.bin"] = binary;
  // Larger than an entry held in memory: this one goes through a temp file.
  std::string large(static_cast<size_t>(ArchiveKeptContents::kEntryBytes) + 4096, '\0');
  // Filled from a multiplicative hash of the index so that the bytes vary across the whole file.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 2654435761u) >> 13);
  files["data/large.bin"] = large;
  files["empty.txt"] = "";
  files["lines.txt"] = "one\ntwo\nthree\n";
  return files;
}

// What diff -rq says: "<kind> <relative path>" for each changed file and each file of one side only.
std::set<std::string> DiffRq(const std::string& left, const std::string& right) {
  std::set<std::string> found;
  std::istringstream lines(RunShell("diff -rq " + ShellQuote(left) + " " + ShellQuote(right)).out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Files ")) {
      // Drops "Files ", the left root and the '/' after it. The text before " and " is then the
      // relative path, which assumes no fixture name contains " and ".
      std::string path = line.substr(6 + left.size() + 1);
      found.insert("differ " + path.substr(0, path.find(" and ")));
    } else if (line.starts_with("Only in ")) {
      // Parses "Only in <folder>: <name>". For example, "Only in <right>/src/f4: added.txt"
      // becomes "right src/f4/added.txt".
      const std::string rest = line.substr(8);
      const size_t colon = rest.find(": ");
      std::string folder = rest.substr(0, colon);
      const bool inLeft = folder.starts_with(left);
      folder.erase(0, (inLeft ? left : right).size());
      if (folder.starts_with("/")) folder.erase(0, 1);
      found.insert(std::string(inLeft ? "left " : "right ") + (folder.empty() ? "" : folder + "/") + rest.substr(colon + 2));
    }
  }
  return found;
}

TEST(ArchiveSourceRows, EqualDiffRqAndSha256sumOfTheExtractedTree) {
  for (const Packing& packing : kPackings) {
    SCOPED_TRACE(packing.extension);
    ScopedTempDir temp;
    const std::string packed = temp / "packed";
    const std::string folder = temp / "folder";
    const std::string extracted = temp / "extracted";
    const std::string archive = temp / ("tree." + packing.extension);
    MakeTree(packed, FixtureFiles());
    RunOrFail("cd " + ShellQuote(packed) + " && " + Filled(packing.pack, "{out}", archive));
    std::map<std::string, std::string> changed = FixtureFiles();
    // Expected rows: four files that differ (f1/file 3, f2/file 4, lines.txt, large.bin), one
    // left-only file (f3/file 5) and one right-only file (f4/added.txt).
    changed["src/f1/file 3.txt"][0] = 'X';                // same size
    changed["src/f2/file 4.txt"] += "longer\n";
    changed["lines.txt"] = "one\r\ntwo\r\nthree\r\n";     // line endings only
    changed["data/large.bin"][100] ^= 1;
    changed.erase("src/f3/file 5.txt");
    changed["src/f4/added.txt"] = "new\n";
    MakeTree(folder, changed);
    std::filesystem::create_directories(extracted);
    RunOrFail("cd " + ShellQuote(extracted) + " && " + Filled(packing.extract, "{in}", archive));

    ComparisonOptions options;
    options.deepComparison = true;
    options.enableAlignment = false;
    NWayComparisonEngine engine;
    std::vector<ComparisonResult> rows =
        engine.RunNWayComparison({ArchiveSource(archive), SourceLocation(folder)}, options, nullptr, nullptr);

    std::set<std::string> ours;
    for (const ComparisonResult& row : rows) {
      // instances follow the order of the sources: [0] is the archive and [1] is the folder.
      const bool left = row.instances[0].exists, right = row.instances[1].exists;
      if (left && right && row.contentDifferent) ours.insert("differ " + row.relativePath);
      if (left != right) ours.insert((left ? "left " : "right ") + row.relativePath);
    }
    EXPECT_EQ(ours, DiffRq(extracted, folder));

    const std::map<std::string, std::string> archiveDigests = Sha256sums(extracted);
    const std::map<std::string, std::string> folderDigests = Sha256sums(folder);
    size_t compared = 0;
    for (const ComparisonResult& row : rows) {
      if (!row.instances[0].exists || !row.instances[1].exists) continue;
      EXPECT_EQ(row.instances[0].hash, archiveDigests.at(row.relativePath)) << row.relativePath;
      EXPECT_EQ(row.instances[1].hash, folderDigests.at(row.relativePath)) << row.relativePath;
      ++compared;
    }
    // Of the 154 files, every one except the file removed from the folder exists on both sides,
    // giving 153 compared rows.
    EXPECT_EQ(compared, FixtureFiles().size() - 1);
  }
}

}  // namespace
}  // namespace Tarnwell
