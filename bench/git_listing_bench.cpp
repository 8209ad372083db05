// Lists the tree of <ref> in the repository <path> <runs> times, each with a fresh
// repository cache (open, resolve, walk, sizes), and prints the best time in milliseconds
// and the number of files.
// Usage: bench_git_listing <path> <ref> [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sources/git_location.h"
#include "sources/git_repository_cache.h"

using namespace Tarnwell;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <path> <ref> [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  SourceLocation source = MakeGitLocation(argv[1], argv[2], GIT_REF_BRANCH);
  double best = 0;
  size_t files = 0;
  for (int run = 0; run < runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    GitRepositoryCache cache;
    files = cache.ListTree(source, nullptr).size();
    double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (run == 0 || elapsed < best) best = elapsed;
  }
  if (files == 0) {
    std::fprintf(stderr, "nothing listed\n");
    return 1;
  }
  std::printf("%.1f %zu\n", best, files);
  return 0;
}
