/*
 * Tests ArchiveFileProvider listing archive entries in every packed format, with progress messages
 * and filter rules, and extracting single entries on demand. Extraction goes into one private
 * temporary folder per provider, named with the twl_archive_ prefix. The first GetFilePath call
 * creates it and the provider's destruction removes it, which ProviderTempFolders lets the tests
 * count. Further cases cover refused entry paths, encrypted entries, the per-entry size limit and
 * eight threads asking for one entry at once.
 */
#include "sources/archive_file_provider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/temp_folder.h"
#include "sources/archive_fixtures.h"
#include "sources/source_provider_factory.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ArchiveSource;
using TestKit::LogCapture;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;

using Messages = std::vector<std::pair<std::string, int>>;

std::vector<FileInfo> List(ISourceProvider& provider, const SourceLocation& source, Messages* messages = nullptr,
                           std::vector<FilterRule> rules = {}) {
  ScanOptions options;
  options.filters = std::move(rules);
  ProgressCallback progress;
  // The callback is set only when a messages vector is given; otherwise the provider receives an
  // empty ProgressCallback.
  if (messages) progress = [messages](const std::string& text, int percent) { messages->push_back({text, percent}); };
  return provider.ListFiles(source, options, progress);
}

// The provider temp folders ("twl_archive_…") currently in the shared temp folder.
std::vector<std::string> ProviderTempFolders() {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(SystemTempFolder()))
    if (entry.path().filename().string().rfind("twl_archive_", 0) == 0) found.push_back(entry.path().string());
  return found;
}

class ArchiveFileProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestKit::MakeTree(dir_ / "src", {{"docs/a.txt", "alpha"}, {"b.txt", "bravo"}});
    archive_ = dir_ / "docs.zip";
    // front() is the zip format, so archive_ is a zip of src.
    TestKit::PackFolder(TestKit::ArchiveFormats().front(), dir_ / "src", archive_);
  }

  ScopedTempDir dir_;
  std::string archive_;
};

TEST_F(ArchiveFileProviderTest, ListsFilesOfEveryFormat) {
  for (const auto& format : TestKit::ArchiveFormats()) {
    SCOPED_TRACE(format.extension);
    std::string archive = dir_ / ("list." + format.extension);
    TestKit::PackFolder(format, dir_ / "src", archive);
    ArchiveFileProvider provider("");
    Messages messages;
    auto files = List(provider, ArchiveSource(archive), &messages);
    ASSERT_EQ(files.size(), 2u);
    // Entry order varies between formats, so rows are sorted before checking. The docs folder
    // itself is not counted as a file.
    std::sort(files.begin(), files.end(),
              [](const FileInfo& x, const FileInfo& y) { return x.relativePath < y.relativePath; });
    EXPECT_EQ(files[0].relativePath, "b.txt");
    EXPECT_EQ(files[0].name, "b.txt");
    EXPECT_EQ(files[1].relativePath, "docs/a.txt");
    EXPECT_EQ(files[1].name, "a.txt");
    EXPECT_EQ(files[1].size, 5);
    EXPECT_EQ(files[1].lastWriteTime, 133485408000000000);
    // Listed entries carry neither a path on disk nor a hash.
    EXPECT_TRUE(files[1].fullPath.empty());
    EXPECT_TRUE(files[1].hash.empty());
    EXPECT_EQ(messages, (Messages{{"Opening archive: " + archive, 10},
                                  {"Reading archive entries...", 30},
                                  {"Found 2 files in archive", 100}}));
  }
  EXPECT_TRUE(ProviderTempFolders().empty());  // listing never makes the temp folder
}

TEST_F(ArchiveFileProviderTest, FiltersOtherTypesAndUnopenableArchives) {
  ArchiveFileProvider provider("");
  Messages messages;
  SourceLocation local(archive_);
  // A source not marked as an archive yields nothing and reports no progress.
  EXPECT_TRUE(List(provider, local, &messages).empty());
  EXPECT_TRUE(messages.empty());

  EXPECT_TRUE(List(provider, ArchiveSource(archive_), &messages, {{"*.txt", false, true}}).empty());
  EXPECT_EQ(messages.back(), (std::pair<std::string, int>{"Found 0 files in archive", 100}));

  messages.clear();
  auto files = List(provider, ArchiveSource(archive_), &messages, {{"docs/*", false, false}});
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].relativePath, "docs/a.txt");

  messages.clear();
  std::string missing = dir_ / "missing.zip";
  EXPECT_TRUE(List(provider, ArchiveSource(missing), &messages).empty());
  // A missing archive ends with a failure message at percent 0 after the opening one at 10.
  EXPECT_EQ(messages, (Messages{{"Opening archive: " + missing, 10},
                                {"Failed to open archive: Archive file not found: " + missing, 0}}));
  EXPECT_TRUE(List(provider, ArchiveSource(missing)).empty());  // no callback: nothing to report to
}

