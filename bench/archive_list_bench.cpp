// Lists an archive with ArchiveReader a number of times and prints the best wall time in
// milliseconds (first output line) and the entry count (second line).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "sources/archive_reader.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_archive_list <archive> [runs]\n");
    return 2;
  }
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  double best = 1e300;
  size_t count = 0;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    Tarnwell::ArchiveReader reader;
    if (!reader.Open(argv[1], "")) {
      std::fprintf(stderr, "%s\n", reader.LastError().c_str());
      return 1;
    }
    count = reader.ListEntries().size();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, ms);
  }
  std::printf("%.2f\n%zu\n", best, count);
  return 0;
}
