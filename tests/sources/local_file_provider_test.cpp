/*
 * Tests LocalFileProvider's folder listing, and WalkLocalFolder directly, with find as the
 * reference. A listing gives FileInfo rows with relative and full paths, size and write time, and
 * reports progress through a callback as message and percent pairs, which the List helpers record
 * in call order. The tests pin exact messages: the scanning and found lines, a count every 100
 * files, and lines for skipped symlinks and unreadable folders. They also check that excluded
 * folders are not entered and that helper threads leave files and messages unchanged. GetFilePath
 * only joins location and relative path.
 */
#include "sources/local_file_provider.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>
#include <filesystem>

#include "platform/file_time.h"
#include "sources/filter_rules.h"
#include "sources/local_folder_walk.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

// One callback call. A percent of -1 marks messages that carry no percentage, as the expected
// lists show.
struct Recorded {
  std::string message;
  int percent;
  bool operator==(const Recorded&) const = default;
};

struct Listing {
  std::vector<FileInfo> files;
  std::vector<Recorded> messages;

  // Sorted relative paths, for checks that must not depend on walk order.
  std::vector<std::string> SortedPaths() const {
    std::vector<std::string> paths;
    for (const FileInfo& f : files) paths.push_back(f.relativePath);
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  bool Reported(const Recorded& message) const {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }
};

// Runs a listing with the given filter rules and records every callback in the order it came.
Listing List(const SourceLocation& source, const std::vector<FilterRule>& rules = {}) {
  Listing listing;
  ScanOptions options;
  options.filters = rules;
  listing.files = LocalFileProvider().ListFiles(
      source, options, [&](const std::string& m, int p) { listing.messages.push_back({m, p}); });
  return listing;
}

Listing List(const std::string& folder, const std::vector<FilterRule>& rules = {}) {
  return List(SourceLocation(folder), rules);
}

// The listing must match find's regular files with byte sizes, even for raw non-UTF-8 bytes,
// backslashes and '..' inside a name. Empty folders give no row, and no hash is filled in while
// listing.
TEST(LocalFileProviderTest, ListingAgreesWithFind) {
  ScopedTempDir dir;
  WriteFile(dir / "top.txt", "1234");
  WriteFile(dir / "a/b/c/deep.bin", std::string(70000, 'x'));
  WriteFile(dir / "a/empty", "");
  WriteFile(dir / "odd names/a..b.txt", "z");
  WriteFile(dir / std::string("bytes/\xff\xfe name\\with backslash"), "raw");
  std::filesystem::create_directories(dir / "only/folders/here");
  ASSERT_EQ(RunShell("touch -d @1600000000.5 " + ShellQuote(dir / "top.txt")).exitCode, 0);

  Listing listing = List(dir.Path());
  std::vector<std::string> ours;
  for (const FileInfo& f : listing.files) {
    ours.push_back(f.relativePath + " " + std::to_string(f.size));
    EXPECT_EQ(f.fullPath, dir / f.relativePath);
    EXPECT_EQ(f.name, std::filesystem::path(f.fullPath).filename().string());
    EXPECT_TRUE(f.hash.empty());
  }
  std::sort(ours.begin(), ours.end());
  // LC_ALL=C sorts by bytes, as std::sort on std::string does, so both lists line up entry by
  // entry.
  std::vector<std::string> expected =
      TestKit::Lines(RunShell("cd " + ShellQuote(dir.Path()) + " && find . -type f -printf '%P %s\\n' | LC_ALL=C sort")
                         .out);
  EXPECT_EQ(ours, expected);

  auto top = std::find_if(listing.files.begin(), listing.files.end(),
                          [](const FileInfo& f) { return f.relativePath == "top.txt"; });
  ASSERT_NE(top, listing.files.end());
  // touch set 1600000000.5 s, which must come back as 1600000000 s plus 500000000 ns, so
  // sub-second time is kept.
  EXPECT_EQ(top->lastWriteTime, FileTimeFromUnix(1600000000, 500000000));
}

// Progress opens with 'Scanning: ' plus the display name at 10 and closes with 'Found N files' at
// 100. An empty folder gives just those two lines.
TEST(LocalFileProviderTest, ProgressMessages) {
  ScopedTempDir dir;
  std::filesystem::create_directories(dir / "empty");
  SourceLocation empty(dir / "empty");
  empty.displayName = "Empty one";
  EXPECT_EQ(List(empty).messages, (std::vector<Recorded>{{"Scanning: Empty one", 10}, {"Found 0 files", 100}}));

  for (int i = 0; i < 250; ++i) WriteFile(dir / ("many/sub" + std::to_string(i % 3) + "/f" + std::to_string(i) + ".txt"), "x");
  for (int i = 0; i < 40; ++i) WriteFile(dir / ("many/skip" + std::to_string(i) + ".md"), "x");
  // With only a *.txt rule the 250 text files are listed and the .md files are not. The running
  // count is reported at 100 and 200 with -1, and the 'Scanning: ' line falls back to the path
  // when no display name is set.
  Listing listing = List(dir / "many", {{"*.txt", false, false}});
  EXPECT_EQ(listing.files.size(), 250u);
  EXPECT_EQ(listing.messages, (std::vector<Recorded>{{"Scanning: " + (dir / "many"), 10},
                                                     {"Scanning... 100 files found", -1},
                                                     {"Scanning... 200 files found", -1},
                                                     {"Found 250 files", 100}}));
}

// A missing path, a regular file and an empty location each give one 'Directory not found' message
// at 0, without even the Scanning line. A source of another type, here ARCHIVE_FILE on a real
// folder, gives no rows and no messages at all.
TEST(LocalFileProviderTest, MissingFolderOtherTypesAndFiles) {
  ScopedTempDir dir;
  WriteFile(dir / "file.txt", "x");
  for (const std::string& location : {dir / "missing", dir / "file.txt", std::string()}) {
    Listing listing = List(location);
    EXPECT_TRUE(listing.files.empty());
    EXPECT_EQ(listing.messages, (std::vector<Recorded>{{"Directory not found: " + location, 0}})) << location;
  }
  SourceLocation archive(dir.Path());
  archive.type = ARCHIVE_FILE;
  Listing listing = List(archive);
  EXPECT_TRUE(listing.files.empty());
  EXPECT_TRUE(listing.messages.empty());
}

// File links, a folder link into another tree and a dangling link are all left out, each reported
// with its full path at -1, and nothing from the outside tree is listed.
TEST(LocalFileProviderTest, SymlinksAreSkippedAndReported) {
  ScopedTempDir dir, outside;
  WriteFile(dir / "tree/real.txt", "x");
  WriteFile(outside / "secret/inner.txt", "x");
  std::filesystem::create_symlink(dir / "tree/real.txt", dir / "tree/link.txt");
  std::filesystem::create_directories(dir / "tree/sub");
  std::filesystem::create_directory_symlink(outside / "secret", dir / "tree/sub/dirlink");
  std::filesystem::create_symlink(dir / "nowhere", dir / "tree/dangling");

  Listing listing = List(dir / "tree");
  EXPECT_EQ(listing.SortedPaths(), std::vector<std::string>{"real.txt"});
  for (const char* link : {"link.txt", "sub/dirlink", "dangling"}) {
    EXPECT_TRUE(listing.Reported({"Skipped symlink: " + (dir / "tree/") + link, -1})) << link;
  }

  // A root given through a link is followed: only links below it are skipped.
  std::filesystem::create_directory_symlink(dir / "tree", dir / "rootlink");
  // The trailing slash in 'rootlink/' still yields relative paths with no leading slash.
  EXPECT_EQ(List(dir / "rootlink/").SortedPaths(), std::vector<std::string>{"real.txt"});
}

// An exclusion rule matches a bare folder name at any depth, both .git at the top and lib/.git, or
// a full relative path such as web/node_modules, and the walk does not enter either kind.
TEST(LocalFileProviderTest, ExcludedFoldersAreNotEntered) {
  ScopedTempDir dir;
  WriteFile(dir / "src/main.c", "x");
  WriteFile(dir / ".git/config", "x");
  WriteFile(dir / "lib/.git/objects/ab", "x");
  WriteFile(dir / "web/node_modules/pkg/index.js", "x");
  WriteFile(dir / "web/app.js", "x");
  // A link inside an excluded folder would be reported if the walk went in.
  std::filesystem::create_symlink(dir / "src/main.c", dir / "lib/.git/link");

  Listing listing = List(dir.Path(), {{".git", false, true}, {"web/node_modules", false, true}, {"*.js", false, false},
                                      {"*.c", false, false}});
  EXPECT_EQ(listing.SortedPaths(), (std::vector<std::string>{"src/main.c", "web/app.js"}));
  for (const Recorded& r : listing.messages) EXPECT_EQ(r.message.find("Skipped symlink"), std::string::npos);

  // Include rules never stop the descent.
  EXPECT_EQ(List(dir.Path(), {{"*.js", false, false}}).SortedPaths(),
            (std::vector<std::string>{"web/app.js", "web/node_modules/pkg/index.js"}));
}

// Only meaningful when not root. The closed folder is reported once through the callback at -1 and
// once as a provider warning, its files are missing, and the walk still ends with a Found line
// counting only readable files. Permissions are restored right after listing so the temp folder
// can be removed.
TEST(LocalFileProviderTest, UnreadableFoldersAreReportedOnceAndPassedOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  ScopedTempDir dir;
  WriteFile(dir / "open/a.txt", "x");
  WriteFile(dir / "closed/b.txt", "x");
  ::chmod((dir / "closed").c_str(), 0);
  LogCapture log;
  Listing listing = List(dir.Path());
  ::chmod((dir / "closed").c_str(), 0700);
  EXPECT_EQ(listing.SortedPaths(), std::vector<std::string>{"open/a.txt"});
  const std::string text = "Cannot read folder: " + dir / "closed" + " (Permission denied)";
  EXPECT_EQ(std::count(listing.messages.begin(), listing.messages.end(), Recorded{text, -1}), 1);
  EXPECT_TRUE(log.HasLine("WARNING", "LocalFileProvider: " + text));
  EXPECT_EQ(listing.messages.back(), (Recorded{"Found 1 files", 100}));
}

// With recursion off only top-level files are listed, 'other' without an extension included,
// matching find -maxdepth 1.
TEST(LocalFileProviderTest, WithoutRecursionOnlyTheTopFolderIsListed) {
  ScopedTempDir dir;
  for (const char* path : {"top.txt", "other", "sub/a.txt", "sub/deeper/b.txt"}) WriteFile(dir / path, "x");
  ScanOptions options;
  options.recursive = false;
  std::vector<FileInfo> files = LocalFileProvider().ListFiles(SourceLocation(dir.Path()), options, nullptr);
  std::vector<std::string> paths;
  for (const FileInfo& file : files) paths.push_back(file.relativePath);
  std::sort(paths.begin(), paths.end());
  const std::string found = RunShell("cd " + ShellQuote(dir.Path()) + " && find . -maxdepth 1 -type f | sort").out;
  EXPECT_EQ(found, "./other\n./top.txt\n");
  EXPECT_EQ(paths, (std::vector<std::string>{"other", "top.txt"}));
}

// The callback throws on every Skipped symlink message, yet the listing still returns both regular
// files.
TEST(LocalFileProviderTest, ThrowingCallbackSkipsOnlyThatEntry) {
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", "x");
  WriteFile(dir / "b.txt", "x");
  std::filesystem::create_symlink(dir / "a.txt", dir / "link");
  std::vector<FileInfo> files = LocalFileProvider().ListFiles(
      SourceLocation(dir.Path()), ScanOptions{}, [](const std::string& m, int) {
        if (m.rfind("Skipped symlink", 0) == 0) throw std::runtime_error("callback failed");
      });
  EXPECT_EQ(files.size(), 2u);
}

// The walk with helper threads reading folders ahead gives the files and the messages of the
// one-thread walk, in the same order, on a tree with links, a FIFO, an excluded folder and
// (when not run as root) an unreadable one; run several times to give races a chance.
TEST(LocalFileProviderTest, HelperThreadsChangeNeitherFilesNorMessages) {
  // Six by eight folders, each with 3 + (a+b)%4 files. Per value of a that is 8·3 + 2·(0+1+2+3) =
  // 36 files, 216 in all, and with top.txt 217. Not as root, the 3 files of d3/s5 drop out,
  // leaving 214. Both totals pass 200, which is why the 200 progress line is expected.
  ScopedTempDir dir;
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 8; ++b)
      for (int f = 0; f < 3 + (a + b) % 4; ++f)
        WriteFile(dir / ("d" + std::to_string(a) + "/s" + std::to_string(b) + "/f" + std::to_string(f) + ".txt"),
                  std::string(static_cast<size_t>(a * 10 + b + f), 'x'));
  WriteFile(dir / "top.txt", "t");
  WriteFile(dir / "d2/skip/hidden.txt", "x");
  std::filesystem::create_symlink(dir / "top.txt", dir / "d1/s3/link.txt");
  std::filesystem::create_directory_symlink(dir / "d0", dir / "d4/dirlink");
  std::filesystem::create_symlink(dir / "nowhere", dir / "d5/s7/dangling");
  ASSERT_EQ(::mkfifo((dir / "d3/s0/fifo").c_str(), 0600), 0);
  const bool asRoot = ::geteuid() == 0;
  if (!asRoot) ::chmod((dir / "d3/s5").c_str(), 0);

