// Applies a patch file to a folder with ApplyPatch and prints the seconds it took (reading
// and parsing the patch included), or the messages and exit code 1 when an entry failed.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/patch_applier.h"
#include "analysis/patch_reader.h"
#include "analysis/whole_file.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PATCH FOLDER\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::vector<Tarnwell::PatchFileEntry> entries = Tarnwell::ParsePatchFile(Tarnwell::ReadWholeFile(argv[1]));
  std::vector<std::string> messages;
  const bool applied = Tarnwell::ApplyPatch(entries, std::vector<bool>(entries.size(), true), argv[2], messages);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const std::string& message : messages) std::fprintf(stderr, "%s\n", message.c_str());
  std::printf("%.6f\n", seconds);
  return applied ? 0 : 1;
}
