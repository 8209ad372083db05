#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Tarnwell {

// The hashing benchmark's plan and report, and the run itself without a window.

inline constexpr int kBenchmarkFileCount = 100;
inline constexpr size_t kBenchmarkFileBytes = 1048576;

// The hardware thread count the report names: reported, or 1 when the system reports 0.
unsigned BenchmarkHardwareThreads(unsigned reported);

// The passes' thread counts: 1, 2, 4, 8, then hardwareThreads when it is above 8.
std::vector<unsigned> BenchmarkThreadCounts(unsigned hardwareThreads);

// The log's header: the machine line, the test line, the column titles and a rule of 52 "-".
std::string BenchmarkHeader(unsigned hardwareThreads);

// One pass's row: threads, "N ms", "N f/s" and "1.00x", its columns starting at 0, 10, 24, 38.
std::string BenchmarkRow(unsigned threads, double milliseconds, double speedup);

// The gauge's value after pass (counted from 1) of passCount.
int BenchmarkProgress(size_t pass, size_t passCount);

struct BenchmarkPass {
  unsigned threads = 0;
  double milliseconds = 0;
  double speedup = 0;
};

// The text after the table: the best thread count and each pass's efficiency.
std::string BenchmarkSummary(const std::vector<BenchmarkPass>& passes);

// One run: writes the test files into a new private folder of the temp folder, hashes them
// once per thread count (one thread: on the caller's thread; more: on a pool of exactly that
// many workers, the process's hash cache cleared before each pass), hands each pass's row and
// gauge value to onPass, removes the files it made and the folder, and returns the text that
// ends the log: the summary, or what stopped the run (a folder or file that could not be made).
std::string RunHashingBenchmark(const std::vector<unsigned>& threadCounts,
                                const std::function<void(const std::string& row, int percent)>& onPass);

}  // namespace Tarnwell
