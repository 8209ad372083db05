// An archive source serves the entries a content check reads from memory where it can, read
// in the listing's own walk or one pass, and otherwise exactly as an extraction to disk does:
// the same contents, the same listing, the same failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unordered_set>

#include "platform/path_checks.h"
#include "platform/temp_folder.h"
#include "sources/archive_entry_path.h"
#include "sources/archive_file_provider.h"
#include "sources/archive_fixtures.h"
#include "sources/archive_kept_contents.h"
#include "sources/archive_reader.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using namespace TestKit;

// A pseudo-random run of bytes that compresses poorly.
std::string Noise(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<char>(seed >> 16);
  }
  return bytes;
}

std::map<std::string, std::string> Tree() {
  std::map<std::string, std::string> files;
  for (int n = 0; n < 40; ++n) files["t/f" + std::to_string(n) + ".txt"] = Noise(static_cast<size_t>(n * 900), n);
  files["empty.txt"] = "";
  files["big/over.bin"] = Noise(static_cast<size_t>(ArchiveKeptContents::kEntryBytes) + 1000, 7);
  return files;
}

const ArchiveFormat& Format(const std::string& extension) {
  for (const ArchiveFormat& format : ArchiveFormats())
    if (format.extension == extension) return format;
  throw std::runtime_error("no format " + extension);
}

std::vector<FileInfo> List(ArchiveFileProvider& provider, const SourceLocation& source, bool contentCheck) {
  ScanOptions options;
  options.deepComparison = contentCheck;
  return provider.ListFiles(source, options, nullptr);
}

std::vector<std::string> Paths(const std::vector<FileInfo>& files) {
  std::vector<std::string> paths;
  for (const FileInfo& file : files) paths.push_back(file.relativePath);
  return paths;
}

size_t FilesBelow(const std::string& prefix) {
  size_t count = 0;
  for (const auto& folder : fs::directory_iterator(SystemTempFolder()))
    if (folder.path().filename().string().starts_with(prefix))
      for (const auto& entry : fs::recursive_directory_iterator(folder.path())) count += entry.is_regular_file();
  return count;
}

// Small entries come from memory once per announced read, larger ones through a temp file,
// for compressed tars (kept by the listing) and a zip and a 7z (kept by the one pass).
TEST(ArchiveOnePass, SmallEntriesAreServedFromMemoryAndLargerOnesFromFiles) {
  for (const char* extension : {"tar.gz", "tar.xz", "zip", "7z"}) {
    SCOPED_TRACE(extension);
    ScopedTempDir temp;
    const std::map<std::string, std::string> tree = Tree();
    MakeTree(temp / "tree", tree);
    const std::string archive = temp / (std::string("tree.") + extension);
    PackFolder(Format(extension), temp / "tree", archive);
    const SourceLocation source = ArchiveSource(archive);
    const size_t filesBefore = FilesBelow("twl_archive_");

    ArchiveFileProvider provider("");
    const std::vector<std::string> paths = Paths(List(provider, source, true));
    ASSERT_EQ(paths.size(), tree.size());
    std::vector<std::string> asked = paths;
    asked.push_back("t/f3.txt");  // a path the content check reads twice (the archive given twice)
    provider.PrepareCopies(source, asked, nullptr);
    EXPECT_EQ(FilesBelow("twl_archive_"), filesBefore + 1) << "only the large entry is written";

    for (const std::string& path : paths) {
      std::string content;
      if (path == "big/over.bin") {
        EXPECT_FALSE(provider.ReadContent(source, path, content));
        EXPECT_EQ(ReadFile(provider.GetFilePath(source, path)), tree.at(path));
        continue;
      }
      ASSERT_TRUE(provider.ReadContent(source, path, content)) << path;
      EXPECT_EQ(content, tree.at(path)) << path;
      if (path == "t/f3.txt") {
        ASSERT_TRUE(provider.ReadContent(source, path, content));
        EXPECT_EQ(content, tree.at(path));
      }
      EXPECT_FALSE(provider.ReadContent(source, path, content)) << "released after its last read: " << path;
    }
    // A viewer still gets a file of an entry that was served from memory.
    EXPECT_EQ(ReadFile(provider.GetFilePath(source, "t/f5.txt")), tree.at("t/f5.txt"));
  }
}

