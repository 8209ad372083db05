// Times the N-way viewer's comparison run on two long files: the panes' texts, syntax colours,
// row colours and marks. Needs a display: bench/viewer_render.sh runs it under xvfb-run.
// Usage: bench_viewer_render [lines]
#include <wx/app.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
#include "platform/temp_folder.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace {

using Clock = std::chrono::steady_clock;

// A C++-like file of count lines; with changed, every tenth line differs.
std::string MakeSource(size_t count, bool changed) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (changed && i % 10 == 3)
      text += "  int value" + std::to_string(i) + " = compute(" + std::to_string(i * 7) + ");  // changed\n";
    else
      text += "  int value" + std::to_string(i) + " = compute(" + std::to_string(i) + ");\n";
  }
  return text;
}

double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const size_t lines = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) return 1;

  const std::filesystem::path folder = Tarnwell::MakePrivateTempFolder("twl_viewer_bench_");
  if (folder.empty()) return 1;
  const std::string first = folder / "1.cpp", second = folder / "2.cpp";
  if (!Tarnwell::WriteFileAtomically(first, MakeSource(lines, false)) ||
      !Tarnwell::WriteFileAtomically(second, MakeSource(lines, true))) {
    std::fprintf(stderr, "cannot write the test files in %s\n", folder.c_str());
    return 1;
  }

  Clock::time_point start = Clock::now();
  auto* dialog = new Tarnwell::NWayDiffViewerDialog(nullptr, {first, second}, {}, "bench.cpp", false);
  dialog->Show();
  const double opened = Milliseconds(start);
  Settle();
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    start = Clock::now();
    dialog->RunComparison();
    best = std::min(best, Milliseconds(start));
    Settle();
  }
  std::printf("lines per file: %zu\n", lines);
  std::printf("window opened (first comparison included): %.0f ms\n", opened);
  std::printf("RunComparison, best of 3: %.0f ms (%d bands)\n", best, dialog->bandCount);
  dialog->Destroy();
  Settle();
  std::filesystem::remove_all(folder);
  wxEntryCleanup();
  return 0;
}
