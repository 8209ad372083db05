// The pixel difference window over images made by ImageMagick: its counts against
// compare -metric AE, the scaling to the smaller size, the toggle, the zoom and the export.
#include "compare/pixel_diff_frame.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <filesystem>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::SaveScreenshot;
using GuiTest::ScriptedDialogs;
using TestKit::RunShell;
using TestKit::ShellQuote;

// Each test gets a fresh frame pointer; TearDown destroys whatever frame a test left open, and the
// scale-to-smaller test builds its difference image without opening any frame before it does.
class PixelDiffFrameTest : public ::testing::Test {
 protected:
  // Registers wxWidgets' image handlers so wxImage can read the PNG, BMP, JPEG and GIF files the
  // tests create.
  void SetUp() override { wxInitAllImageHandlers(); }
  void TearDown() override {
    // Destroy on a top-level window only schedules deletion, so the Pump that follows lets the
    // frame actually go before the next test starts.
    if (frame) frame->Destroy();
    Pump();
  }

  // An 8-bit image made by ImageMagick's convert with arguments (the output path is appended).
  std::string Image(const std::string& name, const std::string& arguments) {
    const std::string path = dir / name;
    // "-depth 8" keeps every channel at 8 bits, so the frame and ImageMagick read the same values;
    // EXPECT rather than ASSERT reports a failed convert but still returns the path, and 2>&1 puts
    // convert's error text into the captured output.
    EXPECT_EQ(RunShell("convert " + arguments + " -depth 8 " + ShellQuote(path) + " 2>&1").exitCode, 0) << name;
    return path;
  }

  // ImageMagick's count of the pixels that differ between two images of one size.
  static long long AbsoluteErrorCount(const std::string& left, const std::string& right) {
    const TestKit::CommandOutput out =
        RunShell("compare -metric AE " + ShellQuote(left) + " " + ShellQuote(right) + " null: 2>&1");
    // The AE count is read from the merged output, so it must start with a number; std::stoll
    // throws if compare printed an error instead.
    return std::stoll(out.out);
  }

  // With both paths left empty the frame opens with no images, which is the state the
  // export-refusal test checks.
  PixelDiffFrame* Open(const std::string& left = {}, const std::string& right = {}) {
    frame = new PixelDiffFrame(nullptr, left, right);
    frame->Show();
    Pump();
    return frame;
  }

  // The frame's texts in creation order: "Zoom:", the zoom, the two info lines, the statistics.
  std::string Text(int index) const { return FromWx(ChildrenOf<wxStaticText>(frame).at(index)->GetLabel()); }
  std::string ZoomText() const { return Text(1); }
  std::string LeftInfo() const { return Text(2); }
  std::string RightInfo() const { return Text(3); }
  std::string Stats() const { return Text(4); }
  // Index 0 is the left pane and 1 the right one, which is where the difference is shown after the
  // toggle.
  PixelDiffPanel* Pane(int side) const { return ChildrenOf<PixelDiffPanel>(frame).at(side); }
  // The toggle (12000), export (12001) and the two image choosers (12002, 12003) are found by
  // these ids.
  wxButton* Button(int id) const { return wxDynamicCast(frame->FindWindow(id), wxButton); }

  TestKit::ScopedTempDir dir;
  PixelDiffFrame* frame = nullptr;
};

