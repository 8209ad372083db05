// Lists a folder with LocalFileProvider and prints "<files> <seconds>", the best of the
// given number of runs (default 3).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sources/local_file_provider.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  Tarnwell::SourceLocation source{std::string(argv[1])};
  double best = 1e9;
  size_t files = 0;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    files = Tarnwell::LocalFileProvider().ListFiles(source, Tarnwell::ScanOptions{}, nullptr).size();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("%zu %.6f\n", files, best);
  return 0;
}
