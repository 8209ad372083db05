// The image difference viewer's wiring: loading and its texts, the four modes (screenshots),
// zoom, fit, drag, swap, the sliders' repaints, flicker, saving the composite, the automatic
// alignment and the three ways to close it.
#include "image_diff_viewer/image_diff_viewer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <thread>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "image_diff_viewer/image_diff_viewer_ids.h"
#include "image_diff_viewer/model/test_pictures.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::ShellQuote;

// Runs ImageMagick's convert through the shell with its error output folded into the text that the
// assertion prints. The ASSERT only leaves this helper, so a failed conversion marks the test
// failed, but the caller goes on with a missing file.
void Convert(const std::string& arguments) {
  const TestKit::CommandOutput out = TestKit::RunShell("/usr/bin/convert " + arguments + " 2>&1");
  ASSERT_EQ(out.exitCode, 0) << arguments << "\n" << out.out;
}

// Records what goes through wx's logging.
class RecordingLog : public wxLog {
 public:
  // Each record's text, in the order wx logged it. The level and the record info are dropped, so
  // tests can match on text alone.
  std::vector<std::string> messages;

 protected:
  void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override {
    messages.push_back(FromWx(message));
  }
};

// The bounding box of the pixels of picture whose red is near red (within 12), in the
// rectangle within.
wxRect BoxOfRed(const wxImage& picture, int red, wxRect within) {
  // The sentinels make the first matching pixel set all four bounds. A right still at -1
  // afterwards means nothing matched. Green under 80 leaves out second.png's green square, and the
  // ±12 band keeps reds 100, 150 and 200 apart.
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  for (int y = within.GetTop(); y <= within.GetBottom(); ++y)
    for (int x = within.GetLeft(); x <= within.GetRight(); ++x)
      if (std::abs(picture.GetRed(x, y) - red) <= 12 && picture.GetGreen(x, y) < 80) {
        // Widens the box in one statement with comma-separated updates.
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
      }
  // No match gives the empty wxRect that the tests compare against to mean "absent".
  if (right < 0) return wxRect();
  // The two-corner constructor is inclusive, so x from 10 to 169 gives width 160.
  return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// Each test gets a fresh temporary folder holding the two generated pictures and at most one
// viewer.
class ImageDiffViewerTest : public ::testing::Test {
 protected:
  // first.png is a solid 160 × 120 at red 200. second.png is 120 × 90 at red 100, with a 16 × 8
  // green block at (0,0)–(15,7).
  ImageDiffViewerTest() {
    // Image 1 is dark red with a bright square, image 2 mid red: 16 × 8 pixels differ beyond
    // the mid-red area.
    Convert("-size 160x120 xc:'rgb(200,20,20)' " + ShellQuote(dir / "first.png"));
    Convert("-size 120x90 xc:'rgb(100,20,20)' -fill 'rgb(100,200,20)' -draw 'rectangle 0,0 15,7' " +
            ShellQuote(dir / "second.png"));
  }
  // viewer is a weak reference, so it is null once the viewer has closed itself. Destroy only
  // schedules a top-level window's deletion, and the Pump lets it happen before the next test.
  ~ImageDiffViewerTest() override {
    if (viewer) viewer->Destroy();
    Pump();
  }

  // The labels "Left é" and "Right" come back in the dimensions text. Waiting for a canvas over
  // 100 pixels high makes the geometry-based checks see the laid-out window.
  void Open(const std::string& first, const std::string& second) {
    viewer = new ImageDiffViewer(nullptr, first, second, "Left é", "Right");
    viewer->Show();
    PumpUntil([&] { return Canvas()->GetClientSize().GetHeight() > 100; });
    Pump();
  }
  void OpenPair() { Open(dir / "first.png", dir / "second.png"); }

  // Finds the child by id; the dynamic_cast gives null when the id names a control of another
  // type.
  template <class T>
  T* Control(int id) const {
    return dynamic_cast<T*>(viewer->FindWindow(id));
  }
  // The canvas is the first panel, in creation order, with a black background; null if there is
  // none.
  wxPanel* Canvas() const {
    for (wxPanel* panel : ChildrenOf<wxPanel>(viewer.get()))
      if (panel->GetBackgroundColour() == *wxBLACK) return panel;
    return nullptr;
  }
  // rfind(start, 0) == 0 is a prefix test. When nothing matches, the returned placeholder makes an
  // equality check fail with a readable value instead of crashing.
  std::string LabelStartingWith(const std::string& start) const {
    for (wxStaticText* text : ChildrenOf<wxStaticText>(viewer.get())) {
      const std::string label = FromWx(text->GetLabel());
      if (label.rfind(start, 0) == 0) return label;
    }
    return "(no label " + start + ")";
  }
  // list counts the viewer's list controls in creation order. The photo test shows that 0 holds
  // image 1's EXIF rows, and at() throws if there are too few.
  std::vector<std::vector<std::string>> Rows(int list) const {
    wxListCtrl* control = ChildrenOf<wxListCtrl>(viewer.get()).at(static_cast<size_t>(list));
    std::vector<std::vector<std::string>> rows;
    for (long row = 0; row < control->GetItemCount(); ++row)
      rows.push_back({FromWx(control->GetItemText(row, 0)), FromWx(control->GetItemText(row, 1))});
    return rows;
  }

  // Clicks the button and pumps, so work the handler queued has run before the test looks.
  void Press(int id) {
    SendButton(Control<wxButton>(id));
    Pump();
  }
  // SetSelection alone sends no wxEVT_CHOICE, so the event is sent as well, after the selection it
  // reports.
  void ChooseMode(int mode) {
    Control<wxChoice>(kImageModeChoiceId)->SetSelection(mode);
    GuiTest::SendChoice(Control<wxChoice>(kImageModeChoiceId), mode);
    Pump();
  }
  // The value is set first so a handler that reads GetValue sees it. The event type matters
  // because the viewer repaints differently for THUMBTRACK, THUMBRELEASE and CHANGED.
  void Scroll(int id, wxEventType type, int value) {
    wxSlider* slider = Control<wxSlider>(id);
    slider->SetValue(value);
    wxScrollEvent event(type, id, value, wxHORIZONTAL);
    event.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(event);
    Pump();
  }
  // Builds the mouse event by hand and processes it synchronously on the canvas. m_leftDown marks
  // a motion as a drag.
  void Mouse(wxEventType type, wxPoint at, bool leftDown) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_x = at.x;
    event.m_y = at.y;
    event.m_leftDown = leftDown;
    event.SetEventObject(Canvas());
    Canvas()->GetEventHandler()->ProcessEvent(event);
    Pump();
  }
  // One down, one move, one up: the drag moves things by to − from. For example, (300,200) to
  // (330,190) gives (30, −10).
  void Drag(wxPoint from, wxPoint to) {
    Mouse(wxEVT_LEFT_DOWN, from, true);
    Mouse(wxEVT_MOTION, to, true);
    Mouse(wxEVT_LEFT_UP, to, false);
  }

  // Saves the composite through the Save button and reads it back.
  wxImage SaveComposite(const std::string& name = "composite.png") {
    // The scripted dialogs live in an inner scope, so the check that both the save chooser and the
    // "Saved" message appeared runs before the file is read back.
    const std::string path = dir / name;
    {
      ScriptedDialogs dialogs;
      dialogs.ExpectSaveFile(path).ExpectMessage(wxID_OK, "Saved", "Composite image saved successfully");
      Press(kImageSaveId);
    }
    // On a failed load the EXPECT records it, and the empty image is still returned, so the
    // caller's checks fail too rather than stopping.
    wxImage saved;
    EXPECT_TRUE(saved.LoadFile(ToWx(path))) << path;
    return saved;
  }

  // Pumps the loop for a while, so that pending repaints happen.
  static void Settle(std::chrono::milliseconds duration = std::chrono::milliseconds(300)) {
    // Runs for the whole duration instead of until a condition. That lets a test show that a
    // repaint does not happen.
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Counts the canvas's paints from now on.
  int* CountPaints() {
    // The counter lives on the heap, owned by paintCounts, so the bound lambda's pointer outlives
    // each call.
    auto* count = new int(0);
    paintCounts.emplace_back(count);
    Canvas()->Bind(wxEVT_PAINT, [count](wxPaintEvent& event) {
      ++*count;
      // Skip lets the canvas's own paint handler still draw.
      event.Skip();
    });
    return count;
  }

  // Scratch folder for the pictures and composites; its / operator yields path strings.
  TestKit::ScopedTempDir dir;
  // Becomes null when the viewer is destroyed, which the close test waits for.
  wxWeakRef<ImageDiffViewer> viewer;
  // Owns every counter handed out by CountPaints for the fixture's lifetime.
  std::vector<std::unique_ptr<int>> paintCounts;
};

TEST_F(ImageDiffViewerTest, ShowsThePairAndItsTexts) {
  OpenPair();
  EXPECT_EQ(FromWx(viewer->GetTitle()), "Image Difference Viewer");
  // FromDIP makes the expected 1200 × 800 follow the display's scaling.
  EXPECT_EQ(viewer->GetSize(), viewer->FromDIP(wxSize(1200, 800)));
  EXPECT_EQ(LabelStartingWith("Rotate"), "Rotate: 0.0\u00b0");
  // 120 × 90 compared; every pixel differs.
  EXPECT_EQ(LabelStartingWith("Similarity"), "Similarity: 0.00% (10800 different pixels)");
  EXPECT_EQ(LabelStartingWith("Left"), "Left \u00e9: 160x120 | Right: 120x90");
  // convert writes PNGs without EXIF, so each list shows a single placeholder row.
  EXPECT_EQ(Rows(0), (std::vector<std::vector<std::string>>{{"(no EXIF data)", ""}}));
  EXPECT_EQ(Rows(1), Rows(0));
  wxListItem column;
  column.SetMask(wxLIST_MASK_TEXT);
  ChildrenOf<wxListCtrl>(viewer.get()).at(1)->GetColumn(1, column);
  EXPECT_EQ(FromWx(column.GetText()), "Value");
  EXPECT_EQ(Control<wxSlider>(kImageOpacitySliderId)->GetValue(), 50);
  // The slider counts quarter degrees (37 reads 9.25° below), so −360 is −90°.
  EXPECT_EQ(Control<wxSlider>(kImageRotationSliderId)->GetMin(), -360);
  EXPECT_EQ(FromWx(Control<wxButton>(kImageAutoAlignId)->GetToolTipText()),
            "Automatically detect and apply rotation/offset to align images");
}

// For the eye: ImageMagick's rose against a copy turned by 4°, moved and marked, in each mode
// and aligned.
TEST_F(ImageDiffViewerTest, ScreenshotsOfTheFourModes) {
  // rose: is ImageMagick's built-in sample picture. The copy gets a blue dot, turns by 4°, is
  // cropped back to 420 × 276 and is rolled by (14, 6).
  Convert("rose: -resize 420x276 " + ShellQuote(dir / "rose.png"));
  Convert(ShellQuote(dir / "rose.png") + " -fill blue -draw 'circle 340,60 352,72' -background black -rotate 4 "
          "-gravity center -crop 420x276+0+0 +repage -roll +14+6 " + ShellQuote(dir / "rose_turned.png"));
  Open(dir / "rose.png", dir / "rose_turned.png");
  const char* const names[] = {"image_viewer_side_by_side", "image_viewer_overlay", "image_viewer_difference_map",
                               "image_viewer_flicker"};
  // Modes 0 to 3 follow the choice's order, matching the screenshot names.
  for (int mode = 0; mode < 4; ++mode) {
    ChooseMode(mode);
    Settle();
    GuiTest::SaveScreenshot(viewer.get(), names[mode]);
  }
  ChooseMode(kOverlay);
  RecordingLog log;
  // The recorder is a stack object, so the previous target must be put back before it goes out of
  // scope.
  wxLog* previous = wxLog::SetActiveTarget(&log);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Alignment Complete");
    Press(kImageAutoAlignId);
  }
  wxLog::SetActiveTarget(previous);
  // The slider shows the found angle in whole quarter degrees, truncated toward zero.
  ASSERT_EQ(log.messages.size(), 1u);
  // stod reads the number after "angle=" and stops at the first non-numeric character.
  // "angle=-3.98°, …" gives −3.98.
  const double angle = std::stod(log.messages[0].substr(log.messages[0].find('=') + 1));
  EXPECT_NEAR(angle, -4.0, 0.5);
  // The cast truncates: −3.98 × 4 = −15.92 becomes −15.
  EXPECT_EQ(Control<wxSlider>(kImageRotationSliderId)->GetValue(), static_cast<int>(angle * 4));
  Settle();
  GuiTest::SaveScreenshot(viewer.get(), "image_viewer_overlay_aligned");
  ChooseMode(kDifferenceMap);
  Settle();
  GuiTest::SaveScreenshot(viewer.get(), "image_viewer_difference_map_aligned");
}

