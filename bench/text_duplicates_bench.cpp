// Times SimilarityEngine::FindDuplicates over text files of 300 lines, every tenth a near copy
// of the one before, against cat reading them all once. Usage: bench_text_duplicates [files]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/similarity/similarity_engine.h"
#include "platform/atomic_file.h"
#include "platform/temp_folder.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 1500;
  const std::filesystem::path folder = Tarnwell::MakePrivateTempFolder("twl_text_dup_bench_");
  if (folder.empty()) return 1;
  std::vector<std::string> paths;
  for (int f = 0; f < files; ++f) {
    const int source = f % 10 == 9 ? f - 1 : f;  // a near copy of the file before
    std::string text;
    for (int line = 0; line < 300; ++line)
      text += "word" + std::to_string(source * 1000 + line) + " term" + std::to_string(source) + " line " +
              std::to_string(line) + (f != source && line == 5 ? " edited" : "") + "\n";
    paths.push_back(folder / ("file" + std::to_string(f) + ".txt"));
    if (!Tarnwell::WriteFileAtomically(paths.back(), text)) return 1;
  }

  auto start = std::chrono::steady_clock::now();
  if (std::system(("cat '" + folder.string() + "'/*.txt > /dev/null").c_str()) != 0) return 1;
  const double cat = Seconds(start);

  Tarnwell::SimilarityEngine engine;
  engine.cacheEnabled = false;  // every pair scored, as in a first search
  start = std::chrono::steady_clock::now();
  const std::vector<Tarnwell::SimilarityResult> found = engine.FindDuplicates(paths, 0.9);
  const double search = Seconds(start);

  std::printf("files: %d (%zu pairs), pairs found at 90%%: %zu\n", files,
              static_cast<size_t>(files) * (files - 1) / 2, found.size());
  std::printf("cat of every file: %.3f s\n", cat);
  std::printf("FindDuplicates: %.2f s (%.0fx cat)\n", search, search / cat);
  std::filesystem::remove_all(folder);
  return 0;
}
