// Image mode: the zoom of every pane's image and the overlay of the first two.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cstring>

#include "platform/gui/text_edge.h"
#include "viewer/model/image_zoom.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

PixelSize SizeOf(const wxImage& image) { return {image.GetWidth(), image.GetHeight()}; }

// The size comes from the original image each time, so every zoom level is scaled from the source
// and not from an earlier scaled copy.
wxImage Scaled(const wxImage& image, int32_t zoomPercent, wxImageResizeQuality quality) {
  const PixelSize size = ScaledImageSize(SizeOf(image), zoomPercent);
  return image.Scale(size.width, size.height, quality);
}

// wxImage keeps 3 RGB bytes per pixel and a separate alpha plane of 1 byte per pixel. A 4×3 image,
// for example, copies 36 RGB bytes and 12 alpha bytes. The alpha plane stays empty when the image
// has none.
RgbaPicture PictureOf(const wxImage& image) {
  const size_t pixels = size_t(image.GetWidth()) * image.GetHeight();
  RgbaPicture picture{SizeOf(image), std::vector<uint8_t>(image.GetData(), image.GetData() + pixels * 3), {}};
  if (image.HasAlpha()) picture.alpha.assign(image.GetAlpha(), image.GetAlpha() + pixels);
  return picture;
}

// The image is created without clearing it and then filled from the picture's RGB bytes. An alpha
// plane is always added and filled from picture.alpha, whose size is expected to be width ×
// height.
wxImage ImageOf(const RgbaPicture& picture) {
  wxImage image(picture.size.width, picture.size.height, false);
  std::memcpy(image.GetData(), picture.rgb.data(), picture.rgb.size());
  image.InitAlpha();
  std::memcpy(image.GetAlpha(), picture.alpha.data(), picture.alpha.size());
  return image;
}

}  // namespace

// The percent is stored before ApplyImageZoom reads it. The slider is not moved here;
// OnFitToWindow sets it itself.
void NWayDiffViewerDialog::ShowZoom(int32_t percent) {
  zoomPercent = percent;
  if (zoomLabel != nullptr) zoomLabel->SetLabel(ToWx(ZoomLabel(zoomPercent)));
  ApplyImageZoom();
}

void NWayDiffViewerDialog::OnZoomSlider(wxCommandEvent&) { ShowZoom(zoomSlider->GetValue()); }

// The fit is computed from the first pane's visible area and the first image alone, and the
// resulting zoom is then applied to every pane.
void NWayDiffViewerDialog::OnFitToWindow(wxCommandEvent&) {
  if (sourcePanes.empty() || sourcePanes.front().imageScroller == nullptr || sourceImages.empty() ||
      !sourceImages.front().IsOk())
    return;
  const wxSize area = sourcePanes.front().imageScroller->GetClientSize();
  const std::optional<int32_t> zoom = FitZoomPercent({area.GetWidth(), area.GetHeight()}, SizeOf(sourceImages.front()));
  // When FitZoomPercent gives no value, the zoom and the slider stay as they are.
  if (!zoom) return;
  if (zoomSlider != nullptr) zoomSlider->SetValue(*zoom);
  ShowZoom(*zoom);
}

void NWayDiffViewerDialog::OnOverlayToggled(wxCommandEvent& event) {
  if (overlayPanel == nullptr) return;
  const bool on = event.IsChecked();
  overlayPanel->Show(on);
  overlayPanel->GetParent()->Layout();
  if (transparencySlider != nullptr) transparencySlider->Enable(on);
  if (transparencyLabel != nullptr) transparencyLabel->Enable(on);
  // The overlay is rebuilt only while it is shown, and ApplyImageZoom also redraws it only while
  // the box is checked. A hidden overlay is therefore refreshed when it is turned back on.
  if (on) UpdateImageOverlay();
}

void NWayDiffViewerDialog::OnTransparencySlider(wxCommandEvent&) { UpdateImageOverlay(); }

void NWayDiffViewerDialog::ApplyImageZoom() {
  for (size_t j = 0; j < sourcePanes.size() && j < sourceImages.size(); ++j) {
    SourcePane& pane = sourcePanes[j];
    if (!sourceImages[j].IsOk() || pane.image == nullptr) continue;
    // The panes are scaled at high quality, while the overlay inputs below are scaled with
    // nearest-neighbour.
    const wxImage scaled = Scaled(sourceImages[j], zoomPercent, wxIMAGE_QUALITY_HIGH);
    pane.image->SetBitmap(wxBitmap(scaled));
    if (pane.imageScroller != nullptr) SizeImageScroller(pane, scaled.GetSize());
  }
  if (overlayCheck != nullptr && overlayCheck->IsChecked()) UpdateImageOverlay();
}

void NWayDiffViewerDialog::UpdateImageOverlay() {
  if (sourceImages.size() < 2 || !sourceImages[0].IsOk() || !sourceImages[1].IsOk()) return;
  // Without a slider, BlendPictures gets 50 as the second image's share.
  const int32_t secondPercent = transparencySlider != nullptr ? transparencySlider->GetValue() : 50;
  const RgbaPicture blend =
      BlendPictures(PictureOf(Scaled(sourceImages[0], zoomPercent, wxIMAGE_QUALITY_NEAREST)),
                    PictureOf(Scaled(sourceImages[1], zoomPercent, wxIMAGE_QUALITY_NEAREST)), secondPercent);
  if (overlayBitmap == nullptr) return;
  overlayBitmap->SetBitmap(wxBitmap(ImageOf(blend)));
  if (overlayPanel != nullptr) overlayPanel->Layout();
}

// All four controls are dereferenced here, so this may run only after they have been created.
void NWayDiffViewerDialog::BindImageHandlers() {
  zoomSlider->Bind(wxEVT_SLIDER, &NWayDiffViewerDialog::OnZoomSlider, this);
  fitButton->Bind(wxEVT_BUTTON, &NWayDiffViewerDialog::OnFitToWindow, this);
  overlayCheck->Bind(wxEVT_CHECKBOX, &NWayDiffViewerDialog::OnOverlayToggled, this);
  transparencySlider->Bind(wxEVT_SLIDER, &NWayDiffViewerDialog::OnTransparencySlider, this);
}

}  // namespace Tarnwell