// Orientation 6 asks viewers to turn the picture a quarter turn, so the stored 64 × 32 is reported
// as 32 × 64.
TEST_F(ImageDiffViewerTest, APhotoTaggedAsTurnedIsShownUpright) {
  const std::string photo = dir / "photo.jpg";
  Convert("-size 64x32 xc:'rgb(200,20,20)' -quality 95 " + ShellQuote(photo));
  // -n writes and later reads the tag as its number, which the EXIF row shows as "6".
  ASSERT_EQ(TestKit::RunShell("/usr/bin/exiftool -q -overwrite_original -n -Orientation=6 -Make=Tarnwell " +
                              ShellQuote(photo))
                .exitCode,
            0);
  Open(photo, dir / "second.png");
  EXPECT_EQ(LabelStartingWith("Left"), "Left \u00e9: 32x64 | Right: 120x90");
  const auto rows = Rows(0);
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::vector<std::string>{"Orientation", "6"}), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::vector<std::string>{"Make", "Tarnwell"}), rows.end());
}

// Loading fails while the viewer opens, so the error message is scripted around Open itself.
TEST_F(ImageDiffViewerTest, AFileThatDoesNotLoadLeavesABlackCanvas) {
  TestKit::WriteFile(dir / "broken.png", "not a picture");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Error", "Failed to load one or both images");
    Open(dir / "first.png", dir / "broken.png");
  }
  EXPECT_TRUE(viewer->IsShown());
  EXPECT_EQ(LabelStartingWith("Similarity"), "Similarity: 100%");
  EXPECT_EQ(LabelStartingWith("Dimensions"), "Dimensions");
  EXPECT_TRUE(Rows(0).empty());
  Press(kImageAutoAlignId);  // nothing to align: no message
  const wxImage saved = SaveComposite();
  // With nothing loaded the composite is still the canvas's size, holds no red-200 pixels and is
  // black in the left half.
  EXPECT_EQ(saved.GetSize(), Canvas()->GetSize());
  EXPECT_EQ(BoxOfRed(saved, 200, wxRect(saved.GetSize())), wxRect());
  EXPECT_EQ(saved.GetRed(saved.GetWidth() / 4, saved.GetHeight() / 2), 0);
}

