// Records one comparison of <rows> three-source rows into <database> and prints the time taken.
// Usage: bench_history <database> <rows>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/comparison_history.h"

using namespace Tarnwell;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <database> <rows>\n", argv[0]);
    return 2;
  }
  const int rowCount = std::atoi(argv[2]);
  std::vector<SourceLocation> sources{SourceLocation("/bench/a"), SourceLocation("/bench/b"), SourceLocation("/bench/c")};
  std::vector<ComparisonResult> rows(static_cast<size_t>(rowCount));
  for (int i = 0; i < rowCount; ++i) {
    ComparisonResult& row = rows[static_cast<size_t>(i)];
    row.relativePath = "dir" + std::to_string(i / 100) + "/file" + std::to_string(i) + ".txt";
    row.status = i % 3 ? "Identical" : "Different sizes";
    for (uint64_t s = 0; s < 3; ++s) {
      FileInstance instance;
      instance.sourceIndex = s;
      instance.exists = (i + s) % 7 != 0;
      instance.size = instance.exists ? 1000 + i : 0;
      instance.absolutePath = instance.exists ? sources[s].location + "/" + row.relativePath : "";
      instance.modified = "2024-01-31 14:25:01";
      row.instances.push_back(instance);
    }
  }

  ComparisonHistory history;
  std::string error;
  if (!history.Open(argv[1], &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  int64_t session = history.RecordComparison(sources, rows);
  auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (session < 0) return 1;
  std::printf("%.1f\n", elapsed);
  return 0;
}
