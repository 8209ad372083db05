/*
 * Tests the clipboard source, which presents the text held in a CLIPBOARD SourceLocation as one
 * file named clipboard.txt. The listing carries only the byte count. GetFilePath writes the text
 * to a temporary file and returns its path. The tests check byte-exact writes, one file per
 * provider instance that stays after the provider is gone, an empty path when the write fails, and
 * the statuses the n-way engine gives when two clipboard sources are compared.
 */
#include "sources/clipboard_provider.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/nway_comparison_engine.h"
#include "platform/temp_folder.h"
#include "sources/source_provider_factory.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ReadFile;

// The text itself travels in location, so the same helper feeds the factory, ListFiles and
// GetFilePath.
SourceLocation Clipboard(const std::string& text) {
  SourceLocation source;
  source.type = CLIPBOARD;
  source.location = text;
  source.displayName = "Clipboard";
  return source;
}

TEST(ClipboardProviderTest, ListsTheTextAsOneFileWrittenByteForByte) {
  // The third text holds 14 bytes, including an embedded NUL and bytes that are not UTF-8. The
  // explicit length is needed because building from the char pointer alone would stop at the NUL.
  const std::string texts[] = {"", "hello\r\nworld\n", std::string("caf\xC3\xA9 \xFF\xFE\0tail\r", 14)};
  for (const std::string& text : texts) {
    // Going through the factory also checks that the CLIPBOARD type maps to this provider.
    std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(Clipboard(text));
    EXPECT_EQ(provider->GetName(), "ClipboardProvider");
    EXPECT_TRUE(provider->CanCompareContent());
    bool reported = false;
    std::vector<FileInfo> files =
        provider->ListFiles(Clipboard(text), ScanOptions{}, [&](const std::string&, int) { reported = true; });
    // There is always exactly one entry, even for the empty text.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "clipboard.txt");
    EXPECT_EQ(files[0].relativePath, "clipboard.txt");
    // Size is the raw byte count, so 14 for the third text, including the NUL.
    EXPECT_EQ(files[0].size, static_cast<int64_t>(text.size()));
    // No file exists when listing, so fullPath is empty and the time is 0.
    EXPECT_TRUE(files[0].fullPath.empty());
    EXPECT_EQ(files[0].lastWriteTime, 0);
    EXPECT_FALSE(reported);

    std::string path = provider->GetFilePath(Clipboard(text), "clipboard.txt");
    ASSERT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(ReadFile(path), text);
    // The relative path is ignored: any name gives the same file.
    EXPECT_EQ(provider->GetFilePath(Clipboard(text), "never/listed.txt"), path);
    EXPECT_EQ(fs::path(path).parent_path(), ProcessTempFolder());
    // An rfind from position 0 that returns 0 is the usual starts-with test for the twl_clipboard_
    // prefix.
    EXPECT_EQ(fs::path(path).filename().string().rfind("twl_clipboard_", 0), 0u);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Masking with 0777 keeps only the permission bits, which must be 0600: read and write for the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
}

// The second provider lives longer than the first, so the first one's file can be checked after
// its destructor has run.
TEST(ClipboardProviderTest, EachProviderWritesItsOwnFileWhichOutlivesIt) {
  std::string firstPath;
  ClipboardProvider second;
  {
    ClipboardProvider first;
    firstPath = first.GetFilePath(Clipboard("first"), "clipboard.txt");
    std::string secondPath = second.GetFilePath(Clipboard("second"), "clipboard.txt");
    EXPECT_NE(firstPath, secondPath);
    EXPECT_EQ(ReadFile(firstPath), "first");
    EXPECT_EQ(ReadFile(secondPath), "second");
    // Asking again with new text rewrites the same file rather than making a new one.
    EXPECT_EQ(first.GetFilePath(Clipboard("first again"), "clipboard.txt"), firstPath);
    EXPECT_EQ(ReadFile(firstPath), "first again");
  }
  // The file survives the provider's destruction.
  EXPECT_EQ(ReadFile(firstPath), "first again");
}

TEST(ClipboardProviderTest, AFileThatCannotBeWrittenGivesAnEmptyPath) {
  ClipboardProvider provider;
  std::string path = provider.GetFilePath(Clipboard("text"), "clipboard.txt");
  ASSERT_FALSE(path.empty());
  fs::remove(path);
  fs::create_directory(path);  // a folder in the way: the file cannot be replaced
  // An empty string is the failure signal.
  EXPECT_EQ(provider.GetFilePath(Clipboard("text"), "clipboard.txt"), "");
  fs::remove(path);
  // Once the folder is gone, the same path is written again.
  EXPECT_EQ(provider.GetFilePath(Clipboard("text"), "clipboard.txt"), path);
  EXPECT_EQ(ReadFile(path), "text");
}

TEST(ClipboardProviderTest, TwoClipboardSourcesCompareByTheirTexts) {
  TestKit::ScopedTempDir config;
  // Keeps any configuration the engine looks up inside a scratch folder.
  TestKit::ScopedEnv configEnv("XDG_CONFIG_HOME", config.Path().c_str());
  struct Case {
    std::string first, second;
    bool deep;
    std::string status;
    bool contentDifferent;
  };
  // The size-only case with equal sizes shows that without deep comparison, same-size texts count
  // as identical.
  const Case cases[] = {
      {"same text\n", "same text\n", true, "Identical", false},
      {"abc", "abd", true, "Content differs (same size)", true},
      {"abc", "abd", false, "Identical", false},  // sizes alone cannot tell them apart
      {"short", "longer text", false, "Different sizes", false},
      {"line\n", "line\r\n", true, "Minor differences (whitespace/line-endings only)", true},
  };
  for (const Case& c : cases) {
    ComparisonOptions options;
    options.deepComparison = c.deep;
    NWayComparisonEngine engine;
    std::vector<ComparisonResult> rows =
        engine.RunNWayComparison({Clipboard(c.first), Clipboard(c.second)}, options, nullptr, nullptr);
    // Both sources list clipboard.txt, so they pair up into a single row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].relativePath, "clipboard.txt");
    EXPECT_EQ(rows[0].status, c.status) << c.first << " / " << c.second;
    EXPECT_EQ(rows[0].contentDifferent, c.contentDifferent) << c.first << " / " << c.second;
  }
}

}  // namespace
}  // namespace Tarnwell