TEST_F(ImageDiffViewerTest, ZoomFitAndActualSizeScaleTheImages) {
  OpenPair();
  const wxSize canvas = Canvas()->GetClientSize();
  // The right half starts one column past the middle so the two halves never share a pixel.
  const wxRect left(0, 0, canvas.GetWidth() / 2, canvas.GetHeight());
  const wxRect right(canvas.GetWidth() / 2 + 1, 0, canvas.GetWidth() / 2 - 1, canvas.GetHeight());
  // Fitted: both images at the same height (their fitted heights differ by a quarter).
  wxImage saved = SaveComposite();
  const wxRect fittedRight = BoxOfRed(saved, 100, right);
  // 160 × 120 and 120 × 90 share an aspect ratio, so fitting both to the same height makes their
  // boxes equal.
  EXPECT_NEAR(BoxOfRed(saved, 200, left).GetHeight(), fittedRight.GetHeight(), 1);

  Press(kImageActualSizeId);
  saved = SaveComposite();
  EXPECT_EQ(BoxOfRed(saved, 200, left).GetSize(), wxSize(160, 120));
  EXPECT_EQ(BoxOfRed(saved, 100, right).GetSize(), fittedRight.GetSize());  // zoom2 stays

  Press(kImageZoomInId);
  // Zooming in scales 160 × 120 by 1.25 to 200 × 150. Two zoom-outs divide by 1.25 twice: 200
  // becomes 160, then 128.
  EXPECT_EQ(BoxOfRed(SaveComposite(), 200, left).GetSize(), wxSize(200, 150));
  Press(kImageZoomOutId);
  Press(kImageZoomOutId);
  EXPECT_EQ(BoxOfRed(SaveComposite(), 200, left).GetSize(), wxSize(128, 96));
  Press(kImageFitId);
  // Fit returns image 2 to exactly its first fitted box.
  EXPECT_EQ(BoxOfRed(SaveComposite(), 100, right), fittedRight);
}

