#pragma once
#include <wx/dc.h>

#include "image_diff_viewer/model/view_renderers.h"

namespace Tarnwell {

// Clears a size area of dc to black and draws picture on it: each item as a bitmap without
// a mask (alpha honoured), then the white divider.
void DrawCanvasPicture(wxDC& dc, wxSize size, const CanvasPicture& picture);

}  // namespace Tarnwell
