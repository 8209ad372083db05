/*
 * Checks the loading side of a pane: the texts shown when a pane has no file, PathExists, and
 * LoadPaneFile. LoadPaneFile sorts a path into Loaded with its content, Missing with no error, or
 * Unreadable with an error message. Paths are built in a scoped temporary folder, including a
 * symlink whose target does not exist.
 */
#include "viewer/model/pane_loading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

TEST(PaneLoading, ExplainsWhyAPaneShowsNoFile) {
  EXPECT_EQ(kMissingPaneBackground, (RgbColour{255, 245, 245}));
  // Source numbers are one-based: index 1 is "Source 2".
  EXPECT_EQ(FileNotFoundText(1), "File not found in Source 2");
  EXPECT_EQ(CannotReadSourceText(0), "Cannot read the file in Source 1");
  EXPECT_EQ(CannotReadText("/a/b.txt", "Permission denied"), "Cannot read /a/b.txt: Permission denied");
  EXPECT_EQ(ImageLoadFailedText("/a/b.png", true), "Failed to load image\nPath: /a/b.png\nFile exists: Yes");
  EXPECT_EQ(ImageSizeText(640, 480), "Size: 640x480 pixels");
}

TEST(PaneLoading, TellsWhatStandsAtAPath) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "file.txt", "x");
  std::filesystem::create_symlink(dir / "gone", dir / "dangling");
  EXPECT_TRUE(PathExists(dir / "file.txt"));
  EXPECT_TRUE(PathExists(dir.Path()));
  // A dangling symlink still exists as a path here, yet LoadPaneFile treats it as missing.
  EXPECT_TRUE(PathExists(dir / "dangling"));
  EXPECT_FALSE(PathExists(dir / "missing"));
  EXPECT_FALSE(PathExists(""));
}

TEST(LoadPaneFile, TellsALoadedFileFromAMissingAndAnUnreadableOne) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "file.txt", "a\r\nb");
  std::filesystem::create_symlink(dir / "gone", dir / "dangling");

  const PaneFileLoad loaded = LoadPaneFile(dir / "file.txt");
  EXPECT_EQ(loaded.state, PaneFileState::Loaded);
  EXPECT_EQ(loaded.content, "a\r\nb");
  // An empty path, a vanished file and a dangling symlink all count as Missing and carry no error
  // text.
  for (const std::string& missing : {std::string(), dir / "vanished.txt", dir / "dangling"}) {
    const PaneFileLoad load = LoadPaneFile(missing);
    EXPECT_EQ(load.state, PaneFileState::Missing) << missing;
    EXPECT_EQ(load.readError, "") << missing;
  }
  const PaneFileLoad folder = LoadPaneFile(dir.Path());
  EXPECT_EQ(folder.state, PaneFileState::Unreadable);
  // A folder is Unreadable, with the system's reason after the path and no content.
  EXPECT_EQ(folder.readError, "Cannot read " + dir.Path() + ": Is a directory");
  EXPECT_EQ(folder.content, "");

  // Root ignores file modes, so the permission case cannot fail as expected and is skipped.
  if (::geteuid() == 0) GTEST_SKIP() << "runs as root, which reads every file: the unreadable file is not checked";
  TestKit::WriteFile(dir / "locked.txt", "secret");
  // Mode 0 removes every permission, so opening the file fails.
  ASSERT_EQ(::chmod((dir / "locked.txt").c_str(), 0), 0);
  const PaneFileLoad locked = LoadPaneFile(dir / "locked.txt");
  EXPECT_EQ(locked.state, PaneFileState::Unreadable);
  EXPECT_EQ(locked.readError, "Cannot read " + (dir / "locked.txt") + ": Permission denied");
}

}  // namespace
}  // namespace Tarnwell
