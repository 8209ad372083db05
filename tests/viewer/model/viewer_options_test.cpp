/*
 * Checks that the diff viewer's nine options round-trip through a SettingsStore file under
 * [DiffViewer], that unreadable values fall back to defaults, and that a failed save is reported.
 */
#include "viewer/model/viewer_options.h"

#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

TEST(ViewerOptions, DefaultsComeBackUntilSavedAndAllNineAreWritten) {
  TestKit::ScopedTempDir dir;
  SettingsStore store(dir / "settings.ini");
  // A store with no file yet yields the defaults.
  EXPECT_EQ(LoadDiffViewerOptions(store), DiffViewerOptions{});

  DiffViewerOptions changed;
  changed.ignoreEmptyLines = false;
  changed.showInvisible = true;
  changed.prettyPrint = true;
  ASSERT_TRUE(SaveDiffViewerOptions(store, changed));
  EXPECT_EQ(LoadDiffViewerOptions(store), changed);
  // The store keeps a group's keys in order of name.
  EXPECT_EQ(TestKit::ReadFile(dir / "settings.ini"),
            "[DiffViewer]\nCollapseIdentical=1\nIgnoreEmptyLines=0\nIgnoreWhitespace=1\nNormalizeLineEnds=0\n"
            "PrettyPrint=1\nShowInvisible=1\nSmartAlignment=1\nSyncScroll=1\nWordWrap=0\n");

  // A value that is not "1" or "0" keeps its default; the others are read.
  TestKit::WriteFile(dir / "settings.ini", "[DiffViewer]\nWordWrap=yes\nSyncScroll=0\n");
  // WordWrap=yes is neither "1" nor "0", so only syncScroll moves from its default.
  DiffViewerOptions expected;
  expected.syncScroll = false;
  EXPECT_EQ(LoadDiffViewerOptions(store), expected);
}

TEST(ViewerOptions, AFailedSaveIsReportedAndKeepsTheFile) {
  TestKit::ScopedTempDir dir;
  // A plain file where the settings folder would go makes the save fail; the test then checks that
  // file's bytes are unchanged.
  TestKit::WriteFile(dir / "blocker", "a file where the settings folder would be");
  SettingsStore store(dir / "blocker/settings.ini");
  EXPECT_FALSE(SaveDiffViewerOptions(store, DiffViewerOptions{}));
  EXPECT_EQ(TestKit::ReadFile(dir / "blocker"), "a file where the settings folder would be");
}

}  // namespace
}  // namespace Tarnwell
