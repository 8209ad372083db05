// The comparison toolbar: its controls, its callbacks and the highlight of the chosen filter.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <map>
#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "mainwindow/dualpane_parts_frame.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using TestKit::DualPanePartsTest;
using FilterMode = ComparisonToolbar::FilterMode;

// The toolbar background, which is also the background of every toggle that is not chosen.
const wxColour kToolbarGrey(248, 248, 248);
// The background of the chosen toggle; its text is white.
const wxColour kSelectedBlue(58, 120, 200);

// The EXPECT only records a failure and still returns null. Callers that go on to use the control
// must check for null first.
template <class T>
T* Control(wxWindow* toolbar, int id) {
  auto* control = dynamic_cast<T*>(toolbar->FindWindow(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// DualPanePartsTest supplies the frame, the toolbar and eventsReachingFrame, which counts events
// that travel up to the frame.
class ComparisonToolbarTest : public DualPanePartsTest {
 protected:
  wxToggleButton* Toggle(int id) { return Control<wxToggleButton>(toolbar, id); }

  // Which toggles are pressed and which look chosen (blue, white text), in toolbar order.
  std::string Highlight() {
    // Relies on the ids from kIdToolbarShowAll to kIdToolbarShowMinor being consecutive and in
    // toolbar order. Each toggle gives two letters and a space: P or - for pressed, then C for the
    // chosen look, . for the plain look, or ? for any mix. For example, "PC -. -. -. " means only
    // All is pressed and highlighted.
    std::string shown;
    for (int id = kIdToolbarShowAll; id <= kIdToolbarShowMinor; ++id) {
      wxToggleButton* toggle = Toggle(id);
      bool chosenLook = toggle->GetBackgroundColour() == kSelectedBlue && toggle->GetForegroundColour() == *wxWHITE;
      bool plainLook = toggle->GetBackgroundColour() == kToolbarGrey && toggle->GetForegroundColour() == *wxBLACK;
      shown += toggle->GetValue() ? 'P' : '-';
      shown += chosenLook ? 'C' : plainLook ? '.' : '?';
      shown += ' ';
    }
    return shown;
  }
};

TEST_F(ComparisonToolbarTest, ShowsItsLabelsWithTheInitialEnableStatesAndThemeIcons) {
  struct Expected {
    int id;
    const char* label;
    bool enabled;
    bool icon;
  } buttons[] = {
      {11998, "Swap", false, false},
      {11999, "Compare", true, true},
      {12000, "Copy \xE2\x86\x92", false, true},
      {12001, "\xE2\x86\x90 Copy", false, true},
      {12002, "Delete", false, true},
      {12003, "Properties", false, true},
      {12004, "Refresh", false, true},
      {12005, "View", true, true},
      {12006, "Export", false, true},
  };
  // The ids are listed in the order the callback test clicks them. Only Swap has no bitmap from
  // the icon theme.
  for (const Expected& expected : buttons) {
    auto* button = Control<wxButton>(toolbar, expected.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(FromWx(button->GetLabel()), expected.label);
    EXPECT_EQ(button->IsEnabled(), expected.enabled) << expected.label;
    EXPECT_EQ(button->GetBitmap().IsOk(), expected.icon) << expected.label;  // from the icon theme
  }
  std::vector<std::string> toggles;
  for (int id = kIdToolbarShowAll; id <= kIdToolbarShowMinor; ++id) toggles.push_back(FromWx(Toggle(id)->GetLabel()));
  EXPECT_EQ(toggles, (std::vector<std::string>{"All", "Diffs", "Same", "Minor"}));
  // Exactly one static text is a child of the toolbar: the "Show:" caption, which is in a darker
  // grey than the black of the toggle labels.
  std::vector<wxStaticText*> labels = GuiTest::ChildrenOf<wxStaticText>(toolbar);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(FromWx(labels[0]->GetLabel()), "Show:");
  EXPECT_EQ(labels[0]->GetForegroundColour(), wxColour(80, 80, 80));
  EXPECT_EQ(toolbar->GetBackgroundColour(), kToolbarGrey);
  EXPECT_EQ(toolbar->GetFilterMode(), FilterMode::All);
  // At creation, All is both the mode and the only pressed, highlighted toggle.
  EXPECT_EQ(Highlight(), "PC -. -. -. ");
  GuiTest::SaveScreenshot(frame, "comparison_toolbar");
}

TEST_F(ComparisonToolbarTest, EachButtonRaisesItsOwnCallbackOnceAndNoClickLeavesTheToolbar) {
  std::map<std::string, int> calls;
  toolbar->onSwap = [&] { ++calls["swap"]; };
  toolbar->onCompare = [&] { ++calls["compare"]; };
  toolbar->onCopyToRight = [&] { ++calls["copyToRight"]; };
  toolbar->onCopyToLeft = [&] { ++calls["copyToLeft"]; };
  toolbar->onDelete = [&] { ++calls["delete"]; };
  toolbar->onProperties = [&] { ++calls["properties"]; };
  toolbar->onRefresh = [&] { ++calls["refresh"]; };
  toolbar->onView = [&] { ++calls["view"]; };
  toolbar->onExport = [&] { ++calls["export"]; };
  // Must follow the id order from kIdToolbarSwap to kIdToolbarExport, because the expected map is
  // built by indexing this array with id minus kIdToolbarSwap.
  const char* order[] = {"swap",       "compare", "copyToRight", "copyToLeft", "delete",
                         "properties", "refresh", "view",        "export"};
  for (int id = kIdToolbarSwap; id <= kIdToolbarExport; ++id) {
    GuiTest::SendButton(toolbar->FindWindow(id));
    std::map<std::string, int> expected;
    // After each click, every button up to and including this one has been counted exactly once.
    // For example, after the third click the map holds swap, compare and copyToRight, each at 1.
    for (int done = kIdToolbarSwap; done <= id; ++done) expected[order[done - kIdToolbarSwap]] = 1;
    EXPECT_EQ(calls, expected) << id;
  }
  // Every button click is handled inside the toolbar, and none reaches the frame.
  EXPECT_EQ(eventsReachingFrame, 0);
}

TEST_F(ComparisonToolbarTest, ButtonsWithoutACallbackDoNothing) {
  for (int id = kIdToolbarSwap; id <= kIdToolbarExport; ++id) GuiTest::SendButton(toolbar->FindWindow(id));
  // Without a callback the toggle still updates the mode, as the next line checks.
  GuiTest::SendToggle(Toggle(kIdToolbarShowSame), true);  // no onFilterChanged: the mode still changes
  EXPECT_EQ(toolbar->GetFilterMode(), FilterMode::Same);
  EXPECT_EQ(eventsReachingFrame, 0);
}

TEST_F(ComparisonToolbarTest, AToggleClickRaisesTheFilterOnceAndSetFilterModeNever) {
  std::vector<FilterMode> raised;
  toolbar->onFilterChanged = [&](FilterMode mode) { raised.push_back(mode); };

  GuiTest::SendToggle(Toggle(kIdToolbarShowDiffs), true);
  EXPECT_EQ(raised, std::vector<FilterMode>{FilterMode::Diffs});
  EXPECT_EQ(Highlight(), "-. PC -. -. ");

  // Choosing Same releases Diffs and moves the highlight, so only one toggle is ever pressed.
  GuiTest::SendToggle(Toggle(kIdToolbarShowSame), true);  // "Same" while "Diffs" is highlighted
  EXPECT_EQ(raised, (std::vector<FilterMode>{FilterMode::Diffs, FilterMode::Same}));
  EXPECT_EQ(toolbar->GetFilterMode(), FilterMode::Same);
  EXPECT_EQ(Highlight(), "-. -. PC -. ");
  GuiTest::SaveScreenshot(frame, "comparison_toolbar_same");

  toolbar->SetFilterMode(FilterMode::Minor);
  toolbar->SetFilterMode(FilterMode::All);  // as at the start of a run
  // SetFilterMode changes the mode and the highlight without calling onFilterChanged, so only the
  // two clicks are counted.
  EXPECT_EQ(raised.size(), 2u);
  EXPECT_EQ(toolbar->GetFilterMode(), FilterMode::All);
  EXPECT_EQ(Highlight(), "PC -. -. -. ");
  EXPECT_EQ(eventsReachingFrame, 0);
}

TEST_F(ComparisonToolbarTest, ClickingTheChosenToggleKeepsItPressedAndRaisesAgain) {
  std::vector<FilterMode> raised;
  toolbar->onFilterChanged = [&](FilterMode mode) { raised.push_back(mode); };
  wxToggleButton* minor = Toggle(kIdToolbarShowMinor);
  // Layout and a pump give the toggle its real screen rectangle before the mouse is moved there.
  toolbar->Layout();
  GuiTest::Pump();
  // Real mouse clicks through the X server: GTK releases an already pressed toggle itself.
  wxUIActionSimulator mouse;
  for (int click = 0; click < 2; ++click) {
    // Aims 10 pixels in from the left edge of the toggle, at half its height.
    mouse.MouseMove(minor->GetScreenRect().GetPosition() + wxPoint(10, minor->GetSize().y / 2));
    mouse.MouseClick();
    // Waits for the callback count to reach the number of clicks made so far, so each click is
    // checked on its own.
    ASSERT_TRUE(GuiTest::PumpUntil([&] { return raised.size() == static_cast<size_t>(click + 1); }));
    EXPECT_EQ(Highlight(), "-. -. -. PC ") << click;
  }
  EXPECT_EQ(raised, (std::vector<FilterMode>{FilterMode::Minor, FilterMode::Minor}));
}

TEST_F(ComparisonToolbarTest, TheEnableSettersReachTheirButtons) {
  auto enabled = [&](int id) { return toolbar->FindWindow(id)->IsEnabled(); };
  toolbar->EnableCopyButtons(true);
  toolbar->EnableExport(true);
  toolbar->EnableRefresh(true);
  toolbar->EnableSwap(true);
  for (int id : {kIdToolbarCopyToRight, kIdToolbarCopyToLeft, kIdToolbarExport, kIdToolbarRefresh, kIdToolbarSwap}) {
    EXPECT_TRUE(enabled(id)) << id;
  }
  // Delete and Properties have no setter here, so they stay disabled as they were at creation.
  EXPECT_FALSE(enabled(kIdToolbarDelete) || enabled(kIdToolbarProperties));
  toolbar->EnableCopyButtons(false);
  toolbar->EnableSwap(false);
  EXPECT_FALSE(enabled(kIdToolbarCopyToRight) || enabled(kIdToolbarCopyToLeft) || enabled(kIdToolbarSwap));
  // Turning the copy buttons and Swap off leaves Export and Refresh enabled.
  EXPECT_TRUE(enabled(kIdToolbarExport) && enabled(kIdToolbarRefresh));
}

}  // namespace
}  // namespace Tarnwell
