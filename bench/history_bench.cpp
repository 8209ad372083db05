// Records <runs> comparisons (1 unless given) of <rows> three-source rows into <database> and
// prints the time the last one took; with --clear, deletes every stored comparison the way
// Clear History does (or session by session with --row-by-row) and prints the time taken.
// Usage: bench_history <database> <rows> [runs]
//        bench_history --clear <database> [--row-by-row]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/comparison_history.h"

using namespace Tarnwell;

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The rows are built once and recorded runs times; only the time of the last call is printed.
int Record(ComparisonHistory& history, int rowCount, int runs) {
  std::vector<SourceLocation> sources{SourceLocation("/bench/a"), SourceLocation("/bench/b"), SourceLocation("/bench/c")};
  std::vector<ComparisonResult> rows(static_cast<size_t>(rowCount));
  for (int i = 0; i < rowCount; ++i) {
    ComparisonResult& row = rows[static_cast<size_t>(i)];
    row.relativePath = "dir" + std::to_string(i / 100) + "/file" + std::to_string(i) + ".txt";
    // Rows 0, 3, 6 and so on are marked "Different sizes"; all others are marked "Identical".
    row.status = i % 3 ? "Identical" : "Different sizes";
    for (uint64_t s = 0; s < 3; ++s) {
      FileInstance instance;
      instance.sourceIndex = s;
      // An instance is missing when (i + s) is a multiple of 7: row 0 lacks source 0 and row 5
      // lacks source 2. A missing instance gets size 0 and an empty path.
      instance.exists = (i + s) % 7 != 0;
      instance.size = instance.exists ? 1000 + i : 0;
      instance.absolutePath = instance.exists ? sources[s].location + "/" + row.relativePath : "";
      instance.modified = "2024-01-31 14:25:01";
      row.instances.push_back(instance);
    }
  }
  double elapsed = 0;
  for (int run = 0; run < runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    // A negative result from RecordComparison stops the run with exit code 1.
    if (history.RecordComparison(sources, rows) < 0) return 1;
    elapsed = MillisecondsSince(start);
  }
  std::printf("%.1f\n", elapsed);
  return 0;
}

int Clear(ComparisonHistory& history, bool rowByRow) {
  auto start = std::chrono::steady_clock::now();
  // WithDatabase hands back the lambda's count of sessions that were not deleted.
  const size_t failed = history.WithDatabase([rowByRow](ResultDatabase& database) {
    std::vector<int64_t> ids;
    for (const StoredSession& session : database.ListSessions()) ids.push_back(session.id);
    // All ids go to one DeleteSessions call; with --row-by-row, there is one DeleteSession call
    // per id instead.
    if (!rowByRow) return database.DeleteSessions(ids);
    size_t refused = 0;
    for (int64_t id : ids)
      if (!database.DeleteSession(id)) ++refused;
    return refused;
  });
  if (failed > 0) return 1;
  std::printf("%.1f\n", MillisecondsSince(start));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool clear = argc >= 3 && std::strcmp(argv[1], "--clear") == 0;
  const bool rowByRow = clear && argc == 4 && std::strcmp(argv[3], "--row-by-row") == 0;
  // Clear mode takes exactly three arguments, or four with --row-by-row, so "--clear db extra"
  // prints the usage. Record mode takes three or four.
  if (clear ? argc != 3 && !rowByRow : argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <database> <rows> [runs]\n       %s --clear <database> [--row-by-row]\n", argv[0],
                 argv[0]);
    return 2;
  }
  ComparisonHistory history;
  std::string error;
  if (!history.Open(clear ? argv[2] : argv[1], &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (clear) return Clear(history, rowByRow);
  // Runs defaults to 1. A value that atoi cannot parse gives 0 runs, which prints 0.0.
  return Record(history, std::atoi(argv[2]), argc == 4 ? std::atoi(argv[3]) : 1);
}