TEST_F(PixelDiffFrameTest, CountsTheDifferingPixelsAsImageMagickDoes) {
  const std::string base = Image("base.png", "-size 120x80 gradient:red-blue");
  struct Case {
    const char* name;
    std::string arguments;
  };
  const std::vector<Case> cases{
      {"same.png", "-size 120x80 gradient:red-blue"},
      {"box.png", "-size 120x80 gradient:red-blue -fill white -draw 'rectangle 10,10 39,29'"},
      {"noisy.png", "-size 120x80 gradient:red-blue -attenuate 0.2 +noise Uniform"},
      {"dark.bmp", "-size 120x80 gradient:red-blue -level 0,90%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string other = Image(c.name, c.arguments);
    // The expected count comes from ImageMagick, so the frame is checked against an independent
    // tool rather than against itself.
    const long long expected = AbsoluteErrorCount(base, other);
    Open(base, other);
    char share[32];
    // For the box case, 600 pixels of 120*80 = 9600 gives a share of 6.25 before "%.1f" rounds it
    // to one decimal.
    std::snprintf(share, sizeof share, "%.1f", expected * 100.0 / (120 * 80));
    EXPECT_EQ(Stats(), "Images: 120x80 vs 120x80  |  " + std::to_string(expected) + " pixels different (" + share + "%)");
    EXPECT_EQ(LeftInfo().rfind("120x80  |  ", 0), 0u);
    // The left side is always the PNG base, even when the right file is a BMP.
    EXPECT_TRUE(LeftInfo().ends_with(" KB  |  PNG   -   " + base)) << LeftInfo();
    // Wrapping name in std::string makes this compare text rather than pointers.
    if (c.name == std::string("box.png")) {
      // The rectangle from 10,10 to 39,29 includes both corners, so it covers 30 * 20 = 600
      // pixels.
      EXPECT_EQ(expected, 600);
      SaveScreenshot(frame, "pixel-diff-box");
      // Pressing the toggle replaces the right pane's image with the difference and relabels the
      // button.
      GuiTest::SendButton(Button(12000));
      Pump();
      EXPECT_EQ(FromWx(Button(12000)->GetLabel()), "Show Original");
      const wxImage shown = Pane(1)->Image();
      // The gradient's red at 20,20 depends on ImageMagick, so it is read from the base file
      // rather than written into the test.
      const int red = wxImage(wxString::FromUTF8(base)).GetRed(20, 20);
      // Inside the white box the right image has red 255, so the shown red is the gap amplified
      // four times and clipped to 255; a base red of 200, for example, would give 4 * 55 = 220.
      EXPECT_EQ(shown.GetRed(20, 20), std::min(255, 4 * (255 - red)));
      // Outside the box both images agree, so the difference there is black.
      EXPECT_EQ(shown.GetRed(60, 60), 0);
      SaveScreenshot(frame, "pixel-diff-box-diff");
    }
    // The frame is destroyed and cleared on every pass, so each case opens a fresh one and
    // TearDown never destroys it twice.
    frame->Destroy();
    frame = nullptr;
    Pump();
  }
}

TEST_F(PixelDiffFrameTest, ScalesBothImagesToTheSmallerSizeInsteadOfCropping) {
  // Left: 100x50, red on its left half and blue on its right; right: 50x100, all red.
  const wxImage left(wxString::FromUTF8(Image("wide.png", "-size 50x50 xc:red -size 50x50 xc:blue +append")));
  const wxImage right(wxString::FromUTF8(Image("tall.png", "-size 50x100 xc:red")));
  // Both images are scaled to the smaller width and the smaller height, 50x50, so the left half of
  // the scaled left image stays red and its right half becomes blue.
  const wxImage diff = PixelDiffFrame::ComputeDiffImage(left, right);
  ASSERT_TRUE(diff.IsOk());
  EXPECT_EQ(diff.GetSize(), wxSize(50, 50));
  EXPECT_EQ(diff.GetRed(5, 5), 0);     // red against red
  EXPECT_EQ(diff.GetRed(45, 5), 255);  // blue scaled into the right half, against red
  EXPECT_EQ(diff.GetBlue(45, 5), 255);
  // An empty image on either side yields an image that is not OK, not a crash.
  EXPECT_FALSE(PixelDiffFrame::ComputeDiffImage(left, wxImage()).IsOk());

  Open(dir / "wide.png", dir / "tall.png");
  // The statistics keep the original sizes, but the count comes from the 50x50 comparison: its
  // right half, 25 * 50 = 1250 of 2500 pixels, differs, which is 50.0%.
  EXPECT_EQ(Stats(), "Images: 100x50 vs 50x100  |  1250 pixels different (50.0%)");
}

TEST_F(PixelDiffFrameTest, OnlyAnAlphaDifferenceCountsNoPixel) {
  const std::string opaque = Image("opaque.png", "-size 20x20 xc:'rgba(10,200,30,1.0)'");
  const std::string faint = Image("faint.png", "-size 20x20 xc:'rgba(10,200,30,0.3)'");
  Open(opaque, faint);
  // Only alpha differs between the two images, and the count stays at zero.
  EXPECT_EQ(Stats(), "Images: 20x20 vs 20x20  |  0 pixels different (0.0%)");
}

TEST_F(PixelDiffFrameTest, StartsEmptyAndRefusesExportWithoutADifference) {
  Open();
  EXPECT_EQ(Stats(), "Load two images to compare.");
  // With no images neither pane holds a bitmap.
  EXPECT_FALSE(Pane(0)->Bitmap().IsOk());
  EXPECT_FALSE(Pane(1)->Bitmap().IsOk());
  EXPECT_EQ(FromWx(Button(12000)->GetLabel()), "Show Diff");
  EXPECT_EQ(ZoomText(), "100%");
  SaveScreenshot(frame, "pixel-diff-empty");

  ScriptedDialogs dialogs;
  // The scripted OK answers the message box that export shows when there is no difference image.
  dialogs.ExpectMessage(wxID_OK, "Export Diff", "No diff image to export. Load two images first.");
  GuiTest::SendButton(Button(12001));
  // Toggling before any difference shows the right image again (none here).
  GuiTest::SendButton(Button(12000));
  EXPECT_EQ(FromWx(Button(12000)->GetLabel()), "Show Original");
  // The right pane is back on its own image, which is empty here.
  EXPECT_FALSE(Pane(1)->Image().IsOk());
}

TEST_F(PixelDiffFrameTest, ChoosesImagesKeepsTheLastDifferenceAndExportsIt) {
  const std::string left = Image("left.png", "-size 30x20 xc:gray50");
  const std::string right = Image("right.jpg", "-size 30x20 xc:gray50 -fill black -draw 'point 3,4'");
  const std::string notImage = dir / "notes.png";
  // The .png name with text content makes loading fail even though the extension is an image one.
  TestKit::WriteFile(notImage, "not an image");
  Open();

  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(left).ExpectOpenFile(right);
  // This chooser loads only the left image, so the statistics still ask for two and the right info
  // shows "Failed to load".
  GuiTest::SendButton(Button(12002));
  EXPECT_EQ(Stats(), "Load two images to compare.");
  EXPECT_EQ(RightInfo(), "Failed to load");
  GuiTest::SendButton(Button(12003));
  // The test expects this small gray PNG to be listed as 0 KB.
  EXPECT_EQ(LeftInfo(), "30x20  |  0 KB  |  PNG   -   " + left);
  // JPEG is lossy, so the number of changed pixels around the drawn point is not fixed and only
  // the prefix is checked.
  EXPECT_EQ(Stats().rfind("Images: 30x20 vs 30x20  |  ", 0), 0u) << Stats();
  EXPECT_EQ(dialogs.SeenDialogs().at(0).title, "Select Left Image");
  EXPECT_EQ(dialogs.SeenDialogs().at(1).title, "Select Right Image");

  // A chooser cancelled changes nothing; a file that is not an image empties its side.
  dialogs.ExpectOpenFile("", wxID_CANCEL).ExpectOpenFile(notImage);
  GuiTest::SendButton(Button(12003));
  // Cancelling the chooser leaves the loaded right image in place.
  EXPECT_EQ(RightInfo().substr(0, 5), "30x20");
  GuiTest::SendButton(Button(12003));
  EXPECT_EQ(RightInfo(), "Failed to load");
  EXPECT_EQ(Stats(), "Load two images to compare.");
  // Loading the non-image empties the right pane, yet the difference image from before survives
  // for export.
  EXPECT_FALSE(Pane(1)->Bitmap().IsOk());

  // The previous difference is still exported.
  const std::string saved = dir / "out/diff.png";
  // The save dialog is scripted with a path, so its folder must exist before the export writes to
  // it.
  std::filesystem::create_directories(dir / "out");
  dialogs.ExpectSaveFile(saved).ExpectMessage(wxID_OK, "Export Diff", "Diff image saved.");
  GuiTest::SendButton(Button(12001));
  const wxImage written(wxString::FromUTF8(saved), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(written.IsOk());
  EXPECT_EQ(written.GetSize(), wxSize(30, 20));
  // The black point against gray50 differs by about half the range, which the amplification pushes
  // near the top; JPEG noise is why only "above 200" is required.
  EXPECT_GT(written.GetRed(3, 4), 200);
  // Far from the point the JPEG stays equal to the gray, so the difference is black.
  EXPECT_EQ(written.GetRed(20, 10), 0);

  // A folder stands where the file would go.
  dialogs.ExpectSaveFile(dir / "out").ExpectMessage(wxID_OK, "Export Diff", "Failed to save diff image.");
  // Saving onto a folder path fails, and the failure message is expected instead of the success
  // one.
  GuiTest::SendButton(Button(12001));
}

TEST_F(PixelDiffFrameTest, ZoomScalesBothPanesDownToOnePixel) {
  const std::string image = Image("small.gif", "-size 40x5 xc:green");
  Open(image, image);
  // 11999 is the zoom slider's id.
  auto* slider = wxDynamicCast(frame->FindWindow(11999), wxSlider);
  ASSERT_NE(slider, nullptr);
  for (const int value : {50, 200, 10}) {
    // SetValue sends no event, so the thumb-track event is built and processed by hand to run the
    // frame's zoom handler.
    slider->SetValue(value);
    wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, 11999, value);
    event.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(ZoomText(), std::to_string(value) + "%");
    // Each side is scaled by value/100 but never below one pixel: at 10% the 40x5 image becomes
    // 40*10/100 = 4 by max(1, 5*10/100 = 0) = 1.
    const wxSize expected(std::max(1, 40 * value / 100), std::max(1, 5 * value / 100));
    EXPECT_EQ(Pane(0)->Bitmap().GetSize(), expected) << value;
    EXPECT_EQ(Pane(1)->Bitmap().GetSize(), expected) << value;
    // The pane's scrollable area must be at least as wide as the scaled bitmap.
    EXPECT_EQ(Pane(0)->GetVirtualSize().x >= expected.x, true);
  }
}

}  // namespace
}  // namespace Tarnwell
