/*
 * Loads a model file for a canvas. It reads the bytes up to the size limit, then parses OBJ or STL
 * according to the file's extension. It then computes the bounding-box centre and a scale that
 * fits the model in a unit sphere. Last, it rewrites each facet into the canvas's FacetOrder.
 * Every failure becomes a LoadedModel that has no facets and a "Cannot read model:" message.
 */
#include "compare/model/model_file_reader.h"

#include <algorithm>
#include <cmath>

#include "compare/model/viewer_extension.h"
#include "platform/atomic_file.h"
#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

// No model gets more facets than a binary STL of the size limit holds (50 bytes a facet), so a
// short face line of many corners cannot grow a small file into a huge facet list.
constexpr uint64_t kBytesPerFacetAtMost = 50;

// Runs on facets still laid out kNormalFirst, as the parsers give them, so ReadModelFile calls it
// before reordering.
void FrameModel(LoadedModel& model) {
  if (model.facets.empty()) return;
  ModelVector low = FacetVertex(model.facets.front(), 0, FacetOrder::kNormalFirst);
  ModelVector high = low;
  for (const ModelFacet& facet : model.facets) {
    for (int i = 0; i < 3; ++i) {
      const ModelVector v = FacetVertex(facet, i, FacetOrder::kNormalFirst);
      for (int k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], v[k]);
        high[k] = std::max(high[k], v[k]);
      }
    }
  }
  // For a box from (0,0,0) to (2,2,2) the centre is (1,1,1). The farthest vertex is then about
  // 1.732 away, so the scale is about 0.577.
  for (int k = 0; k < 3; ++k) model.centre[k] = low[k] + (high[k] - low[k]) / 2.0f;
  float radius = 0.0f;
  for (const ModelFacet& facet : model.facets) {
    for (int i = 0; i < 3; ++i) {
      const ModelVector v = FacetVertex(facet, i, FacetOrder::kNormalFirst);
      const float dx = v[0] - model.centre[0], dy = v[1] - model.centre[1], dz = v[2] - model.centre[2];
      radius = std::max(radius, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
  }
  // A zero radius (all vertices in one point), or one so small that 1/radius is not finite, falls
  // back to scale 1.
  model.scale = radius > 0.0f && std::isfinite(1.0f / radius) ? 1.0f / radius : 1.0f;
}

LoadedModel Unreadable(const std::string& reason) {
  LoadedModel model;
  model.message = "Cannot read model: " + reason;
  return model;
}

}  // namespace

uint64_t MaxModelFileBytes() {
  return static_cast<uint64_t>(SettingsStore::Instance().GetPositiveInt(
      "Model/MaxFileBytes", static_cast<long long>(kDefaultMaxModelFileBytes)));
}

LoadedModel ReadModelFile(const std::string& path, FacetOrder order) {
  const uint64_t maxBytes = MaxModelFileBytes();
  std::string bytes;
  switch (ReadWholeFileBytesUpTo(path, bytes, static_cast<size_t>(maxBytes))) {
    case BoundedReadStatus::kRead:
      break;
    case BoundedReadStatus::kUnreadable:
      return Unreadable("the file cannot be opened or read");
    case BoundedReadStatus::kTooLarge:
      return Unreadable("the file is larger than the limit of " + std::to_string(maxBytes) +
                        " bytes (setting Model/MaxFileBytes)");
  }
  // With the default 256 MiB limit this allows 5,368,709 facets.
  const size_t maxFacets = static_cast<size_t>(maxBytes / kBytesPerFacetAtMost);
  // ViewerExtensionOf gives lower case, so ".OBJ" also picks the OBJ parser. Every other extension
  // is read as STL.
  ModelParseResult parsed = ViewerExtensionOf(path) == ".obj" ? ParseObj(bytes, maxFacets) : ParseStl(bytes, maxFacets);
  if (!parsed.error.empty()) return Unreadable(parsed.error);
  if (parsed.facets.empty()) return Unreadable("the file holds no triangles");
  LoadedModel model;
  model.facets = std::move(parsed.facets);
  FrameModel(model);
  // The parsers and FrameModel use kNormalFirst, so only another order needs the rewrite.
  if (order != FacetOrder::kNormalFirst) {
    for (ModelFacet& facet : model.facets) {
      // A copy is needed because MakeFacet's result overwrites facet while its values are still
      // being read.
      const ModelFacet source = facet;
      facet = MakeFacet(FacetNormal(source, FacetOrder::kNormalFirst), FacetVertex(source, 0, FacetOrder::kNormalFirst),
                        FacetVertex(source, 1, FacetOrder::kNormalFirst), FacetVertex(source, 2, FacetOrder::kNormalFirst),
                        order);
    }
  }
  return model;
}

}  // namespace Tarnwell