  // Folders named skip are excluded, matching find's -prune of ./d2/skip.
  const CompiledFilterRules rules({{"skip", false, true}});
  // Walks with the given number of helper threads, 0 meaning the calling thread alone, and records
  // the messages in order.
  auto walk = [&](size_t helpers) {
    Listing listing;
    WalkLocalFolder(dir.Path(), listing.files, rules, true,
                    [&](const std::string& m, int p) { listing.messages.push_back({m, p}); }, nullptr, helpers);
    return listing;
  };
  const Listing alone = walk(0);
  // Reopened before find runs; grep then removes the closed folder's files from find's output so
  // both counts leave them out.
  if (!asRoot) ::chmod((dir / "d3/s5").c_str(), 0700);
  EXPECT_EQ(alone.SortedPaths().size(), static_cast<size_t>(TestKit::Lines(RunShell(
      "cd " + ShellQuote(dir.Path()) + " && find . -path ./d2/skip -prune -o -type f -print" +
      (asRoot ? "" : " | grep -v '^./d3/s5/'")).out).size()));
  // Exactly three links: link.txt, dirlink and dangling. Following dirlink would add d0's 36 files
  // a second time.
  EXPECT_EQ(std::count_if(alone.messages.begin(), alone.messages.end(),
                          [](const Recorded& r) { return r.message.rfind("Skipped symlink: ", 0) == 0; }),
            3);
  EXPECT_TRUE(alone.Reported({"Scanning... 200 files found", -1}));
  // Five runs with three helpers, closing the folder again each time. Files must match the lone
  // walk index by index and messages in full, so any reading ahead must not change the order of
  // results.
  for (int run = 0; run < 5; ++run) {
    if (!asRoot) ::chmod((dir / "d3/s5").c_str(), 0);
    const Listing helped = walk(3);
    if (!asRoot) ::chmod((dir / "d3/s5").c_str(), 0700);
    ASSERT_EQ(helped.files.size(), alone.files.size());
    for (size_t i = 0; i < alone.files.size(); ++i) {
      const FileInfo& a = alone.files[i];
      const FileInfo& b = helped.files[i];
      // std::tie compares the listed fields in one go, device and inode included, and prints the
      // index on failure.
      EXPECT_EQ(std::tie(a.name, a.relativePath, a.fullPath, a.size, a.lastWriteTime, a.device, a.inode),
                std::tie(b.name, b.relativePath, b.fullPath, b.size, b.lastWriteTime, b.device, b.inode))
          << i;
    }
    EXPECT_EQ(helped.messages, alone.messages);
  }
}

// GetFilePath joins with a single slash even when the location ends in one and keeps a relative
// location relative. An absolute second part replaces the location, so '/data' with '/etc/hosts'
// gives '/etc/hosts'.
TEST(LocalFileProviderTest, GetFilePathJoinsWithoutChecking) {
  LocalFileProvider provider;
  struct Case {
    const char* location;
    const char* relative;
    const char* expected;
  };
  for (const Case& c : {Case{"/data", "sub/a.txt", "/data/sub/a.txt"}, Case{"/data/", "a.txt", "/data/a.txt"},
                        Case{"rel", "x/y", "rel/x/y"}, Case{"/data", "/etc/hosts", "/etc/hosts"}}) {
    EXPECT_EQ(provider.GetFilePath(SourceLocation(c.location), c.relative), c.expected) << c.location;
  }
  ScopedTempDir dir;
  WriteFile(dir / "sub/a.txt", "content");
  // Round trip: the one listed relative path, joined back onto the folder, opens the written file.
  EXPECT_EQ(ReadFile(provider.GetFilePath(SourceLocation(dir.Path()), List(dir.Path()).files.at(0).relativePath)),
            "content");
}

}  // namespace
}  // namespace Tarnwell
