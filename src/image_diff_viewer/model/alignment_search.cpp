#include "image_diff_viewer/model/alignment_search.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/task_group.h"
#include "core/thread_pool.h"
#include "image_diff_viewer/model/alignment_working_copy.h"
#include "image_diff_viewer/model/image_rotation.h"
#include "image_diff_viewer/model/sampled_planes.h"

namespace Tarnwell {
namespace {

// One stage's grid around the previous stage's best angle and offsets.
struct SearchStage {
  double angleSpan;
  double angleStep;
  int32_t offsetSpan;
  int32_t offsetStep;
  int32_t sampleStep;
  int64_t minSamples;  // a candidate needs more samples than this
};

constexpr SearchStage kStages[] = {
    {30.0, 1.0, 60, 12, 6, 30},
    {2.0, 0.25, 20, 4, 3, 100},
    {0.5, 0.05, 10, 1, 2, 150},
};

struct Candidate {
  double score = kNoAlignmentScore;
  double angle = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  bool found = false;

  // Takes other when it is valid and strictly better: scanning in order keeps the earliest.
  void Consider(const Candidate& other) {
    if (other.found && other.score < score) *this = other;
  }
};

// The angles are accumulated, not multiplied out: the stage-3 angles are meant to drift
// off the multiples of 0.05 exactly as repeated addition makes them.
std::vector<double> StageAngles(const SearchStage& stage, double centre) {
  std::vector<double> angles;
  for (double angle = centre - stage.angleSpan; angle <= centre + stage.angleSpan; angle += stage.angleStep)
    angles.push_back(angle);
  return angles;
}

std::vector<int32_t> StageOffsets(const SearchStage& stage, int32_t centre) {
  std::vector<int32_t> offsets;
  for (int32_t offset = centre - stage.offsetSpan; offset <= centre + stage.offsetSpan; offset += stage.offsetStep)
    offsets.push_back(offset);
  return offsets;
}

// The mean squared colour difference of the sampled overlap, when it has enough samples.
// The sum is kept as an integer: every partial sum stays far below 2^53, so it equals the
// same sum kept in double precision in any order, and is only quicker.
std::optional<double> ScoreCandidate(const SampledPlanes& image1, const SampledPlanes& rotated, int32_t offsetX,
                                     int32_t offsetY, const SearchStage& stage) {
  const int32_t step = stage.sampleStep;
  const int32_t yBegin = std::max(0, -offsetY);
  const int32_t yEnd = std::min(rotated.Height() - offsetY, image1.Height());
  const int32_t xBegin = std::max(0, -offsetX);
  const int32_t xEnd = std::min(rotated.Width() - offsetX, image1.Width());
  if (xBegin >= xEnd || yBegin >= yEnd) return std::nullopt;
  const int32_t columns = (xEnd - xBegin + step - 1) / step;
  const int64_t rows = (yEnd - yBegin + step - 1) / step;
  const int64_t samples = rows * columns;
  if (samples <= stage.minSamples) return std::nullopt;
  uint64_t sum = 0;
  for (int32_t y = yBegin; y < yEnd; y += step) {
    const uint8_t* const from1[3] = {image1.Samples(0, xBegin, y), image1.Samples(1, xBegin, y),
                                     image1.Samples(2, xBegin, y)};
    const int32_t x2 = xBegin + offsetX, y2 = y + offsetY;
    const uint8_t* const from2[3] = {rotated.Samples(0, x2, y2), rotated.Samples(1, x2, y2),
                                     rotated.Samples(2, x2, y2)};
    sum += SumSquaredDifferences(from1, from2, columns);
  }
  return static_cast<double>(sum) / static_cast<double>(samples);
}

// The best candidate at one angle, image 2 turned once for all offsets.
Candidate BestAtAngle(const SampledPlanes& image1, const RgbPixels& image2, double angle,
                      const std::vector<int32_t>& offsetsX, const std::vector<int32_t>& offsetsY,
                      const SearchStage& stage) {
  std::unique_ptr<uint8_t[]> turned;  // RotatePixels writes every byte
  RgbPixels rotated = image2;
  if (!IsNoRotation(angle)) {
    const RotatedSize size = RotatedSizeOf(image2.width, image2.height, angle);
    turned = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size.width) * size.height * 3);
    RotatePixels(image2, angle, turned.get(), nullptr);
    rotated = RgbPixels{turned.get(), size.width, size.height};
  }
  const SampledPlanes rotatedPlanes(rotated, stage.sampleStep);
  turned.reset();
  Candidate best;
  for (int32_t offsetX : offsetsX)
    for (int32_t offsetY : offsetsY)
      if (std::optional<double> score = ScoreCandidate(image1, rotatedPlanes, offsetX, offsetY, stage))
        best.Consider(Candidate{*score, angle, offsetX, offsetY, true});
  return best;
}

// One stage around centre; the angles run on pool when there is one, and their results are
// reduced in angle order, so the winner is the one the serial scan picks.
Candidate RunStage(const RgbPixels& pixels1, const RgbPixels& image2, const SearchStage& stage,
                   const Candidate& centre, ThreadPool* pool) {
  const SampledPlanes image1(pixels1, stage.sampleStep);
  const std::vector<double> angles = StageAngles(stage, centre.angle);
  const std::vector<int32_t> offsetsX = StageOffsets(stage, centre.offsetX);
  const std::vector<int32_t> offsetsY = StageOffsets(stage, centre.offsetY);
  Candidate best;
  if (!pool) {
    for (double angle : angles) best.Consider(BestAtAngle(image1, image2, angle, offsetsX, offsetsY, stage));
    return best;
  }
  TaskGroup<Candidate> tasks;
  for (double angle : angles)
    tasks.Add(pool->Submit([&, angle] { return BestAtAngle(image1, image2, angle, offsetsX, offsetsY, stage); }));
  for (auto& task : tasks.Tasks()) best.Consider(task.get());
  return best;
}

}  // namespace

AlignmentEstimate DetectAlignment(const wxImage& image1, const wxImage& image2, ThreadPool* pool) {
  if (!image1.IsOk() || !image2.IsOk()) return AlignmentEstimate{};
  const AlignmentWorkingCopy copy1 = MakeAlignmentWorkingCopy(image1);
  const AlignmentWorkingCopy copy2 = MakeAlignmentWorkingCopy(image2);
  const RgbPixels pixels1 = PixelsOf(copy1.image);
  const RgbPixels pixels2 = PixelsOf(copy2.image);
  Candidate centre;  // angle 0, offsets (0, 0) until a stage finds better
  Candidate last;
  for (const SearchStage& stage : kStages) {
    last = RunStage(pixels1, pixels2, stage, centre, pool);
    if (last.found) centre = last;
  }
  AlignmentEstimate estimate;
  estimate.angle = centre.angle;
  estimate.offsetX = static_cast<int32_t>(centre.offsetX / copy2.factor);
  estimate.offsetY = static_cast<int32_t>(centre.offsetY / copy2.factor);
  estimate.score = last.found ? last.score : kNoAlignmentScore;
  return estimate;
}

AlignmentEstimate DetectAlignment(const wxImage& image1, const wxImage& image2) {
  return DetectAlignment(image1, image2, ThreadPool::Instance());
}

}  // namespace Tarnwell