TEST_F(ImageDiffViewerTest, DraggingMovesImage2InOverlayAndThePictureElsewhere) {
  OpenPair();
  Press(kImageActualSizeId);
  ChooseMode(kOverlay);
  // At full opacity image 2's pixels are pure red 100, so its box is measured without blending.
  Scroll(kImageOpacitySliderId, wxEVT_SCROLL_CHANGED, 100);  // image 2 opaque
  const wxRect all(Canvas()->GetClientSize());
  const wxRect first = BoxOfRed(SaveComposite(), 200, all);
  const wxRect second = BoxOfRed(SaveComposite(), 100, all);
  EXPECT_EQ(second.GetSize(), wxSize(120, 90));

  Drag(wxPoint(300, 200), wxPoint(330, 190));
  wxImage saved = SaveComposite();
  // Only image 2 moves in Overlay, by the drag's (30, −10); image 1's box is unchanged.
  EXPECT_EQ(BoxOfRed(saved, 100, all), wxRect(second.GetPosition() + wxPoint(30, -10), second.GetSize()));
  EXPECT_EQ(BoxOfRed(saved, 200, all), first);

  // Side by Side: the whole picture moves, and image 2 keeps the offset left by the drag.
  ChooseMode(kSideBySide);
  const wxRect before = BoxOfRed(SaveComposite(), 200, all);
  Drag(wxPoint(300, 200), wxPoint(280, 205));
  // In Side by Side the drag of (−20, 5) moves image 1 too.
  EXPECT_EQ(BoxOfRed(SaveComposite(), 200, all), wxRect(before.GetPosition() + wxPoint(-20, 5), before.GetSize()));
}

