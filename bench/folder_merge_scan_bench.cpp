// Scans and classifies three trees as the three-way folder merge window does when it opens
// and prints "<items> <conflicts> <seconds>".
#include <chrono>
#include <cstdio>

#include "dialogs/model/three_way_folder_merge_model.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s BASE OURS THEIRS\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  Tarnwell::ThreeWayFolderMergeModel model(argv[1], argv[2], argv[3], "BASE", "OURS", "THEIRS");
  model.ScanAndClassify();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu %zu %.6f\n", model.items.size(), model.conflictRows.size(), seconds);
  return 0;
}
