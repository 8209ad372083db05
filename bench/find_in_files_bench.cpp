// Searches every file listed in <list> (one path a line) as "Find in Files" does and prints
// the number of matching lines and the time taken in milliseconds.
// Usage: bench_find_in_files <list> <pattern> plain|regex [case]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "dialogs/model/find_in_files.h"

using namespace Tarnwell;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <list> <pattern> plain|regex [case]\n", argv[0]);
    return 2;
  }
  SearchedFiles files;
  std::ifstream list(argv[1]);
  for (std::string path; std::getline(list, path);) files.paths.push_back(path);
  const bool regex = std::string(argv[3]) == "regex";
  const bool caseSensitive = argc > 4 && std::string(argv[4]) == "case";
  const auto start = std::chrono::steady_clock::now();
  const FindOutcome outcome = SearchFiles(files, argv[2], regex, caseSensitive);
  const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (outcome.invalidPattern) return 1;
  std::printf("%zu %.1f\n", outcome.matches.size(), elapsed);
  return 0;
}
