// Deep N-way comparison of two folders, as the console's compare command runs it (default
// options with deepComparison; "--no-alignment" switches smart alignment off). Clears the
// hash cache before each run and prints, for the best of the runs:
//   <rows> <differing rows> <run seconds> <content-check seconds> <bytes hashed> <threads> <peak RSS KiB>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/thread_pool.h"
#include "engine/hash_cache.h"
#include "engine/nway_comparison_engine.h"

using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FIRST SECOND [RUNS] [--no-alignment]\n", argv[0]);
    return 2;
  }
  using namespace Tarnwell;
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const std::vector<SourceLocation> sources{SourceLocation(argv[1]), SourceLocation(argv[2])};
  ComparisonOptions options;
  options.deepComparison = true;
  options.enableAlignment = !(argc > 4 && std::string(argv[4]) == "--no-alignment");

  double bestRun = 1e9, bestContent = 0;
  size_t rowCount = 0, differing = 0;
  unsigned long long hashed = 0;
  for (int run = 0; run < runs; ++run) {
    HashCache::Instance().Clear();
    Clock::time_point contentStart{}, contentEnd{};
    auto progress = [&](const std::string& message, int) {
      if (message == "Performing deep content comparison...") contentStart = Clock::now();
      if (message.rfind("Complete - ", 0) == 0) contentEnd = Clock::now();
    };
    auto start = Clock::now();
    auto rows = NWayComparisonEngine().RunNWayComparison(sources, options, progress, nullptr);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds >= bestRun) continue;
    bestRun = seconds;
    bestContent = std::chrono::duration<double>(contentEnd - contentStart).count();
    rowCount = rows.size();
    differing = 0;
    hashed = 0;
    for (const ComparisonResult& row : rows) {
      if (row.contentDifferent) ++differing;
      for (const FileInstance& instance : row.instances)
        if (!instance.hash.empty()) hashed += static_cast<unsigned long long>(instance.size);
    }
  }
  struct rusage usage;
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("%zu %zu %.6f %.6f %llu %zu %ld\n", rowCount, differing, bestRun, bestContent, hashed,
              ThreadPool::Instance()->WorkerCount(), usage.ru_maxrss);
  return 0;
}