// Truncated or damaged streams: the listing is the same whether it keeps contents or not, and
// every entry gives what a pass that extracts them all to disk gives, contents or failure.
TEST(ArchiveOnePass, DamagedArchivesGiveWhatAnExtractionToDiskGives) {
  ScopedTempDir temp;
  std::map<std::string, std::string> tree;
  for (int n = 0; n < 30; ++n) {
    std::string& text = tree["d/f" + std::to_string(n) + ".txt"];
    for (int line = 0; line < 2000; ++line) text += "line " + std::to_string(line * (n + 3)) + " of " + std::to_string(n) + "\n";
  }
  MakeTree(temp / "tree", tree);
  struct Damage {
    std::string extension;
    double at;    // where, as a share of the archive's size
    bool cut;     // true: the archive ends there; false: one byte there is changed
  };
  const Damage damages[] = {{"tar.gz", 0.5, true}, {"tar.gz", 0.9, true}, {"tar.gz", 0.4, false},
                            {"tar.xz", 0.5, true}, {"tar.xz", 0.6, false}, {"zip", 0.5, false}};
  int made = 0;
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.extension + (damage.cut ? " cut at " : " changed at ") + std::to_string(damage.at));
    const std::string archive = temp / ("damaged" + std::to_string(made++) + "." + damage.extension);
    PackFolder(Format(damage.extension), temp / "tree", archive);
    std::string bytes = ReadFile(archive);
    const auto at = static_cast<size_t>(static_cast<double>(bytes.size()) * damage.at);
    if (damage.cut)
      bytes.resize(at);
    else
      bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    WriteFile(archive, bytes);
    const SourceLocation source = ArchiveSource(archive);

    ArchiveFileProvider plain("");
    ArchiveFileProvider keeping("");
    const std::vector<std::string> paths = Paths(List(plain, source, false));
    ASSERT_EQ(Paths(List(keeping, source, true)), paths);

    ArchiveReader reader;
    ASSERT_TRUE(reader.Open(archive, ""));
    const std::string disk = temp / ("disk" + std::to_string(made));
    const std::unordered_set<std::string> keys(paths.begin(), paths.end());
    const std::unordered_map<std::string, std::string> onDisk =
        reader.ExtractFilesTo(keys, [&disk] { return disk; });

    keeping.PrepareCopies(source, paths, nullptr);
    size_t failed = 0;
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      const std::string& failure = onDisk.at(path);
      std::string content;
      if (keeping.ReadContent(source, path, content)) {
        EXPECT_EQ(failure, "");
        EXPECT_EQ(content, ReadFile(JoinPath(disk, path)));
        continue;
      }
      LogCapture log;
      const std::string copy = keeping.GetFilePath(source, path);
      if (failure.empty()) {
        EXPECT_EQ(ReadFile(copy), ReadFile(JoinPath(disk, path)));
      } else {
        ++failed;
        EXPECT_EQ(copy, "");
        EXPECT_TRUE(log.HasLine("WARNING", "ArchiveFileProvider: GetFilePath: ExtractToFile failed: " + failure));
      }
    }
    if (damage.cut) EXPECT_GT(failed + (tree.size() - paths.size()), 0u) << "the cut shows";  // a changed byte may not
  }
}

// A walk's collector holds what fits its budget; the rest of the pass goes to disk.
TEST(ArchiveOnePass, EntriesPastTheMemoryBudgetGoToDisk) {
  ScopedTempDir temp;
  std::map<std::string, std::string> tree;
  for (int n = 0; n < 10; ++n) tree["f" + std::to_string(n)] = Noise(1000, n);
  MakeTree(temp / "tree", tree);
  const std::string archive = temp / "tree.tar.gz";
  PackFolder(Format("tar.gz"), temp / "tree", archive);
  ArchiveReader reader;
  ASSERT_TRUE(reader.Open(archive, ""));
  KeptContentCollector collector(3500, [](const std::string&, const ArchiveEntryInfo&) { return true; });
  std::unordered_set<std::string> keys;
  for (const auto& [path, content] : tree) keys.insert(path);
  const std::string disk = temp / "disk";
  for (const auto& [key, failure] : reader.ExtractFilesTo(keys, [&disk] { return disk; }, nullptr, &collector))
    EXPECT_EQ(failure, "") << key;
  const std::unordered_map<std::string, KeptContent> kept = collector.Take();
  EXPECT_EQ(kept.size(), 3u);
  for (const auto& [path, content] : tree) {
    auto held = kept.find(path);
    EXPECT_EQ(held == kept.end(), fs::exists(JoinPath(disk, path))) << path;
    EXPECT_EQ(held == kept.end() ? ReadFile(JoinPath(disk, path)) : held->second.bytes, content) << path;
  }
}

// Held entries count in the running total while held, are charged in archive order, and
// from the first over the total cap on they are refused as a walk would refuse them.
TEST(ArchiveOnePass, HeldEntriesCountAgainstTheTotalWhileHeld) {
  std::atomic<int64_t> total{0};
  ArchiveKeptContents held(total);
  std::unordered_map<std::string, KeptContent> contents;
  for (size_t i = 0; i < 4; ++i) contents["e" + std::to_string(i)] = KeptContent{std::string(100, 'x'), i};
  contents["unasked"] = KeptContent{"y", 9};
  held.ReplaceAll(std::move(contents));
  std::vector<std::string> overCap;
  const std::unordered_map<std::string, int> notHeld =
      held.Claim({{"e3", 1}, {"e0", 2}, {"e1", 1}, {"missing", 1}}, 250, overCap);
  EXPECT_EQ(notHeld, (std::unordered_map<std::string, int>{{"missing", 1}}));
  EXPECT_EQ(overCap, std::vector<std::string>{"e3"});  // e0 and e1 take 200 of 250
  EXPECT_EQ(total.load(), 200);
  std::string content;
  EXPECT_FALSE(held.Serve("unasked", content));
  EXPECT_FALSE(held.Serve("e3", content));
  EXPECT_TRUE(held.Serve("e0", content));
  EXPECT_EQ(total.load(), 200);
  EXPECT_TRUE(held.Serve("e0", content));
  EXPECT_TRUE(held.Serve("e1", content));
  EXPECT_EQ(content, std::string(100, 'x'));
  EXPECT_EQ(total.load(), 0);
  EXPECT_EQ(held.Room(), ArchiveKeptContents::kBudgetBytes);
}

}  // namespace
}  // namespace Tarnwell
