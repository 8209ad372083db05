#include "viewer/model/pane_loading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

TEST(PaneLoading, ExplainsWhyAPaneShowsNoFile) {
  EXPECT_STREQ(kMissingSourceText, "(File does not exist in this source)");
  EXPECT_EQ(kMissingPaneBackground, (RgbColour{255, 245, 245}));
  EXPECT_EQ(UnreadableFileText("/a/b.txt", false),
            "(File not found or cannot be opened)\n\nPath: /a/b.txt\nFile exists: No");
  EXPECT_EQ(UnreadableFileText("/a/b.txt", true),
            "(File not found or cannot be opened)\n\nPath: /a/b.txt\nFile exists: Yes");
  EXPECT_EQ(ImageLoadFailedText("/a/b.png", true), "Failed to load image\nPath: /a/b.png\nFile exists: Yes");
  EXPECT_EQ(ImageSizeText(640, 480), "Size: 640x480 pixels");
}

TEST(PaneLoading, TellsWhatStandsAtAPath) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "file.txt", "x");
  std::filesystem::create_symlink(dir / "gone", dir / "dangling");
  std::filesystem::create_symlink(dir / "file.txt", dir / "link");
  EXPECT_TRUE(PathExists(dir / "file.txt"));
  EXPECT_TRUE(PathExists(dir.Path()));
  EXPECT_TRUE(PathExists(dir / "dangling"));
  EXPECT_FALSE(PathExists(dir / "missing"));
  EXPECT_FALSE(PathExists(""));

  EXPECT_TRUE(IsExistingRegularFile(dir / "file.txt"));
  EXPECT_TRUE(IsExistingRegularFile(dir / "link"));
  EXPECT_FALSE(IsExistingRegularFile(dir / "dangling"));
  EXPECT_FALSE(IsExistingRegularFile(dir.Path()));
  EXPECT_FALSE(IsExistingRegularFile(dir / "missing"));
}

TEST(PaneLoading, ShowsOnlyPanesOfExistingFilesAndAtLeastTheFirst) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "a.txt", "a");
  TestKit::WriteFile(dir / "b.txt", "b");
  using Shown = std::vector<bool>;
  EXPECT_EQ(ShownPanes({dir / "a.txt", "", dir / "b.txt"}), (Shown{true, false, true}));
  EXPECT_EQ(ShownPanes({"", dir / "b.txt"}), (Shown{false, true}));
  EXPECT_EQ(ShownPanes({"", dir / "missing", dir.Path()}), (Shown{true, false, false}));
  EXPECT_EQ(ShownPanes({}), Shown{});
}

}  // namespace
}  // namespace Tarnwell
