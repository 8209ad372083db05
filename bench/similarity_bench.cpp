// FindDuplicates over every file of a folder: prints the time, the number of image decodes
// and the pairs found.
// Usage: bench_similarity FOLDER [THRESHOLD]   (threshold 0.9 by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/similarity/grey_image.h"
#include "engine/similarity/similarity_engine.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [THRESHOLD]\n", argv[0]);
    return 2;
  }
  double threshold = argc > 2 ? std::atof(argv[2]) : 0.9;
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    if (entry.is_regular_file()) paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());

  Tarnwell::SimilarityEngine engine;
  uint64_t decodesBefore = Tarnwell::ImageDecodeCount();
  auto start = std::chrono::steady_clock::now();
  std::vector<Tarnwell::SimilarityResult> results = engine.FindDuplicates(paths, threshold);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("files %zu  pairs scored %zu  pairs found %zu  decodes %llu  seconds %.3f\n", paths.size(),
              paths.size() * (paths.size() - 1) / 2, results.size(),
              static_cast<unsigned long long>(Tarnwell::ImageDecodeCount() - decodesBefore), seconds);
  return 0;
}
