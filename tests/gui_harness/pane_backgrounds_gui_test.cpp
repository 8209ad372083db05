// Many background runs on a real GTK text pane: read back, replaced either way, position kept.
#include "platform/gui/pane_backgrounds.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "gui_support/gui_test.h"
#include "platform/gui/pane_scroller.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;
using GuiTest::PumpUntil;

// Sets up a shown frame with an unwrapped 400-line pane and waits until the pane's vertical range
// exceeds 800 pixels, so layout has happened before any test scrolls or reads styles.
class PaneBackgroundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, wxS("Pane backgrounds"), wxDefaultPosition, wxSize(600, 400));
    pane_ = new wxTextCtrl(frame_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_DONTWRAP);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane_, 1, wxEXPAND);
    frame_->SetSizer(sizer);
    std::string text;
    for (int line = 0; line < 400; ++line) text += "line " + std::to_string(line) + "\n";
    pane_->SetValue(ToWx(text));
    frame_->Show();
    scroller_ = std::make_unique<PaneScroller>(pane_);
    PumpUntil([&] { return scroller_->VInfo().max > 800; });
  }
  void TearDown() override {
    // The scroller was built on pane_, so it is dropped before the frame and its pane are
    // destroyed.
    scroller_.reset();
    frame_->Destroy();
    Pump();
  }

  // A failed GetStyle and a missing background both give wxNullColour, so IsOk() false means "no
  // background here".
  wxColour BackgroundAt(long position) {
    wxTextAttr style;
    return pane_->GetStyle(position, style) && style.HasBackgroundColour() ? style.GetBackgroundColour()
                                                                           : wxNullColour;
  }

  wxFrame* frame_ = nullptr;
  wxTextCtrl* pane_ = nullptr;
  std::unique_ptr<PaneScroller> scroller_;
};

TEST_F(PaneBackgroundsTest, ColoursRunsAndReplacesOrGivesWayToSetStyle) {
  const wxColour red(255, 0, 0), green(0, 160, 0), blue(0, 0, 255);
  pane_->SetStyle(0, 6, wxTextAttr(wxNullColour, red));
  // Ends are exclusive. The reversed {5, 3}, the negative {-1, 2} and the overlong {0, 1000000}
  // leave no mark, since 0 stays red and 12 stays bare.
  SetPaneBackgrounds(pane_, {{2, 4}, {10, 12}, {5, 3}, {-1, 2}, {0, 1'000'000}}, green);
  EXPECT_EQ(BackgroundAt(0), red);
  EXPECT_EQ(BackgroundAt(2), green);
  EXPECT_EQ(BackgroundAt(3), green);
  EXPECT_EQ(BackgroundAt(4), red);
  EXPECT_EQ(BackgroundAt(11), green);
  EXPECT_FALSE(BackgroundAt(12).IsOk());

  // This checks that a plain SetStyle over 2..3 overrides the run there but leaves 3 green.
  pane_->SetStyle(2, 3, wxTextAttr(wxNullColour, blue));  // the toolkit's own call replaces ours
  EXPECT_EQ(BackgroundAt(2), blue);
  EXPECT_EQ(BackgroundAt(3), green);
  SetPaneBackgrounds(pane_, {{0, 3}}, green);  // and ours replaces it
  EXPECT_EQ(BackgroundAt(0), green);
  EXPECT_EQ(BackgroundAt(2), green);

  // Runs set while the control is frozen still show after Thaw.
  pane_->Freeze();
  SetPaneBackgrounds(pane_, {{20, 22}}, blue);
  pane_->Thaw();
  EXPECT_EQ(BackgroundAt(21), blue);
}

TEST_F(PaneBackgroundsTest, KeepsTheScrollPosition) {
  scroller_->ScrollLines(200);
  ASSERT_EQ(scroller_->FirstVisibleLine(), 200);
  // Marks the first four characters of every even line, from 0 to 398.
  std::vector<PaneRange> everyOtherLine;
  for (long line = 0; line < 400; line += 2) {
    const long start = pane_->XYToPosition(0, line);
    everyOtherLine.emplace_back(start, start + 4);
  }
  SetPaneBackgrounds(pane_, everyOtherLine, wxColour(255, 200, 200));
  Pump();
  EXPECT_EQ(scroller_->FirstVisibleLine(), 200);
  EXPECT_EQ(BackgroundAt(pane_->XYToPosition(0, 398)), wxColour(255, 200, 200));
  EXPECT_FALSE(BackgroundAt(pane_->XYToPosition(0, 399)).IsOk());
}

}  // namespace
}  // namespace Tarnwell
