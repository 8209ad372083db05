// The text-pane layer on a real GTK text view: scroll positions, freezing, wrapping, the wheel,
// background runs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>

#include "gui_support/gui_test.h"
#include "platform/gui/pane_colours.h"
#include "platform/gui/pane_scroller.h"
#include "platform/gui/pane_wrap.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;
using GuiTest::PumpUntil;

// The wx handle is a GTK container whose single child is the text view itself.
GtkTextView* TextViewOf(wxTextCtrl* pane) {
  return GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(static_cast<GtkWidget*>(pane->GetHandle()))));
}

// Reads GTK's own vertical adjustment, so the test can check the scroller against the toolkit.
GtkAdjustment* VerticalAdjustmentOf(wxTextCtrl* pane) {
  return gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(TextViewOf(pane)));
}

// The background GetStyle reads at position, or an invalid colour when it has none.
wxColour BackgroundAt(wxTextCtrl* pane, long position) {
  wxTextAttr style;
  return pane->GetStyle(position, style) && style.HasBackgroundColour() ? style.GetBackgroundColour()
                                                                        : wxNullColour;
}

// A 400-pixel-high frame with one pane of 500 numbered lines.
class PaneLayerTest : public ::testing::Test {
 protected:
  // Builds a shown frame with one pane of 500 numbered lines and a scroller, then waits until the
  // pane has a vertical range to scroll in.
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, wxS("Pane layer"), wxDefaultPosition, wxSize(600, 400));
    pane_ = new wxTextCtrl(frame_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_DONTWRAP);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane_, 1, wxEXPAND);
    frame_->SetSizer(sizer);
    std::string text;
    for (int line = 1; line <= 500; ++line) text += "line " + std::to_string(line) + "\n";
    // Removes the last newline so the buffer holds exactly 500 lines, with no empty 501st.
    text.pop_back();
    pane_->SetValue(ToWx(text));
    frame_->Show();
    scroller_ = std::make_unique<PaneScroller>(pane_);
    // The range must exceed twice the 400-pixel frame height, which shows the text has been laid
    // out.
    PumpUntil([&] { return scroller_->VInfo().max > 400 * 2; });
  }
  void TearDown() override {
    scroller_.reset();
    frame_->Destroy();
    Pump();
  }

  wxFrame* frame_ = nullptr;
  wxTextCtrl* pane_ = nullptr;
  std::unique_ptr<PaneScroller> scroller_;
};

TEST_F(PaneLayerTest, MovesByLinesPagesAndPixels) {
  EXPECT_EQ(scroller_->FirstVisibleLine(), 0);
  // A 400-pixel pane shows between 6 and 39 lines, whatever the font.
  int visible = scroller_->VisibleLineCount();
  EXPECT_GT(visible, 5);
  EXPECT_LT(visible, 40);

  scroller_->ScrollLines(10);
  EXPECT_EQ(scroller_->FirstVisibleLine(), 10);
  scroller_->ScrollPages(1);
  // A page moves by about one screen of lines, give or take one.
  EXPECT_NEAR(scroller_->FirstVisibleLine(), 10 + visible, 1);
  scroller_->ScrollLines(-1000);
  EXPECT_EQ(scroller_->FirstVisibleLine(), 0);
  scroller_->ScrollLines(1000);
  EXPECT_GT(scroller_->FirstVisibleLine(), 500 - visible - 2);
  scroller_->SetPixelY(0);
  EXPECT_EQ(scroller_->FirstVisibleLine(), 0);

  GtkAdjustment* adjustment = VerticalAdjustmentOf(pane_);
  scroller_->SetPixelY(123);
  PaneScroller::ScrollInfo info = scroller_->VInfo();
  // VInfo mirrors GTK's value, upper and page size exactly.
  EXPECT_EQ(info.pos, 123);
  EXPECT_EQ(info.pos, static_cast<int>(gtk_adjustment_get_value(adjustment)));
  EXPECT_EQ(info.max, static_cast<int>(gtk_adjustment_get_upper(adjustment)));
  EXPECT_EQ(info.page, static_cast<int>(gtk_adjustment_get_page_size(adjustment)));
  // Writes a file only when TARNWELL_SCREENSHOT_DIR is set.
  GuiTest::SaveScreenshot(frame_, "pane_layer_500_lines");
}

TEST_F(PaneLayerTest, ReportsOnlyMovesMadeElsewhere) {
  int reported = 0;
  // The callback must fire only for moves made outside the scroller.
  scroller_->OnScrolled([&] { ++reported; });
  scroller_->ScrollLines(20);
  scroller_->ScrollPages(1);
  scroller_->SetPixelY(40);
  Pump();
  EXPECT_EQ(reported, 0);
  // Setting the adjustment directly reports at once, before any Pump.
  gtk_adjustment_set_value(VerticalAdjustmentOf(pane_), 200);  // as a scroll-bar drag does
  EXPECT_EQ(reported, 1);
}

TEST_F(PaneLayerTest, FreezeAndThawKeepThePosition) {
  scroller_->ScrollLines(100);
  ASSERT_EQ(scroller_->FirstVisibleLine(), 100);
  scroller_->Freeze();
  pane_->SetStyle(0, 200, wxTextAttr(*wxRED, *wxYELLOW));
  scroller_->Thaw();
  Pump();
  EXPECT_EQ(scroller_->FirstVisibleLine(), 100);
}

TEST_F(PaneLayerTest, TheControlsOwnFreezeLosesThePosition) {
  // Why the layer has Freeze and Thaw of its own.
  scroller_->ScrollLines(100);
  pane_->Freeze();
  pane_->Thaw();
  Pump();
  // A Freeze and Thaw on the control alone sends the view back to the top.
  EXPECT_EQ(scroller_->FirstVisibleLine(), 0);
}

