// Diffs two files with LineDiff and prints "<removed lines> <added lines> <seconds>", the
// seconds being the best of the given number of runs (default 5), reading included.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/line_diff.h"
#include "platform/atomic_file.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OLD NEW [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  double best = 1e9;
  long removed = 0, added = 0;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    std::string text1, text2;
    if (!Tarnwell::ReadWholeFileBytes(argv[1], text1) || !Tarnwell::ReadWholeFileBytes(argv[2], text2)) {
      std::fprintf(stderr, "cannot read the files\n");
      return 1;
    }
    removed = added = 0;
    for (const Tarnwell::DiffHunk& hunk : Tarnwell::LineDiff(text1, text2)) {
      if (hunk.kind == Tarnwell::DiffHunkKind::Equal) continue;
      removed += hunk.count1;
      added += hunk.count2;
    }
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("%ld %ld %.6f\n", removed, added, best);
  return 0;
}
