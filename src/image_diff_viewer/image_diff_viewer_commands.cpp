// The image difference viewer's commands that reach beyond the canvas: saving the composite
// and the automatic alignment.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "image_diff_viewer/image_diff_viewer.h"
#include "image_diff_viewer/image_diff_viewer_canvas.h"
#include "image_diff_viewer/model/alignment_draw_offset.h"
#include "image_diff_viewer/model/alignment_search.h"
#include "image_diff_viewer/model/composite_file.h"
#include "image_diff_viewer/model/image_diff_viewer_texts.h"
#include "image_diff_viewer/model/view_renderers.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {

// The composite is rendered fresh at the canvas's current size into a screen-depth bitmap rather
// than copied from the screen. Cancelling the file chooser returns before any rendering.
void ImageDiffViewer::OnSaveComposite(wxCommandEvent&) {
  wxFileDialog chooser(this, wxS("Save Composite Image"), wxString(), wxS("composite.png"),
                       wxS("PNG files (*.png)|*.png|JPEG files (*.jpg)|*.jpg"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (chooser.ShowModal() == wxID_CANCEL) return;
  const std::string path = FromWx(chooser.GetPath());

  const wxSize size = canvas->GetSize();
  wxBitmap bitmap(size.GetWidth(), size.GetHeight(), wxBITMAP_SCREEN_DEPTH);
  {
    // The memory DC lives in its own block so that it releases the bitmap before ConvertToImage
    // reads it.
    wxMemoryDC dc(bitmap);
    DrawCanvasPicture(dc, size, RenderComposite(ViewImages{image1, image2}, view,
                                                ImageExtent{size.GetWidth(), size.GetHeight()}, imageCache));
  }
  if (SaveCompositeImage(bitmap.ConvertToImage(), path))
    wxMessageBox(wxS("Composite image saved successfully"), wxS("Saved"), wxOK | wxICON_INFORMATION, this);
  else
    wxMessageBox(wxS("Failed to save composite image"), wxS("Error"), wxOK | wxICON_ERROR, this);
}

void ImageDiffViewer::OnAutoAlign(wxCommandEvent&) {
  if (!image1.IsOk() || !image2.IsOk()) return;
  AlignmentEstimate estimate;
  {
    wxBusyCursor busy;
    // The search starts at angle 0 with offsets (0, 0). Its three stages reach at most about
    // ±32.5°, which lies within the rotation slider's ±90° range.
    estimate = DetectAlignment(image1, image2);
    wxLogMessage(wxS("%s"), ToWx(AutoAlignLogLine(estimate)));
    view.rotationDeg = estimate.angle;
    // The estimate places both images by their top-left corners; DrawOffsetOf turns it into the
    // offset for the centred drawing.
    const ImageOffset offset = DrawOffsetOf(estimate, ImageExtent{image1.GetWidth(), image1.GetHeight()},
                                            ImageExtent{image2.GetWidth(), image2.GetHeight()});
    view.offsetX = offset.x;
    view.offsetY = offset.y;
    // The slider only holds quarter degrees, so the value is truncated while view.rotationDeg
    // keeps the exact angle. For example, 1.35° puts the slider at 5 (1.25°). Moving the slider
    // afterwards replaces the exact angle with the slider's value.
    rotationSlider->SetValue(static_cast<int>(estimate.angle * 4));
    rotationLabel->SetLabel(ToWx(RotationText(view.rotationDeg)));
    RefreshCanvas();
    wxMessageBox(ToWx(AlignmentCompleteMessage(estimate)), wxS("Alignment Complete"), wxOK | wxICON_INFORMATION,
                 this);
  }
}

}  // namespace Tarnwell
