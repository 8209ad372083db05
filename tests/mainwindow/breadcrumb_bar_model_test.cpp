// The breadcrumb bar's rules: splitting Linux paths into segments, parents, segment targets and
// the history of shown paths.
#include "mainwindow/model/breadcrumb_bar_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "mainwindow/model/breadcrumb_path.h"

namespace Tarnwell {
namespace {

using Parts = std::vector<std::string>;

TEST(BreadcrumbPath, SplitsLinuxPathsIntoSegments) {
  struct Case {
    std::string path;
    Parts parts;
  } cases[] = {
      {"", {}},
      {"/", {"/"}},
      {"/a/b", {"/", "a", "b"}},
      {"/a/b/", {"/", "a", "b"}},  // a trailing separator adds nothing
      {"//a///b", {"/", "a", "b"}},
      {"a/b", {"a", "b"}},
      {"a\\b/c d", {"a\\b", "c d"}},                    // a backslash is part of a Linux name
      {"/home/x/../y", {"/", "home", "x", "..", "y"}},  // text only: nothing is resolved
  };
  for (const Case& c : cases) EXPECT_EQ(SplitPath(c.path), c.parts) << c.path;
}

TEST(BreadcrumbPath, ParentsAndSegmentTargets) {
  struct Case {
    std::string path, parent;
  } cases[] = {
      {"", ""}, {"/", ""}, {"/a", "/"}, {"/a/b", "/a"}, {"/a/b/", "/a/b"}, {"a", ""}, {"a/b", "a"}, {"//", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetParentPath(c.path), c.parent) << c.path;

  const Parts absolute = SplitPath("/a/b");
  EXPECT_EQ(SegmentPath(absolute, 0), "/");
  EXPECT_EQ(SegmentPath(absolute, 1), "/a");  // no doubled separator after the root
  EXPECT_EQ(SegmentPath(absolute, 2), "/a/b");
  EXPECT_EQ(SegmentPath(absolute, 3), "");
  EXPECT_EQ(SegmentPath(absolute, -1), "");
  EXPECT_EQ(SegmentPath(SplitPath("rel/dir"), 1), "rel/dir");
}

TEST(BreadcrumbHistory, KeepsTheLastFiftyPaths) {
  BreadcrumbBarModel model;
  for (int i = 1; i <= 51; ++i) ASSERT_TRUE(model.Show("/p" + std::to_string(i)));
  EXPECT_EQ(model.History().size(), 50u);
  EXPECT_EQ(model.HistoryIndex(), 49);
  EXPECT_EQ(model.History().front(), "/p2");  // the first one was dropped
  int steps = 0;
  while (model.Back()) ++steps;
  EXPECT_EQ(steps, 49);
  EXPECT_EQ(model.CurrentPath(), "/p2");
  EXPECT_FALSE(model.CanGoBack());
}

TEST(BreadcrumbHistory, ShowingAPathAfterBackDropsTheForwardEntries) {
  BreadcrumbBarModel model;
  for (const char* path : {"/a", "/b", "/c"}) model.Show(path);
  ASSERT_TRUE(model.Back());
  ASSERT_TRUE(model.Back());
  EXPECT_TRUE(model.CanGoForward());
  EXPECT_EQ(model.CurrentPath(), "/a");
  model.Show("/d");
  EXPECT_EQ(model.History(), (Parts{"/a", "/d"}));
  EXPECT_FALSE(model.CanGoForward());
  EXPECT_FALSE(model.Forward());
}

TEST(BreadcrumbHistory, EmptyOrUnchangedPathsChangeNothing) {
  BreadcrumbBarModel model;
  EXPECT_FALSE(model.Show(""));
  EXPECT_EQ(model.HistoryIndex(), -1);
  EXPECT_FALSE(model.CanGoUp() || model.CanGoBack() || model.CanGoForward());
  EXPECT_TRUE(model.Segments().empty());

  ASSERT_TRUE(model.Show("/a/b"));
  EXPECT_FALSE(model.Show("/a/b"));
  EXPECT_FALSE(model.Show(""));
  EXPECT_EQ(model.History(), (Parts{"/a/b"}));
  EXPECT_EQ(model.UpTarget(), "/a");
  EXPECT_EQ(model.SegmentTarget(2), "/a/b");  // the last segment of the shown path leads nowhere new

  // The same path as the last entry is not recorded twice, however the index got there.
  std::vector<std::string> history = {"/x", "/y"};
  int32_t index = 1;
  PushHistory(history, index, "/y");
  EXPECT_EQ(history, (Parts{"/x", "/y"}));
  EXPECT_EQ(index, 1);
}

TEST(BreadcrumbHistory, TheShownPathIsAlwaysTheEntryAtTheIndex) {
  // A long random walk of shows, backs and forwards over a few paths keeps the model consistent.
  std::mt19937 random(71);
  const Parts paths = {"/", "/a", "/a/b", "/c", "rel"};
  BreadcrumbBarModel model;
  for (int step = 0; step < 2000; ++step) {
    switch (random() % 3) {
      case 0:
        model.Show(paths[random() % paths.size()] + std::to_string(random() % 30));
        break;
      case 1:
        model.Back();
        break;
      default:
        model.Forward();
        break;
    }
    ASSERT_LE(model.History().size(), kBreadcrumbHistoryLimit);
    if (model.History().empty()) continue;
    ASSERT_GE(model.HistoryIndex(), 0);
    ASSERT_LT(model.HistoryIndex(), static_cast<int32_t>(model.History().size()));
    ASSERT_EQ(model.History()[static_cast<size_t>(model.HistoryIndex())], model.CurrentPath()) << step;
  }
}

}  // namespace
}  // namespace Tarnwell
