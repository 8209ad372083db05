// The 3D model windows drawn by Mesa under Xvfb: a cube in its fill colour, linked views that
// turn together, the wire overlay's limit, an empty canvas and the plugin that opens them.
#include "compare/model_compare_dialog.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "compare/builtin_viewer_plugins.h"
#include "compare/model/file_viewer_plugin_registry.h"
#include "compare/model_canvas.h"
#include "compare/model_fixtures.h"
#include "compare/viewer_plugin_request.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::ScriptedDialogs;
using TestKit::BinaryStl;
using TestKit::CubeFacets;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

using Pixel = std::array<int, 3>;

// Mesa's software renderer, whatever the machine's GPU.
const bool softwareGl = [] { return ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1) == 0; }();

// The canvas's whole picture, bottom row first, after drawing one frame: read from the back
// buffer, which Mesa's software swap copies to the window and leaves as it was.
std::vector<unsigned char> Frame(ModelCanvas* canvas) {
  // Render must succeed before the read, and the context is made current again afterwards so that
  // glReadPixels reads this canvas's buffer and not another canvas's.
  EXPECT_TRUE(canvas->Render());
  const wxSize size = canvas->GetClientSize();
  // Three bytes per pixel. For a 200 by 100 client area that is 60000 bytes.
  std::vector<unsigned char> rgb(static_cast<size_t>(size.x) * size.y * 3);
  canvas->SetCurrent(*canvas->GetContext());
  glReadBuffer(GL_BACK);
  // Rows are packed with no padding. With the default alignment of 4, a width such as 201 gives
  // 603-byte rows that GL would pad to 604, and the vector would be too small.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

// The frame comes from GL with its bottom row first, while x and y are window coordinates that
// count from the top. This flips the row: in a 100-pixel-high canvas, y = 0 reads buffer row 99.
Pixel PixelAt(ModelCanvas* canvas, const std::vector<unsigned char>& frame, int x, int y) {
  const wxSize size = canvas->GetClientSize();
  const size_t at = (static_cast<size_t>(size.y - 1 - y) * size.x + x) * 3;
  return {frame[at], frame[at + 1], frame[at + 2]};
}

// Every one of the three channels must be within tolerance of the expected value. By default that
// is 3 either way.
bool Near(const Pixel& pixel, const Pixel& expected, int tolerance = 3) {
  for (int k = 0; k < 3; ++k) {
    if (std::abs(pixel[k] - expected[k]) > tolerance) return false;
  }
  return true;
}

// One wheel notch is wheel = 120, because the delta is fixed at 120. The event is handed straight
// to the canvas's handlers, with no real pointer involved.
void SendMouse(ModelCanvas* canvas, wxEventType type, int x, int y, int wheel = 0) {
  wxMouseEvent event(type);
  event.SetPosition(wxPoint(x, y));
  event.m_wheelRotation = wheel;
  event.m_wheelDelta = 120;
  event.SetEventObject(canvas);
  canvas->ProcessWindowEvent(event);
}

// Presses at (100, 100), moves halfway and then the full distance, and releases there. The integer
// halving only affects the middle step, so the drag always ends exactly at dx, dy.
void Drag(ModelCanvas* canvas, int dx, int dy) {
  SendMouse(canvas, wxEVT_LEFT_DOWN, 100, 100);
  SendMouse(canvas, wxEVT_MOTION, 100 + dx / 2, 100 + dy / 2);
  SendMouse(canvas, wxEVT_MOTION, 100 + dx, 100 + dy);
  SendMouse(canvas, wxEVT_LEFT_UP, 100 + dx, 100 + dy);
}

// A screenshot once the window has taken its size and painted.
void ShowSettled(wxWindow* window, const std::string& name) {
  // Events are pumped for 300 ms so that sizing and layout settle. The forced repaint then draws
  // the final layout before the screenshot is taken.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  GuiTest::PumpUntil([&] { return std::chrono::steady_clock::now() >= until; });
  window->Refresh();
  window->Update();
  GuiTest::SaveScreenshot(window, name);
}

LoadedModel Cube() {
  LoadedModel model;
  model.facets = CubeFacets();
  // Scale stays at 1, as the cube fixture spans -1 to 1.
  model.scale = 1.0f;
  return model;
}

// count facets: a square facing the eye split along its diagonal, the rest copies of its halves.
LoadedModel Square(size_t count) {
  // Even facets are the lower-right half (-1,-1),(1,-1),(1,1) and odd facets the upper-left half
  // (-1,-1),(1,1),(-1,1). Both share the diagonal through the centre, so with count = 3 there are
  // two lower halves and one upper.
  LoadedModel model;
  for (size_t i = 0; i < count; ++i) {
    model.facets.push_back(i % 2 == 0 ? MakeFacet({0, 0, 1}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, FacetOrder::kNormalFirst)
                                      : MakeFacet({0, 0, 1}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, FacetOrder::kNormalFirst));
  }
  return model;
}

// True when pixel is the variant's fill colour under some light: each channel the fill's times
// one factor (found from the darkest channel), cut at 255.
bool LooksLikeFill(const Pixel& pixel, ModelViewVariant variant) {
  // The darkest fill channel sets the light factor, and the other channels must match the fill
  // scaled by that factor. For a fill of (0.8, 0.4, 0.2) and a blue value of 51, light = 51 / 51 =
  // 1, so red should be 204 and green 102, each within 4.
  const std::array<float, 3>& fill = StyleOf(variant).fill;
  int darkest = 0;
  for (int k = 1; k < 3; ++k) {
    if (fill[k] < fill[darkest]) darkest = k;
  }
  const double light = pixel[darkest] / (255.0 * fill[darkest]);
  for (int k = 0; k < 3; ++k) {
    const double expected = std::min(255.0, 255.0 * fill[k] * light);
    // A darkest channel below 20 is rejected, since nearly black pixels would otherwise fit any
    // fill at a tiny light factor. A mismatch reports the pixel through ADD_FAILURE, so the
    // failure names the colour that was seen.
    if (std::abs(pixel[k] - expected) > 4.0 || pixel[darkest] < 20) {
      ADD_FAILURE() << "pixel " << pixel[0] << "," << pixel[1] << "," << pixel[2] << " is not the fill "
                    << fill[0] << "," << fill[1] << "," << fill[2] << " lit";
      return false;
    }
  }
  return true;
}

TEST(ModelCompareDialogTest, EachViewDrawsACubeInItsFillColourOnTheClearColour) {
  // The check is repeated for the three variants, each with its own dialog and its own fill from
  // StyleOf.
  for (ModelViewVariant variant : {ModelViewVariant::kMulti, ModelViewVariant::kPair, ModelViewVariant::kPlain}) {
    std::vector<LoadedModel> models;
    models.push_back(Cube());
    ModelCompareDialog dialog(nullptr, variant, std::move(models), {"cube.stl"});
    dialog.Show();
    Pump();
    ModelCanvas* canvas = dialog.Views()[0];
    const std::vector<unsigned char> frame = Frame(canvas);
    const wxSize size = canvas->GetClientSize();
    // The sampled pixel is 5 pixels right of and 5 below the canvas centre, where the cube covers
    // the picture. The corner at (2, 2) lies outside the cube.
    EXPECT_TRUE(LooksLikeFill(PixelAt(canvas, frame, size.x / 2 + 5, size.y / 2 + 5), variant));
    EXPECT_TRUE(Near(PixelAt(canvas, frame, 2, 2), {38, 38, 46})) << "the corner shows the clear colour";
  }
}

TEST(ModelCompareDialogTest, ACubeFileIsDrawnAndTheLabelsNameTheFiles) {
  ScopedTempDir dir;
  WriteFile(dir / "cube.stl", BinaryStl(CubeFacets()));
  // Three bytes are not a valid STL, so this view is left with no facets.
  WriteFile(dir / "broken.stl", "abc");
  PairModelDialog dialog(nullptr, {dir / "cube.stl", dir / "broken.stl"}, {"cube.stl", "broken.stl"});
  dialog.Show();
  Pump();
  ASSERT_EQ(dialog.Views().size(), 2u);
  std::vector<std::string> labels;
  for (wxStaticText* label : ChildrenOf<wxStaticText>(&dialog)) labels.push_back(FromWx(label->GetLabel()));
  // Only a model that loaded gets its facet count in the label. The broken file is shown by name
  // alone.
  EXPECT_EQ(labels.at(0), "cube.stl  (12 facets)");
  EXPECT_EQ(labels.at(1), "broken.stl");
  EXPECT_EQ(FromWx(ChildrenOf<wxCheckBox>(&dialog).at(0)->GetLabel()), "Link views");
  EXPECT_EQ(FromWx(dialog.FindWindow(wxID_RESET)->GetLabel()), "Reset View");

  ModelCanvas* cube = dialog.Views()[0];
  const wxSize size = cube->GetClientSize();
  EXPECT_TRUE(LooksLikeFill(PixelAt(cube, Frame(cube), size.x / 2 + 5, size.y / 2 + 5), ModelViewVariant::kPair));
  ShowSettled(&dialog, "model_pair");
}

TEST(ModelCompareDialogTest, LinkedViewsTurnAndZoomTogetherAndDrawTheSamePicture) {
  std::vector<LoadedModel> models;
  models.push_back(Cube());
  models.push_back(Cube());
  ModelCompareDialog dialog(nullptr, ModelViewVariant::kMulti, std::move(models), {"a.stl", "b.stl"});
  dialog.Show();
  Pump();
  ModelCanvas* first = dialog.Views()[0];
  ModelCanvas* second = dialog.Views()[1];
  // The second view starts with pitch -40, yaw 70 and zoom 2, so the test can see whether linking
  // copies its angles or leaves them alone.
  second->SetAngles({-40.0f, 70.0f, 2.0f});

  // The starting angles are the reset values checked below, pitch 20 and yaw -30. The expectations
  // fit half a degree per pixel: yaw -30 + 30 / 2 = -15, while 20 + 400 / 2 for pitch is held at
  // 89.
  Drag(first, 30, 400);  // unlinked: only the first turns
  EXPECT_FLOAT_EQ(first->Angles().pitch, 89.0f);
  EXPECT_FLOAT_EQ(first->Angles().yaw, -15.0f);
  EXPECT_FLOAT_EQ(second->Angles().pitch, -40.0f);

  GuiTest::SendCheckBox(ChildrenOf<wxCheckBox>(&dialog).at(0), true);
  // After linking, the drag moves pitch from 89 to 89 - 300 / 2 = -61 and yaw from -15 to 0. The
  // second view takes these angles but keeps its zoom of 2.
  Drag(first, 60, -300);
  EXPECT_FLOAT_EQ(first->Angles().pitch, -61.0f);
  EXPECT_FLOAT_EQ(first->Angles().yaw, 15.0f);
  EXPECT_FLOAT_EQ(second->Angles().pitch, -61.0f);
  EXPECT_FLOAT_EQ(second->Angles().yaw, 15.0f);
  EXPECT_FLOAT_EQ(second->Angles().zoom, 2.0f);
  // One notch on the second view raises zoom from 2 to 2.2, and the first view follows it. With
  // identical angles, zoom and model, both frames must be equal byte for byte.
  SendMouse(second, wxEVT_MOUSEWHEEL, 50, 50, 120);
  EXPECT_FLOAT_EQ(first->Angles().zoom, 2.2f);
  EXPECT_FLOAT_EQ(second->Angles().zoom, 2.2f);
  EXPECT_EQ(Frame(first), Frame(second));

  GuiTest::SendCheckBox(ChildrenOf<wxCheckBox>(&dialog).at(0), false);
  // With the views unlinked again, dragging the second view leaves the first at yaw 15.
  Drag(second, 10, 0);
  EXPECT_FLOAT_EQ(first->Angles().yaw, 15.0f);

  // Reset View returns every view to pitch 20, yaw -30 and zoom 1, whether or not the views are
  // linked.
  GuiTest::SendButton(dialog.FindWindow(wxID_RESET));
  for (ModelCanvas* view : dialog.Views()) {
    EXPECT_FLOAT_EQ(view->Angles().pitch, 20.0f);
    EXPECT_FLOAT_EQ(view->Angles().yaw, -30.0f);
    EXPECT_FLOAT_EQ(view->Angles().zoom, 1.0f);
  }
}

TEST(ModelCompareDialogTest, ThePairViewLinksOnlyItsFirstTwoCanvases) {
  std::vector<LoadedModel> three;
  for (int i = 0; i < 3; ++i) three.push_back(Cube());
  ModelCompareDialog pair(nullptr, ModelViewVariant::kPair, std::move(three), {"a", "b", "c"});
  pair.Show();
  Pump();
  GuiTest::SendCheckBox(ChildrenOf<wxCheckBox>(&pair).at(0), true);
  // The third canvas is outside the linked pair, so its drag moves only itself, from -30 to -20,
  // and view 0 stays at -30.
  Drag(pair.Views()[2], 20, 0);
  EXPECT_FLOAT_EQ(pair.Views()[0]->Angles().yaw, -30.0f);
  // A drag on view 1 is passed to view 0, which goes from -30 to -20.
  Drag(pair.Views()[1], 20, 0);
  EXPECT_FLOAT_EQ(pair.Views()[0]->Angles().yaw, -20.0f);
  EXPECT_FLOAT_EQ(pair.Views()[2]->Angles().yaw, -20.0f) << "its own drag before";

  std::vector<LoadedModel> one;
  one.push_back(Cube());
  ModelCompareDialog single(nullptr, ModelViewVariant::kPair, std::move(one), {"a"});
  // This dialog is never shown. With a single canvas, ticking Link views gives it no followers.
  GuiTest::SendCheckBox(ChildrenOf<wxCheckBox>(&single).at(0), true);
  EXPECT_TRUE(single.Views()[0]->Followers().empty());
}

TEST(ModelCompareDialogTest, TheWireOverlayIsDrawnUpToFiftyThousandFacets) {
  for (size_t count : {size_t{50'000}, size_t{50'001}}) {
    std::vector<LoadedModel> models;
    models.push_back(Square(count));
    ModelCompareDialog dialog(nullptr, ModelViewVariant::kMulti, std::move(models), {"square.stl"});
    dialog.Show();
    Pump();
    ModelCanvas* canvas = dialog.Views()[0];
    // Angles of 0, 0 put the square face-on, so its diagonal crosses the centre of the canvas.
    canvas->SetAngles({0.0f, 0.0f, 1.0f});
    const std::vector<unsigned char> frame = Frame(canvas);
    const wxSize size = canvas->GetClientSize();
    int overlayPixels = 0;
    // Overlay-coloured pixels are counted in the 7 by 7 block around the centre, through which the
    // diagonal passes.
    for (int y = size.y / 2 - 3; y <= size.y / 2 + 3; ++y) {
      for (int x = size.x / 2 - 3; x <= size.x / 2 + 3; ++x) {
        if (Near(PixelAt(canvas, frame, x, y), {51, 77, 102}, 4)) ++overlayPixels;
      }
    }
    // The overlay must show at exactly 50,000 facets and must be absent at 50,001.
    if (count == 50'000) {
      EXPECT_GT(overlayPixels, 0) << "the diagonal in the overlay colour";
    } else {
      EXPECT_EQ(overlayPixels, 0);
    }
  }
}

TEST(ModelCompareDialogTest, AnEmptyCanvasShowsTheClearColourAndAZeroSizedOneDrawsNothing) {
  ScopedTempDir dir;
  // An OBJ holding only a comment line loads with zero facets.
  WriteFile(dir / "nothing.obj", "# no faces\n");
  MultiModelDialog dialog(nullptr, {dir / "nothing.obj"}, {"nothing.obj"});
  dialog.Show();
  Pump();
  ModelCanvas* canvas = dialog.Views()[0];
  EXPECT_EQ(canvas->FacetCount(), 0u);
  const std::vector<unsigned char> frame = Frame(canvas);
  const wxSize size = canvas->GetClientSize();
  EXPECT_TRUE(Near(PixelAt(canvas, frame, size.x / 2, size.y / 2), {38, 38, 46}));
  ShowSettled(&dialog, "model_empty");

  // The minimum size is cleared first so that the zero width takes effect. A canvas with no width
  // then reports that it drew nothing.
  canvas->SetMinSize(wxSize(0, 0));
  canvas->SetSize(wxSize(0, 120));
  EXPECT_FALSE(canvas->Render());
}

TEST(ModelCompareDialogTest, TheBuiltInPluginOpensThePairOrTheMultiView) {
  FileViewerPluginRegistry registry;
  RegisterBuiltInViewerPlugins(registry);
  ASSERT_NE(registry.FindPluginFor(".stl"), nullptr);
  // A single plugin serves both extensions. The upper-case ".STL" file below is also opened by it.
  EXPECT_EQ(registry.FindPluginFor(".stl"), registry.FindPluginFor(".obj"));
  EXPECT_EQ(registry.FindPluginFor(".stl")->GetName(), "3D Model Viewer");

  ScopedTempDir dir;
  WriteFile(dir / "a.STL", BinaryStl(CubeFacets()));
  WriteFile(dir / "b.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  WriteFile(dir / "c.stl", TestKit::AsciiStl(CubeFacets()));
  ScriptedDialogs dialogs;
  // The scripted answers are used in the order they were set: two files open the pair dialog, and
  // three open the multi view with one canvas per file.
  dialogs.ExpectDialog([](wxDialog& shown) {
    EXPECT_NE(dynamic_cast<PairModelDialog*>(&shown), nullptr);
    EXPECT_EQ(FromWx(shown.GetTitle()), "3D Model Comparison");
    return wxID_CLOSE;
  });
  dialogs.ExpectDialog([](wxDialog& shown) {
    auto* multi = dynamic_cast<MultiModelDialog*>(&shown);
    EXPECT_NE(multi, nullptr);
    if (multi != nullptr) {
      EXPECT_EQ(multi->Views().size(), 3u);
    }
    return wxID_CLOSE;
  });
  EXPECT_TRUE(OpenInViewerPlugin(nullptr, {dir / "a.STL", dir / "b.obj"}, registry));
  EXPECT_TRUE(OpenInViewerPlugin(nullptr, {dir / "a.STL", dir / "b.obj", dir / "c.stl"}, registry));
}

}  // namespace
}  // namespace Tarnwell