TEST_F(ImageDiffViewerTest, SwapExchangesThePicturesButNotTheTexts) {
  OpenPair();
  Press(kImageActualSizeId);
  const std::string dimensions = LabelStartingWith("Left");
  const wxSize canvas = Canvas()->GetClientSize();
  Press(kImageSwapId);
  const wxImage saved = SaveComposite();
  // After Swap the left half holds the 120 × 90 red-100 picture.
  EXPECT_EQ(BoxOfRed(saved, 100, wxRect(0, 0, canvas.GetWidth() / 2, canvas.GetHeight())).GetSize(),
            wxSize(120, 90));
  EXPECT_EQ(LabelStartingWith("Left"), dimensions);
  // The similarity is unchanged, since the same two pictures are compared.
  EXPECT_EQ(LabelStartingWith("Similarity"), "Similarity: 0.00% (10800 different pixels)");
}

TEST_F(ImageDiffViewerTest, SlidersRepaintAsTheirEventsSay) {
  OpenPair();
  int* paints = CountPaints();
  // Settling first lets earlier repaints finish before the count is reset.
  Settle();
  *paints = 0;
  Scroll(kImageRotationSliderId, wxEVT_SCROLL_THUMBTRACK, 37);
  EXPECT_EQ(LabelStartingWith("Rotate"), "Rotate: 9.25\u00b0");
  EXPECT_TRUE(PumpUntil([&] { return *paints > 0; }));

  Settle();
  *paints = 0;
  Scroll(kImageOpacitySliderId, wxEVT_SCROLL_THUMBTRACK, 20);
  // Neither event repaints here, because Side by Side ignores opacity.
  Scroll(kImageOpacitySliderId, wxEVT_SCROLL_THUMBRELEASE, 20);  // Side by Side uses no opacity
  Settle();
  EXPECT_EQ(*paints, 0);
  ChooseMode(kDifferenceMap);
  Settle();
  *paints = 0;
  // In the difference map, dragging the thumb does not repaint; only the release does.
  Scroll(kImageOpacitySliderId, wxEVT_SCROLL_THUMBTRACK, 30);
  Settle();
  EXPECT_EQ(*paints, 0);
  Scroll(kImageOpacitySliderId, wxEVT_SCROLL_THUMBRELEASE, 30);
  EXPECT_TRUE(PumpUntil([&] { return *paints > 0; }));
}

