// The breadcrumb bar: its segments and buttons, and the navigation callback.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "mainwindow/dualpane_parts_frame.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using TestKit::DualPanePartsTest;

// The DualPanePartsTest base provides the frame, both bars, both panes, the toolbar and the
// eventsReachingFrame counter that these tests use.
class BreadcrumbBarTest : public DualPanePartsTest {
 protected:
  void SetUp() override {
    DualPanePartsTest::SetUp();
    // Only the left bar gets a callback; reached records every path it receives, in order.
    leftBar->SetNavigateCallback([this](const std::string& path) { reached.push_back(path); });
  }

  // The segment labels in order, with "›" for each separator between them.
  std::vector<std::string> Segments(BreadcrumbBar* bar) {
    std::vector<std::string> shown;
    // The segment and separator controls are children of the bar's first scrolled window, in
    // display order.
    wxScrolledWindow* panel = GuiTest::ChildrenOf<wxScrolledWindow>(bar).at(0);
    for (wxWindow* child : panel->GetChildren()) shown.push_back(FromWx(child->GetLabel()));
    return shown;
  }
  std::string Enabled(BreadcrumbBar* bar) {
    std::string states;
    for (int id : {kIdBreadcrumbBack, kIdBreadcrumbForward, kIdBreadcrumbUp}) {
      // The buttons are found by id, so this needs the ids to be unique within the bar.
      states += bar->FindWindow(id)->IsEnabled() ? '1' : '0';
    }
    return states;  // back, forward, up
  }
  void Click(BreadcrumbBar* bar, int id) {
    GuiTest::SendButton(bar->FindWindow(id));
    // Pump handles pending events, so the click takes full effect before the next check.
    GuiTest::Pump();
  }

  std::vector<std::string> reached;
};

TEST_F(BreadcrumbBarTest, SetPathShowsTheSegmentsAndNeverRaisesTheCallback) {
  EXPECT_TRUE(Segments(leftBar).empty());
  EXPECT_EQ(Enabled(leftBar), "000");
  std::vector<std::string> labels;
  for (int id : {kIdBreadcrumbBack, kIdBreadcrumbForward, kIdBreadcrumbUp}) {
    labels.push_back(FromWx(leftBar->FindWindow(id)->GetLabel()));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"\xE2\x86\x90", "\xE2\x86\x92", "\xE2\x86\x91"}));

  leftBar->SetPath("/a/b");
  const std::string sep = "\xE2\x80\xBA";
  EXPECT_EQ(Segments(leftBar), (std::vector<std::string>{"/", sep, "a", sep, "b"}));
  // Segment ids skip the separators: FirstSegment + 2 is the third segment, "b", not the second
  // separator.
  EXPECT_EQ(FromWx(leftBar->FindWindow(kIdBreadcrumbFirstSegment + 2)->GetLabel()), "b");
  // Right after the first path only Up is on; there is no earlier path yet to go back to.
  EXPECT_EQ(Enabled(leftBar), "001");
  leftBar->SetPath("/a/b");
  leftBar->SetPath("");
  leftBar->SetPath("/");
  EXPECT_EQ(Segments(leftBar), std::vector<std::string>{"/"});
  // After several SetPath calls, Back is on because an earlier path is in the history.
  EXPECT_EQ(Enabled(leftBar), "100");  // at the root there is nothing above
  EXPECT_TRUE(reached.empty());
  EXPECT_TRUE(Segments(rightBar).empty());  // the other bar keeps its own path
}

TEST_F(BreadcrumbBarTest, BackForwardUpAndSegmentsRaiseTheCallbackOnceEach) {
  leftBar->SetPath("/home/user/projects");
  // Up goes to the parent, reports it once, and enables Back.
  Click(leftBar, kIdBreadcrumbUp);
  EXPECT_EQ(reached, std::vector<std::string>{"/home/user"});
  EXPECT_EQ(Enabled(leftBar), "101");
  // Back returns to the path before Up and enables Forward.
  Click(leftBar, kIdBreadcrumbBack);
  EXPECT_EQ(reached, (std::vector<std::string>{"/home/user", "/home/user/projects"}));
  EXPECT_EQ(Enabled(leftBar), "011");
  Click(leftBar, kIdBreadcrumbForward);
  EXPECT_EQ(reached.back(), "/home/user");
  EXPECT_EQ(reached.size(), 3u);

  // Clicking a segment goes to the path up to that segment, and the bar then shows that shorter
  // path.
  Click(leftBar, kIdBreadcrumbFirstSegment + 1);  // "home"
  EXPECT_EQ(reached.size(), 4u);
  EXPECT_EQ(reached.back(), "/home");
  EXPECT_EQ(Segments(leftBar), (std::vector<std::string>{"/", "\xE2\x80\xBA", "home"}));
  // The first click shows "/home", so segment 1 is now the last one; clicking it reports nothing,
  // and only the root click adds "/".
  Click(leftBar, kIdBreadcrumbFirstSegment + 1);  // the last segment is the path shown
  Click(leftBar, kIdBreadcrumbFirstSegment);      // the root
  EXPECT_EQ(reached, (std::vector<std::string>{"/home/user", "/home/user/projects", "/home/user", "/home", "/"}));
  EXPECT_EQ(Enabled(leftBar), "100");
  // None of these clicks reach the frame's handlers; the bar keeps its button events to itself.
  EXPECT_EQ(eventsReachingFrame, 0);
}

TEST_F(BreadcrumbBarTest, TheBarsShowLongPathsBesideTheListsAndToolbar) {
  leftBar->SetPath("/home/user/projects/tarnwell/src/mainwindow/model");
  rightBar->SetPath("/srv/backup/2026-03-04/projects/tarnwell/src/mainwindow/model");
  leftPane->AddEntry("breadcrumb_bar.cpp", std::nullopt, "File", 3000, 1, false, "/x");
  rightPane->AddEntry("breadcrumb_bar.cpp", std::nullopt, "File", 3100, 1, false, "/y");
  toolbar->SetFilterMode(ComparisonToolbar::FilterMode::Diffs);
  frame->Layout();
  // Saves a screenshot of the full layout with both panes and the toolbar filled in.
  GuiTest::SaveScreenshot(frame, "dualpane_parts");
  // Each bar stays within its half of the row, however long its path.
  wxRect left = leftBar->GetRect(), right = rightBar->GetRect();
  // The left bar must end before the right one starts, and the right one must end within its
  // parent's client width.
  EXPECT_LE(left.GetRight(), right.GetLeft());
  EXPECT_LE(right.GetRight(), leftBar->GetParent()->GetClientSize().x);
}

}  // namespace
}  // namespace Tarnwell
