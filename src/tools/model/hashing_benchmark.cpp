/*
 * Times SHA-256 hashing of a fixed set of files at several thread counts and formats the report.
 * RunHashingBenchmark makes a private temp folder and writes kBenchmarkFileCount files of
 * kBenchmarkFileBytes 'A' bytes each. For each thread count it calls HashAll, which clears the
 * process-wide hash cache so that each pass hashes the files again rather than reusing earlier
 * results. Speedups are measured against the first pass, each row and gauge value goes to onPass,
 * and the files and folder are removed before the summary or the failure text is returned.
 */
#include "tools/model/hashing_benchmark.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>

#include "core/thread_pool.h"
#include "engine/file_sha256.h"
#include "engine/hash_cache.h"
#include "platform/fd_io.h"
#include "platform/temp_folder.h"

namespace Tarnwell {
namespace {

// Fifty-two dashes, drawn under the header and again before the summary.
const std::string kRule(52, '-');

// Pads but never cuts, so a longer text pushes the later columns to the right.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string Formatted(const char* format, double value) {
  char text[64];
  // snprintf stops at 63 characters and always ends the text with a terminator.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Writes the test files into folder; the paths it made, or the failure text in *failure.
std::vector<std::string> WriteTestFiles(const std::string& folder, std::string* failure) {
  const std::string block(kBenchmarkFileBytes, 'A');
  std::vector<std::string> paths;
  for (int i = 0; i < kBenchmarkFileCount; ++i) {
    const std::string name = "bench_" + std::to_string(i) + ".dat";
    const std::string path = folder + "/" + name;
    // O_EXCL and O_NOFOLLOW make the open fail rather than reuse an existing file or follow a link
    // at that name; the file is made with mode 0600.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      *failure = "Could not write test file: " + name + "\n";
      // Returns the paths made so far; the non-empty failure then keeps every pass from running.
      return paths;
    }
    // Recorded before the write, so a file whose write fails is still removed by RemoveMade.
    paths.push_back(path);
    const bool written = WriteAllToFd(fd, block);
    if (::close(fd) != 0 || !written) {
      *failure = "Could not write test file: " + name + "\n";
      return paths;
    }
  }
  return paths;
}

double HashAll(const std::vector<std::string>& paths, unsigned threads) {
  HashCache::Instance().Clear();
  const auto start = std::chrono::steady_clock::now();
  // A single thread runs on the caller's thread, with no pool at all.
  if (threads == 1) {
    for (const std::string& path : paths) ComputeFileSha256(path);
  } else {
    ThreadPool pool(threads, true);
    std::vector<std::future<std::string>> results;
    results.reserve(paths.size());
    // The lambda holds a reference to an element of paths; every future is waited on before the
    // pool and this block end.
    for (const std::string& path : paths) results.push_back(pool.Submit([&path] { return ComputeFileSha256(path); }));
    for (auto& result : results) result.wait();
  }
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void RemoveMade(const std::string& folder, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) ::unlink(path.c_str());
  ::rmdir(folder.c_str());
}

}  // namespace

// For example, a reported 0 becomes 1, and 12 stays 12.
unsigned BenchmarkHardwareThreads(unsigned reported) { return reported == 0 ? 1 : reported; }

std::vector<unsigned> BenchmarkThreadCounts(unsigned hardwareThreads) {
  std::vector<unsigned> counts = {1, 2, 4, 8};
  // For example, 16 gives {1, 2, 4, 8, 16}, exactly 8 adds nothing, and a 4-thread machine still
  // runs the 8-thread pass.
  if (hardwareThreads > 8) counts.push_back(hardwareThreads);
  return counts;
}

std::string BenchmarkHeader(unsigned hardwareThreads) {
  char text[256];
  std::snprintf(text, sizeof text,
                "Machine: %u hardware threads\nTest:    100 x 1 MB files, SHA-256\n\n%-10s %-14s %-14s %-10s\n%s\n",
                hardwareThreads, "Threads", "Duration", "Files/sec", "Speedup", kRule.c_str());
  return text;
}

std::string BenchmarkRow(unsigned threads, double milliseconds, double speedup) {
  // The floor avoids a division by zero; 2000 ms gives 100 * 1000 / 2000 = 50 f/s.
  const double filesPerSecond = kBenchmarkFileCount * 1000.0 / std::max(milliseconds, 1e-6);
  return Padded(std::to_string(threads), 10) +
         Padded(std::to_string(static_cast<long long>(milliseconds)) + " ms", 14) +
         Padded(Formatted("%.0f", filesPerSecond) + " f/s", 14) + Formatted("%.2f", speedup) + "x";
}

int BenchmarkProgress(size_t pass, size_t passCount) {
  // Integer division rounds down, so pass 2 of 3 gives 66, and the last pass always gives 100.
  return passCount == 0 ? 100 : static_cast<int>(pass * 100 / passCount);
}

std::string BenchmarkSummary(const std::vector<BenchmarkPass>& passes) {
  if (passes.empty()) return std::string();
  // min_element keeps the first of any equal fastest passes.
  const auto best = std::min_element(passes.begin(), passes.end(), [](const BenchmarkPass& a, const BenchmarkPass& b) {
    return a.milliseconds < b.milliseconds;
  });
  std::string text = "\n" + kRule + "\nBest: " + std::to_string(best->threads) + " threads\n\n" +
                     "Thread efficiency (speedup / threads):\n";
  for (const BenchmarkPass& pass : passes) {
    char line[64];
    // For example, speedup 3.20 at 4 threads gives 0.80; the first pass always has speedup 1, so
    // at one thread it shows 1.00.
    std::snprintf(line, sizeof line, "  %3u threads: %.2f\n", pass.threads, pass.speedup / pass.threads);
    text += line;
  }
  return text + "  (Run again to see stability; results vary with system load)\n";
}

std::string RunHashingBenchmark(const std::vector<unsigned>& threadCounts,
                                const std::function<void(const std::string& row, int percent)>& onPass) {
  const std::string folder = MakePrivateTempFolder("twl_benchmark_");
  // An empty result means no folder was made, so there is nothing to clean up.
  if (folder.empty()) return "Could not create the benchmark folder in " + SystemTempFolder() + "\n";
  std::string failure;
  const std::vector<std::string> paths = WriteTestFiles(folder, &failure);
  std::vector<BenchmarkPass> passes;
  try {
    // The loop never starts when writing the files failed.
    for (size_t i = 0; failure.empty() && i < threadCounts.size(); ++i) {
      const unsigned threads = threadCounts[i];
      // Clamped so that the speedup division below never divides by zero.
      const double milliseconds = std::max(HashAll(paths, threads), 1e-6);
      // Measured against the first pass: 800 ms first and 250 ms now gives 3.20.
      const double baseline = passes.empty() ? milliseconds : passes.front().milliseconds;
      passes.push_back({threads, milliseconds, baseline / milliseconds});
      onPass(BenchmarkRow(threads, milliseconds, passes.back().speedup), BenchmarkProgress(i + 1, threadCounts.size()));
    }
  } catch (const std::exception& e) {
    // An exception from the pool or from hashing becomes the failure text, and cleanup below still
    // runs.
    failure = std::string("The benchmark stopped: ") + e.what() + "\n";
  }
  // Runs on every path that made the folder, whether the run succeeded or failed.
  RemoveMade(folder, paths);
  return failure.empty() ? BenchmarkSummary(passes) : failure;
}

}  // namespace Tarnwell