TEST_F(ImageDiffViewerTest, FlickerRepaintsOnlyInFlickerMode) {
  OpenPair();
  int* paints = CountPaints();
  ChooseMode(kFlicker);
  Settle();
  *paints = 0;
  // Flicker repaints on its own: at least two paints within three seconds.
  EXPECT_TRUE(PumpUntil([&] { return *paints >= 2; }, std::chrono::milliseconds(3000)));
  ChooseMode(kOverlay);
  Settle();
  *paints = 0;
  // 800 ms with no paint shows that the flicker repaints stop after leaving the mode.
  Settle(std::chrono::milliseconds(800));
  EXPECT_EQ(*paints, 0);
}

TEST_F(ImageDiffViewerTest, CompositesKeepTheFormatOfTheirNameAndFlickerSavesTheOverlay) {
  OpenPair();
  ChooseMode(kOverlay);
  const wxImage overlay = SaveComposite("overlay.png");
  ChooseMode(kFlicker);
  const wxImage flicker = SaveComposite("flicker.jpg");
  const wxSize canvas = Canvas()->GetSize();
  const std::string size = std::to_string(canvas.GetWidth()) + "x" + std::to_string(canvas.GetHeight());
  // identify reports the format chosen by the file's extension and the canvas's full size.
  EXPECT_EQ(TestKit::RunShell("/usr/bin/identify -format '%m %wx%h' " + ShellQuote(dir / "flicker.jpg")).out,
            "JPEG " + size);
  EXPECT_EQ(TestKit::RunShell("/usr/bin/identify -format '%m %wx%h' " + ShellQuote(dir / "overlay.png")).out,
            "PNG " + size);
  const wxPoint middle(canvas.GetWidth() / 2, canvas.GetHeight() / 2);
  EXPECT_NEAR(flicker.GetRed(middle.x, middle.y), overlay.GetRed(middle.x, middle.y), 6);
  // Flicker saves the overlay, whose middle blends reds 200 and 100 at the default opacity 50.
  EXPECT_NEAR(flicker.GetRed(middle.x, middle.y), 150, 8);  // the blend of 200 and 100

  // Declared at function scope, so its final checks run when the test body ends, before the
  // fixture destroys the viewer.
  ScriptedDialogs dialogs;
  dialogs.ExpectSaveFile(dir / "composite.xyz")  // no image format has that extension
      .ExpectMessage(wxID_OK, "Error", "Failed to save composite image");
  Press(kImageSaveId);
}

