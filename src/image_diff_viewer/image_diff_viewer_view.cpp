// The image difference viewer's canvas: painting, zoom and fit, dragging, and the mode,
// opacity, rotation, flicker and swap handlers.
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <optional>
#include <utility>

#include "image_diff_viewer/image_diff_viewer.h"
#include "image_diff_viewer/image_diff_viewer_canvas.h"
#include "image_diff_viewer/image_diff_viewer_ids.h"
#include "image_diff_viewer/model/image_diff_viewer_texts.h"
#include "image_diff_viewer/model/view_renderers.h"
#include "image_diff_viewer/model/view_zoom.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

void ImageDiffViewer::RefreshCanvas() {
  if (!canvas) return;
  // Refresh(false) skips erasing the background, and Update paints at once instead of waiting for
  // idle time. This keeps dragging and flicker ticks visible immediately.
  canvas->Refresh(false);
  canvas->Update();
}

void ImageDiffViewer::OnCanvasPaint(wxPaintEvent&) {
  // The buffered DC draws off-screen and copies the result to the canvas in one step, so the black
  // clear is never seen on its own.
  wxBufferedPaintDC dc(canvas);
  const wxSize size = canvas->GetClientSize();
  DrawCanvasPicture(dc, size, RenderCanvas(ViewImages{image1, image2}, view,
                                           ImageExtent{size.GetWidth(), size.GetHeight()}, imageCache));
}

void ImageDiffViewer::FitToWindow() {
  // Fitting needs a canvas and a valid image 1; image 2 is optional. The side-by-side flag lets
  // FitToCanvas size each image for half the canvas, and the pan is reset to 0.
  if (!canvas || !image1.IsOk()) return;
  const wxSize size = canvas->GetClientSize();
  std::optional<ImageExtent> second;
  if (image2.IsOk()) second = ImageExtent{image2.GetWidth(), image2.GetHeight()};
  const FitZooms fit = FitToCanvas(size.GetWidth(), size.GetHeight(),
                                   ImageExtent{image1.GetWidth(), image1.GetHeight()}, second,
                                   view.mode == kSideBySide, view.zoom2);
  view.zoom = fit.zoom;
  view.zoom2 = fit.zoom2;
  view.panX = view.panY = 0;
  RefreshCanvas();
}

void ImageDiffViewer::ZoomBy(double factor) {
  // Only view.zoom changes; zoom2 and the pan are kept as they are.
  view.zoom = Tarnwell::ZoomBy(view.zoom, factor);
  RefreshCanvas();
}

void ImageDiffViewer::OnZoomIn(wxCommandEvent&) { ZoomBy(kZoomInFactor); }

void ImageDiffViewer::OnZoomOut(wxCommandEvent&) { ZoomBy(kZoomOutFactor); }

void ImageDiffViewer::OnFit(wxCommandEvent&) { FitToWindow(); }

void ImageDiffViewer::OnActualSize(wxCommandEvent&) {
  // Actual size sets zoom to 1 and resets the pan, but leaves zoom2 unchanged.
  view.zoom = 1.0;
  view.panX = view.panY = 0;
  RefreshCanvas();
}

void ImageDiffViewer::OnCanvasMouse(wxMouseEvent& event) {
  const wxPoint at = event.GetPosition();
  if (event.LeftDown()) {
    dragging = true;
    lastMouseX = at.x;
    lastMouseY = at.y;
    // Capturing the mouse keeps motion events arriving even when the pointer leaves the canvas
    // during a drag.
    canvas->CaptureMouse();
  } else if (event.LeftUp()) {
    if (dragging && canvas->HasCapture()) canvas->ReleaseMouse();
    dragging = false;
  } else if (event.Dragging() && dragging) {
    // Each motion event passes only the change since the previous event. For example, moving from
    // (100, 50) to (104, 47) passes (4, −3).
    ApplyDrag(view, at.x - lastMouseX, at.y - lastMouseY);
    lastMouseX = at.x;
    lastMouseY = at.y;
    RefreshCanvas();
  }
}

// Capture is already gone at this point, so the drag ends without calling ReleaseMouse.
void ImageDiffViewer::OnCanvasCaptureLost(wxMouseCaptureLostEvent&) { dragging = false; }

void ImageDiffViewer::OnModeChanged(wxCommandEvent& event) {
  view.mode = event.GetSelection();
  if (flickerTimer) {
    if (view.mode == kFlicker) {
      // The IsRunning check means choosing Flicker again does not restart the 500 ms period.
      if (!flickerTimer->IsRunning()) flickerTimer->Start(kFlickerIntervalMs, wxTIMER_CONTINUOUS);
    } else if (flickerTimer->IsRunning()) {
      flickerTimer->Stop();
    }
  }
  RefreshCanvas();
}

void ImageDiffViewer::OnFlickerTimer(wxTimerEvent&) {
  // A tick that arrives after leaving Flicker mode is ignored.
  if (view.mode != kFlicker) return;
  view.flickerShowFirst = !view.flickerShowFirst;
  RefreshCanvas();
}

// While the thumb is being dragged, only the stored value changes and nothing is repainted. The
// repaint waits for the release or change event.
void ImageDiffViewer::OnOpacityTrack(wxScrollEvent&) { view.opacity = opacitySlider->GetValue() / 100.0; }

void ImageDiffViewer::OnOpacityChanged(wxScrollEvent&) {
  view.opacity = opacitySlider->GetValue() / 100.0;
  // Only Overlay and Difference Map repaint here.
  if (view.mode == kOverlay || view.mode == kDifferenceMap) RefreshCanvas();
}

void ImageDiffViewer::OnRotationChanged(wxScrollEvent&) {
  // Slider quarter degrees become degrees: a value of −10 gives −2.5°.
  view.rotationDeg = rotationSlider->GetValue() * 0.25;
  rotationLabel->SetLabel(ToWx(RotationText(view.rotationDeg)));
  RefreshCanvas();
}

void ImageDiffViewer::OnSwap(wxCommandEvent&) {
  // Images, paths and labels are swapped together so that each image keeps its own path and name.
  std::swap(image1, image2);
  std::swap(path1, path2);
  std::swap(label1, label2);
  RefreshCanvas();
}

}  // namespace Tarnwell
