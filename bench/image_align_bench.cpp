// DetectAlignment on one image pair, first on the calling thread alone, then on the thread
// pool: prints both results and times, and fails when the two results differ.
// Usage: bench_image_align IMAGE1 IMAGE2
#include <chrono>
#include <cstdio>

#include "core/thread_pool.h"
#include "engine/similarity/grey_image.h"
#include "image_diff_viewer/model/alignment_search.h"

namespace {

// An image that fails to load stays not IsOk; main checks this for both images.
wxImage Load(const char* path) {
  wxImage image;
  image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_ANY);
  return image;
}

// Runs the detection once and stores its duration in seconds. With a null pool, the output line is
// labelled serial.
Tarnwell::AlignmentEstimate Timed(const wxImage& image1, const wxImage& image2, Tarnwell::ThreadPool* pool,
                                  double& seconds) {
  const auto start = std::chrono::steady_clock::now();
  Tarnwell::AlignmentEstimate estimate = Tarnwell::DetectAlignment(image1, image2, pool);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-9s angle %.4f  offset %d,%d  score %.3f  seconds %.3f\n", pool ? "parallel" : "serial",
              estimate.angle, estimate.offsetX, estimate.offsetY, estimate.score, seconds);
  return estimate;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IMAGE1 IMAGE2\n", argv[0]);
    return 2;
  }
  // Done before either Load call, so LoadFile with wxBITMAP_TYPE_ANY has handlers to decode the
  // files.
  Tarnwell::RegisterImageHandlers();
  const wxImage image1 = Load(argv[1]);
  const wxImage image2 = Load(argv[2]);
  if (!image1.IsOk() || !image2.IsOk()) {
    std::fprintf(stderr, "bench_image_align: an image does not load\n");
    return 1;
  }
  std::printf("images %dx%d and %dx%d, %zu pool workers\n", image1.GetWidth(), image1.GetHeight(), image2.GetWidth(),
              image2.GetHeight(), Tarnwell::ThreadPool::Instance()->WorkerCount());
  double serialSeconds = 0, parallelSeconds = 0;
  const Tarnwell::AlignmentEstimate serial = Timed(image1, image2, nullptr, serialSeconds);
  const Tarnwell::AlignmentEstimate parallel = Timed(image1, image2, Tarnwell::ThreadPool::Instance(), parallelSeconds);
  // Above 1 means the pool was faster: 2.0 s serial against 0.5 s parallel prints 4.00.
  std::printf("ratio serial / parallel: %.2f\n", serialSeconds / parallelSeconds);
  // Floating-point values are compared exactly, so the parallel search must give bit-identical
  // angle and score, not just close ones.
  const bool same = serial.angle == parallel.angle && serial.offsetX == parallel.offsetX &&
                    serial.offsetY == parallel.offsetY && serial.score == parallel.score;
  if (!same) std::printf("the serial and parallel results differ\n");
  return same ? 0 : 1;
}
