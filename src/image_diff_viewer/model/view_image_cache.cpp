/*
 * Memoises the rotated image, the difference map and resampled pieces. Rotated and DifferenceMap
 * keep one entry each, replaced whenever the source buffer or a parameter changes. Resampled keeps
 * a short most-recent-first list and drops the oldest.
 */
#include "image_diff_viewer/model/view_image_cache.h"

#include "image_diff_viewer/model/difference_map.h"
#include "image_diff_viewer/model/image_rotation.h"

namespace Tarnwell {
namespace {

// Flicker alternates two pieces and Overlay or Side by Side draw two more.
constexpr size_t kResampledEntries = 4;

// An invalid image never matches, so the default-constructed entries always miss on first use.
bool SameImage(const wxImage& a, const wxImage& b) { return a.IsOk() && a.IsSameAs(b); }

}  // namespace

wxImage ViewImageCache::Rotated(const wxImage& source, double angle) {
  // The angle is compared exactly, so any change, however small, rotates again.
  if (!SameImage(rotated_.source, source) || rotated_.angle != angle)
    rotated_ = RotatedEntry{source, angle, RotateImage(source, angle)};
  return rotated_.result;
}

wxImage ViewImageCache::DifferenceMap(const wxImage& image1, const wxImage& image2, double opacity) {
  if (!SameImage(map_.image1, image1) || !SameImage(map_.image2, image2) || map_.opacity != opacity)
    map_ = MapEntry{image1, image2, opacity, BuildDifferenceMap(image1, image2, opacity)};
  return map_.result;
}

wxImage ViewImageCache::Resampled(const wxImage& source, const wxRect& part, int targetWidth, int targetHeight) {
  const wxSize target(targetWidth, targetHeight);
  for (auto entry = resampled_.begin(); entry != resampled_.end(); ++entry)
    if (SameImage(entry->source, source) && entry->part == part && entry->target == target) {
      // On a hit the entry moves to the front, so the least recently used one is evicted first.
      ResampledEntry found = *entry;
      resampled_.erase(entry);
      resampled_.push_front(found);
      return found.result;
    }
  // A part covering the whole source skips the GetSubImage copy.
  const bool whole = part == wxRect(0, 0, source.GetWidth(), source.GetHeight());
  wxImage piece = whole ? source : source.GetSubImage(part);
  if (part.GetSize() != target) piece = piece.Scale(targetWidth, targetHeight, wxIMAGE_QUALITY_HIGH);
  resampled_.push_front(ResampledEntry{source, part, target, piece});
  // At most kResampledEntries (4) pieces are kept.
  if (resampled_.size() > kResampledEntries) resampled_.pop_back();
  return piece;
}

}  // namespace Tarnwell
