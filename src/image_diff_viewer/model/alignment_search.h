#pragma once
#include <wx/image.h>

#include "image_diff_viewer/model/alignment_estimate.h"

namespace Tarnwell {

class ThreadPool;

// Searches the rotation and offset that make image2 match image1 best, in three stages of
// growing precision on working copies of at most 1536 pixels on the longer side
// (MakeAlignmentWorkingCopy of each image, reduced independently):
//   stage 1: angles −30…30 step 1, offsets −60…60 step 12, every 6th pixel, valid above 30 samples;
//   stage 2: best angle ± 2 step 0.25, best offsets ± 20 step 4, every 3rd pixel, above 100;
//   stage 3: best angle ± 0.5 in accumulated steps of 0.05, best offsets ± 10 step 1, every
//            2nd pixel, above 150.
// A candidate (angle, ox, oy) compares image 1's pixel (x, y) with pixel (x + ox, y + oy) of
// image 2 turned by RotatePixels, over the sampled positions where both exist; its score is
// the mean of the squared red, green and blue differences (the turned image's empty corners
// count as black). Each stage starts from the score 1e9 and scans angles, then ox, then oy
// upwards; a valid candidate wins only with a strictly lower score, so the earliest of equal
// scores stays. A stage with no valid candidate keeps the previous stage's angle and offsets.
// The result's offsets are the best ones divided by image 2's reduction factor (truncated
// toward zero); its score is stage 3's best, 1e9 when stage 3 found no valid candidate.
// An invalid image gives the estimate of no candidate (angle 0, offsets 0, score 1e9).
// The per-angle work runs on pool, or on the calling thread alone when pool is null; the
// result is the same either way. Never call it from a task of pool itself. Throws
// std::bad_alloc when the rotated copies do not fit in memory.
AlignmentEstimate DetectAlignment(const wxImage& image1, const wxImage& image2, ThreadPool* pool);

// DetectAlignment on the process-wide pool.
AlignmentEstimate DetectAlignment(const wxImage& image1, const wxImage& image2);

}  // namespace Tarnwell