TEST_F(ArchiveFileProviderTest, ExtractsOnDemandAndCleansUp) {
  std::string folder;
  {
    auto provider = SourceProviderFactory::Create(ArchiveSource(archive_));
    EXPECT_EQ(provider->GetName(), "ArchiveFileProvider");
    EXPECT_TRUE(provider->CanCompareContent());
    std::string path = provider->GetFilePath(ArchiveSource(archive_), "docs/a.txt");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(ReadFile(path), "alpha");
    auto folders = ProviderTempFolders();
    ASSERT_EQ(folders.size(), 1u);
    folder = folders[0];
    // Extracted files keep their relative path below the provider folder, and only the owner may
    // enter that folder.
    EXPECT_EQ(path, folder + "/docs/a.txt");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    fs::remove(archive_);  // the second call must not need the archive
    // The same path comes back without the archive, so the first extraction is reused.
    EXPECT_EQ(provider->GetFilePath(ArchiveSource(archive_), "docs/a.txt"), path);
  }
  // Leaving the block destroys the provider, which removes its folder.
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ArchiveFileProviderTest, RefusesUnsafeAndMissingEntries) {
  ArchiveFileProvider provider("");
  SourceLocation source = ArchiveSource(archive_);
  LogCapture log;
  struct Case {
    const char* path;
    const char* warning;
  };
  // Parent steps, Unix and Windows absolute forms, backslashes and the empty path are each refused
  // with their own warning.
  const Case cases[] = {
      {"../x.txt", "GetFilePath: traversal path blocked"},
      {"docs/../../x.txt", "GetFilePath: traversal path blocked"},
      {"\\x.txt", "GetFilePath: absolute archive path blocked"},
      {"/etc/passwd", "GetFilePath: absolute archive path blocked"},
      {"C:\\x.txt", "GetFilePath: absolute archive path blocked"},
      {"", "GetFilePath: empty path blocked"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(provider.GetFilePath(source, c.path), "") << c.path;
    EXPECT_TRUE(log.HasLine("WARNING", std::string("ArchiveFileProvider: ") + c.warning)) << c.path;
  }
  auto folders = ProviderTempFolders();
  ASSERT_EQ(folders.size(), 1u);
  // Refused paths created the provider folder but extracted nothing into it.
  EXPECT_TRUE(fs::is_empty(folders[0]));  // nothing was extracted

  EXPECT_EQ(provider.GetFilePath(source, "nope/x.txt"), "");
  // A missing entry fails inside extraction after its parent folder nope was created, and no file
  // is left behind.
  EXPECT_TRUE(log.HasLine("WARNING", "GetFilePath: ExtractToFile failed: Entry not found in archive: nope/x.txt"));
  EXPECT_TRUE(fs::is_directory(folders[0] + "/nope"));
  EXPECT_FALSE(fs::exists(folders[0] + "/nope/x.txt"));

  EXPECT_EQ(provider.GetFilePath(ArchiveSource(dir_ / "gone.zip"), "b.txt"), "");
  EXPECT_TRUE(log.HasLine("WARNING", "GetFilePath: Open failed: Archive file not found: " + (dir_ / "gone.zip")));
}

TEST_F(ArchiveFileProviderTest, EncryptedEntriesNeedTheSourcesPassword) {
  std::string locked = dir_ / "locked.zip";
  // 7z with -psesame writes a zip whose single entry b.txt is encrypted.
  TestKit::RunOrFail("cd " + TestKit::ShellQuote(dir_ / "src") + " && 7z a -bd -bso0 -tzip -psesame " +
                     TestKit::ShellQuote(locked) + " b.txt");
  LogCapture log;
  auto without = SourceProviderFactory::Create(ArchiveSource(locked));
  // Listing needs no password, but extraction fails, logged by both the provider and the archive
  // reader.
  EXPECT_EQ(List(*without, ArchiveSource(locked)).size(), 1u);  // names are readable without it
  EXPECT_EQ(without->GetFilePath(ArchiveSource(locked), "b.txt"), "");
  EXPECT_TRUE(log.HasLine(
      "WARNING", "ArchiveFileProvider: GetFilePath: ExtractToFile failed: Error reading entry: Passphrase required"));
  EXPECT_TRUE(log.HasLine("ERROR", "ArchiveReader: Error reading entry: Passphrase required for this entry"));

  auto with = SourceProviderFactory::Create(ArchiveSource(locked, "sesame"));
  std::string path = with->GetFilePath(ArchiveSource(locked, "sesame"), "b.txt");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(ReadFile(path), "bravo");
}

TEST_F(ArchiveFileProviderTest, EntriesOverTheSizeLimitYieldNoPath) {
  // The 3-byte limit holds while the setting is in scope; b.txt holds 5 bytes, so extraction is
  // refused.
  TestKit::ScopedSetting limit("Archive/MaxEntryBytes", "3");
  ArchiveFileProvider provider("");
  LogCapture log;
  EXPECT_EQ(provider.GetFilePath(ArchiveSource(archive_), "b.txt"), "");
  EXPECT_TRUE(log.HasLine("ERROR", "ArchiveReader: Entry exceeds size limit: b.txt"));
}

TEST_F(ArchiveFileProviderTest, ConcurrentCallsForOneEntryNeverSeeAPartialFile) {
  std::string big(4 << 20, 'x');
  // Every 4096th byte of the 4194304 is set to a letter cycling a to z, e.g. byte 4096 is 'b' and
  // byte 106496 is 'a' again. A truncated or misplaced copy therefore fails the comparison.
  for (size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>('a' + i / 4096 % 26);
  TestKit::MakeTree(dir_ / "big", {{"big.bin", big}});
  std::string archive = dir_ / "big.tar.gz";
  TestKit::PackFolder(TestKit::ArchiveFormats()[2], dir_ / "big", archive);
  ArchiveFileProvider provider("");
  std::vector<std::string> paths(8);
  std::vector<char> complete(8);  // not vector<bool>: each thread writes its own element
  std::vector<std::thread> threads;
  for (size_t i = 0; i < paths.size(); ++i) {
    threads.emplace_back([&, i] {
      // Each thread must get the same path and read the whole content there.
      paths[i] = provider.GetFilePath(ArchiveSource(archive), "big.bin");
      complete[i] = ReadFile(paths[i]) == big;
    });
  }
  for (auto& thread : threads) thread.join();
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(paths[i], paths[0]);
    EXPECT_TRUE(complete[i]) << i;
  }
  // Still one provider folder after all threads.
  EXPECT_EQ(ProviderTempFolders().size(), 1u);
}

}  // namespace
}  // namespace Tarnwell
