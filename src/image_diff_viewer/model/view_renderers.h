#pragma once
#include <wx/image.h>

#include <optional>
#include <vector>

#include "image_diff_viewer/model/view_image_cache.h"
#include "image_diff_viewer/model/view_state.h"
#include "image_diff_viewer/model/view_zoom.h"

namespace Tarnwell {

// A picture drawn on the canvas with its top-left corner at (x, y), alpha honoured.
struct DrawItem {
  wxImage image;
  int x = 0;
  int y = 0;
};

// What the canvas shows over its black background: the items in drawing order, then, when
// set, a white vertical line one pixel wide at dividerX over the whole height.
struct CanvasPicture {
  std::vector<DrawItem> items;
  std::optional<int> dividerX;
};

// The two images the viewer compares, after orientation correction.
struct ViewImages {
  wxImage image1;
  wxImage image2;
};

// In every renderer S(img, z) is img resampled with the high-quality filter to int(width × z)
// by int(height × z); only the part that falls on the canvas is resampled (so zoom 10 on a
// large photo costs no more than the canvas), and an image less than a pixel wide or high
// is not drawn. A rotated image 2 grows by its bounding box; up to its zoom 1 it is scaled and
// then rotated, above that rotated first (either way the same picture). centre(w, h) is ((cw − w) / 2, (ch − h) / 2) in integers. Image 2's offset is
// in its own pixels and is multiplied by its zoom (rounded) when drawn.

// S(image, zoom) at centre + pan.
CanvasPicture RenderSingle(const wxImage& image, const ImageViewState& state, ImageExtent canvas,
                           ViewImageCache& cache);

// Image 1 at zoom centred in the left half, image 2 rotated and scaled by zoom2, centred in
// the right half and moved by its offset; both moved by the pan; the divider at cw / 2.
CanvasPicture RenderSideBySide(const ViewImages& images, const ImageViewState& state, ImageExtent canvas,
                               ViewImageCache& cache);

// Image 1 at zoom centred; over it image 2 at zoom, rotated, centred and moved by its offset,
// its alpha int(opacity × 255) everywhere (the empty corners of the rotation included); both
// moved by the pan.
CanvasPicture RenderOverlay(const ViewImages& images, const ImageViewState& state, ImageExtent canvas,
                            ViewImageCache& cache);

// The difference map of the images at the opacity, at zoom, centred and moved by the pan;
// rotation and offset do not apply.
CanvasPicture RenderDifferenceMap(const ViewImages& images, const ImageViewState& state, ImageExtent canvas,
                                  ViewImageCache& cache);

// What the canvas shows in state's mode (Flicker: the image the state names). Nothing when
// either image is invalid.
CanvasPicture RenderCanvas(const ViewImages& images, const ImageViewState& state, ImageExtent canvas,
                           ViewImageCache& cache);

// What a saved composite shows: as RenderCanvas, but Flicker saves the Overlay.
CanvasPicture RenderComposite(const ViewImages& images, const ImageViewState& state, ImageExtent canvas,
                              ViewImageCache& cache);

}  // namespace Tarnwell
