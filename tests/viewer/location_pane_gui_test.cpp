// The overview strip drawn into a memory bitmap, and its answers to the mouse.
#include "viewer/location_pane.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <optional>

#include "gui_support/gui_test.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

// Each test gets a fresh 200 × 600 frame holding only the pane. SetUp shows and pumps it, so
// layout and sizing have run before the test body. TearDown destroys the frame, and the pane with
// it.
class LocationPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, wxS("Location pane"), wxDefaultPosition, wxSize(200, 600));
    pane_ = new LocationPane(frame_, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 0 in a horizontal sizer keeps the pane at its minimum width, and wxEXPAND
    // stretches it to the frame's full height.
    sizer->Add(pane_, 0, wxEXPAND);
    frame_->SetSizer(sizer);
    frame_->Show();
    GuiTest::Pump();
  }
  void TearDown() override {
    // Destroy on a top-level window only schedules the deletion, so the Pump after it lets the
    // frame and pane go before the next test builds new ones.
    frame_->Destroy();
    GuiTest::Pump();
  }

  // The strip as it paints itself in a 60 × 500 window.
  wxImage Rendered() const {
    // The inner scope ends the wxMemoryDC before ConvertToImage, so the bitmap is no longer
    // selected into a DC when it is read.
    wxBitmap bitmap(60, 500, 24);
    {
      wxMemoryDC dc(bitmap);
      // Render takes its size as an argument, so the picture does not depend on how big the real
      // window is.
      pane_->Render(dc, wxSize(60, 500));
    }
    return bitmap.ConvertToImage();
  }

  static wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }

  // Returns false at the first pixel that differs; an image with no pixels counts as all of any
  // colour.
  static bool IsAllOf(const wxImage& image, const wxColour& colour) {
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        if (PixelAt(image, x, y) != colour) return false;
    return true;
  }

  // Only m_y is set, so x stays at the event's default. The return value is ProcessEvent's: true
  // when some handler took the event.
  bool Send(wxEventType type, int y) {
    wxMouseEvent event(type);
    event.m_y = y;
    event.SetEventObject(pane_);
    return pane_->GetEventHandler()->ProcessEvent(event);
  }

  wxFrame* frame_ = nullptr;
  LocationPane* pane_ = nullptr;
};

TEST_F(LocationPaneTest, PaintsMarkersAndTheViewportOverItsBackground) {
  const wxColour background(40, 40, 40);
  EXPECT_EQ(pane_->GetBackgroundColour(), background);
  EXPECT_GE(pane_->GetMinSize().x, 60);
  EXPECT_GE(pane_->GetMinSize().y, 100);
  EXPECT_TRUE(IsAllOf(Rendered(), background));
  pane_->SetViewport(0, 50);
  EXPECT_TRUE(IsAllOf(Rendered(), background));  // a viewport alone draws nothing
  // An empty marker list still leaves totalLines at 1, not 0.
  pane_->SetMarkers({});
  EXPECT_EQ(pane_->totalLines, 1);
  EXPECT_TRUE(IsAllOf(Rendered(), background));

  // 1000 lines in 500 pixels: line n at height n / 2.
  pane_->SetMarkers({{100, 100, 2, 1000}, {600, 619, 0, 0}, {800, 809, 1, 0}, {900, 909, 7, 0}, {310, 320, 3, 0}});
  pane_->SetViewport(300, 50);
  EXPECT_EQ(pane_->totalLines, 1000);
  const wxImage strip = Rendered();
  EXPECT_EQ(PixelAt(strip, 30, 49), background);
  EXPECT_EQ(PixelAt(strip, 30, 50), wxColour(200, 200, 100));  // a one-line marker is 2 pixels high
  EXPECT_EQ(PixelAt(strip, 30, 51), wxColour(200, 200, 100));
  EXPECT_EQ(PixelAt(strip, 30, 52), background);
  EXPECT_EQ(PixelAt(strip, 5, 305), wxColour(100, 200, 100));
  EXPECT_EQ(PixelAt(strip, 54, 305), wxColour(100, 200, 100));
  EXPECT_EQ(PixelAt(strip, 4, 305), background);
  EXPECT_EQ(PixelAt(strip, 55, 305), background);
  EXPECT_EQ(PixelAt(strip, 30, 402), wxColour(200, 100, 100));
  EXPECT_EQ(PixelAt(strip, 30, 452), wxColour(128, 128, 128));
  // The viewport box (lines 300..349, pixels 150..175) covers the dark grey marker inside it.
  EXPECT_EQ(PixelAt(strip, 30, 158), wxColour(80, 80, 100));
  // Row 150, the box's first row, is lighter than the fill seen at row 158.
  EXPECT_EQ(PixelAt(strip, 30, 150), wxColour(150, 150, 200));
  EXPECT_EQ(PixelAt(strip, 30, 180), background);
}

TEST_F(LocationPaneTest, ReportsTheLineUnderTheMouse) {
  // The marker's last field of 1000 gives 1000 lines over 500 pixels, so each pixel is two lines.
  pane_->SetMarkers({{0, 10, 2, 1000}});
  // The size is set explicitly, and the ASSERT stops the test if the client height is not 500,
  // since every expected line below depends on it.
  pane_->SetSize(60, 500);
  ASSERT_EQ(pane_->GetClientSize().y, 500);

  // ProcessEvent reports the click as handled even though no callback is set.
  EXPECT_TRUE(Send(wxEVT_LEFT_DOWN, 250));  // nothing set to call: nothing happens
  std::optional<int> clicked;
  pane_->onLineClicked = [&](int line) { clicked = line; };
  Send(wxEVT_LEFT_DOWN, 250);
  EXPECT_EQ(clicked, 500);
  clicked.reset();
  Send(wxEVT_LEFT_DOWN, 501);  // below the strip's last line
  EXPECT_EQ(clicked, std::nullopt);

  Send(wxEVT_MOTION, 250);
  EXPECT_EQ(FromWx(pane_->GetToolTipText()), "Line 500");
  // y 600 lies outside the 500-pixel client area, so the tooltip keeps the text from the last
  // motion inside the strip.
  Send(wxEVT_MOTION, 600);
  EXPECT_EQ(FromWx(pane_->GetToolTipText()), "Line 500");
}

}  // namespace
}  // namespace Tarnwell