TEST_F(PaneLayerTest, WrapSwitchesTheSameTextView) {
  GtkTextView* view = TextViewOf(pane_);
  pane_->SetValue(ToWx(std::string(300, 'x') + "\nshort"));
  Pump();
  GtkTextIter first;
  gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &first);
  auto displayLinesOfFirst = [&] {
    Pump();
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &start);
    int rows = 1;
    while (gtk_text_view_forward_display_line(view, &start) && gtk_text_iter_get_line(&start) == 0) ++rows;
    return rows;
  };
  EXPECT_EQ(displayLinesOfFirst(), 1);
  SetWrap(pane_, true);
  // Wrapping changes the mode of the existing view instead of replacing it.
  EXPECT_EQ(TextViewOf(pane_), view);
  EXPECT_EQ(gtk_text_view_get_wrap_mode(view), GTK_WRAP_WORD_CHAR);
  EXPECT_GT(displayLinesOfFirst(), 1);
  // Wrapping splits the 300 x's over several rows but still leaves two logical lines.
  EXPECT_EQ(pane_->GetNumberOfLines(), 2);
  SetWrap(pane_, false);
  EXPECT_EQ(gtk_text_view_get_wrap_mode(view), GTK_WRAP_NONE);
  EXPECT_EQ(displayLinesOfFirst(), 1);
}

TEST_F(PaneLayerTest, AWheelHandlerThatDoesNotSkipStopsGtkScrolling) {
  bool skip = false;
  // Calling Skip(false) keeps the event from GTK, so the pane must not scroll.
  pane_->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent& event) { event.Skip(skip); });
  GuiTest::SendWheel(pane_, 3);
  Pump();
  EXPECT_EQ(scroller_->FirstVisibleLine(), 0);
  skip = true;
  GuiTest::SendWheel(pane_, 3);
  // With Skip(true) GTK scrolls, and the test waits until it does.
  PumpUntil([&] { return scroller_->FirstVisibleLine() > 0; });
}

TEST_F(PaneLayerTest, ScreenshotsAreWrittenOnlyWhenAskedFor) {
  TestKit::ScopedTempDir dir;
  {
    TestKit::ScopedEnv unset("TARNWELL_SCREENSHOT_DIR", nullptr);
    // With the variable unset, no file is written and the path is empty.
    EXPECT_EQ(GuiTest::SaveScreenshot(frame_, "unwanted"), "");
  }
  TestKit::ScopedEnv set("TARNWELL_SCREENSHOT_DIR", dir.Path().c_str());
  std::string path = GuiTest::SaveScreenshot(frame_, "wanted");
  EXPECT_EQ(path, dir / "wanted.png");
  // Bytes 1 to 3 of a PNG file are the letters of its signature.
  EXPECT_EQ(TestKit::ReadFile(path).substr(1, 3), "PNG");
}

TEST_F(PaneLayerTest, BackgroundRunsReplaceAndGiveWayToSetStyle) {
  const wxColour red(255, 0, 0), green(0, 160, 0), blue(0, 0, 255);
  pane_->SetStyle(0, 6, wxTextAttr(wxNullColour, red));
  // The same run checks as the background test, run on the 500-line pane: ends are exclusive, and
  // reversed, negative and overlong runs leave no mark.
  SetPaneBackgrounds(pane_, {{2, 4}, {10, 12}, {5, 3}, {-1, 2}, {0, 1'000'000}}, green);
  EXPECT_EQ(BackgroundAt(pane_, 0), red);
  EXPECT_EQ(BackgroundAt(pane_, 2), green);
  EXPECT_EQ(BackgroundAt(pane_, 3), green);
  EXPECT_EQ(BackgroundAt(pane_, 4), red);
  EXPECT_EQ(BackgroundAt(pane_, 11), green);
  EXPECT_FALSE(BackgroundAt(pane_, 12).IsOk());

  pane_->SetStyle(2, 3, wxTextAttr(wxNullColour, blue));  // the toolkit's own call replaces ours
  EXPECT_EQ(BackgroundAt(pane_, 2), blue);
  EXPECT_EQ(BackgroundAt(pane_, 3), green);
  SetPaneBackgrounds(pane_, {{0, 3}}, green);  // and ours replaces it
  EXPECT_EQ(BackgroundAt(pane_, 0), green);
  EXPECT_EQ(BackgroundAt(pane_, 2), green);

  pane_->Freeze();
  SetPaneBackgrounds(pane_, {{20, 22}}, blue);
  pane_->Thaw();
  EXPECT_EQ(BackgroundAt(pane_, 21), blue);
}

TEST_F(PaneLayerTest, BackgroundRunsKeepTheScrollPosition) {
  scroller_->ScrollLines(200);
  ASSERT_EQ(scroller_->FirstVisibleLine(), 200);
  std::vector<PaneRange> everyOtherLine;
  for (long line = 0; line < 400; line += 2) {
    const long start = pane_->XYToPosition(0, line);
    everyOtherLine.emplace_back(start, start + 4);
  }
  SetPaneBackgrounds(pane_, everyOtherLine, wxColour(255, 200, 200));
  Pump();
  EXPECT_EQ(scroller_->FirstVisibleLine(), 200);
  EXPECT_EQ(BackgroundAt(pane_, pane_->XYToPosition(0, 398)), wxColour(255, 200, 200));
  EXPECT_FALSE(BackgroundAt(pane_, pane_->XYToPosition(0, 399)).IsOk());
}

}  // namespace
}  // namespace Tarnwell