TEST_F(ImageDiffViewerTest, AutoAlignAppliesTheFoundRotationAndOffset) {
  ASSERT_TRUE(TestKit::SavePicture(TestKit::SmoothPicture(160, 120), dir / "base.png"));
  // -roll +10+0 shifts the picture 10 columns right, wrapping the last 10 columns to the left
  // edge.
  Convert(ShellQuote(dir / "base.png") + " -roll +10+0 " + ShellQuote(dir / "moved.png"));
  Open(dir / "base.png", dir / "moved.png");
  RecordingLog log;
  wxLog* previous = wxLog::SetActiveTarget(&log);
  std::string message;
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Alignment Complete");
    Press(kImageAutoAlignId);
    // Copied inside the scope, since the record ends with dialogs. The guard leaves message empty,
    // failing the regex, when no dialog came.
    if (!dialogs.SeenDialogs().empty()) message = dialogs.SeenDialogs()[0].message;
  }
  wxLog::SetActiveTarget(previous);
  // The search's angle is zero or a rounding error below it, which "%.2f" shows as "-0.00".
  EXPECT_TRUE(std::regex_match(message,
                               std::regex("Auto-alignment applied:\nRotation: -?0\\.00\u00b0\nOffset: \\(10, 0\\) "
                                          "pixels\nAlignment score: 0\\.00 \\(lower is better\\)\n\nYou can "
                                          "fine-tune with:\n- Rotation slider \\(0\\.25 degree increments\\)\n- "
                                          "Drag image2 in Overlay mode")))
      << message;
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_TRUE(std::regex_match(log.messages[0],
                               std::regex("Auto-align detected: angle=-?0\\.00\u00b0, offset=\\(10,0\\), score=0\\.00")))
      << log.messages[0];
  // An angle that rounds to 0.00 puts the quarter-degree slider at 0.
  EXPECT_EQ(Control<wxSlider>(kImageRotationSliderId)->GetValue(), 0);
  EXPECT_TRUE(std::regex_match(LabelStartingWith("Rotate"), std::regex("Rotate: -?0\\.00\u00b0")));

  // In Overlay at full opacity image 2 now covers image 1 exactly (but for the rolled-in seam).
  Press(kImageActualSizeId);
  ChooseMode(kOverlay);
  Scroll(kImageOpacitySliderId, wxEVT_SCROLL_CHANGED, 100);
  const wxImage aligned = SaveComposite("aligned.png");
  ChooseMode(kDifferenceMap);  // draws image 1 at opacity 0 below
  Scroll(kImageOpacitySliderId, wxEVT_SCROLL_CHANGED, 0);
  const wxImage first = SaveComposite("first.png");
  const wxSize canvas = Canvas()->GetClientSize();
  // At actual size the 160 × 120 picture is centred; a canvas 800 wide puts its left edge at (800
  // − 160) / 2 = 320.
  const wxPoint origin((canvas.GetWidth() - 160) / 2, (canvas.GetHeight() - 120) / 2);
  double difference = 0;
  // The window x 20–139 and y 10–109 leaves out the 10 wrapped-in columns at the left. It compares
  // the overlay with image 1 alone through their red channels.
  for (int y = 10; y < 110; ++y)
    for (int x = 20; x < 140; ++x)
      difference += std::abs(aligned.GetRed(origin.x + x, origin.y + y) - first.GetRed(origin.x + x, origin.y + y));
  // The mean absolute red difference over those 100 × 120 pixels stays below one level.
  EXPECT_LT(difference / (100 * 120), 1.0);
}

TEST_F(ImageDiffViewerTest, CloseButtonEscapeAndCloseBoxDestroyTheViewer) {
  for (int way = 0; way < 3; ++way) {
    OpenPair();
    if (way == 0) Press(wxID_CLOSE);
    if (way == 1) GuiTest::SendCharHook(viewer.get(), WXK_ESCAPE);
    if (way == 2) viewer->Close();
    // Each way closes the viewer; waiting until the weak reference is null confirms it was
    // destroyed before the next round opens another.
    PumpUntil([&] { return !viewer; });
  }
  OpenPair();
  // A key the viewer does not handle reports unprocessed and leaves the viewer open.
  EXPECT_FALSE(GuiTest::SendCharHook(viewer.get(), 'a'));
  Pump();
  EXPECT_TRUE(viewer);
}

}  // namespace
}  // namespace Tarnwell
