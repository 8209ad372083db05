/*
 * Paints a CanvasPicture onto any device context; the on-screen paint handler and the composite
 * saver both use it, so a saved file matches what the canvas shows.
 */
#include "image_diff_viewer/image_diff_viewer_canvas.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/pen.h>

namespace Tarnwell {

void DrawCanvasPicture(wxDC& dc, wxSize size, const CanvasPicture& picture) {
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  for (const DrawItem& item : picture.items) dc.DrawBitmap(wxBitmap(item.image), item.x, item.y, false);
  if (picture.dividerX) {
    dc.SetPen(wxPen(*wxWHITE, 1));
    dc.DrawLine(*picture.dividerX, 0, *picture.dividerX, size.GetHeight());
  }
}

}  // namespace Tarnwell
