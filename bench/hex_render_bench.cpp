// Times the hex view on a file just past its 1 MiB cap: opening it (read and render) and a
// Ctrl+wheel zoom step (a full render again), against xxd dumping the same mebibyte. Needs a
// display: bench/hex_render.sh runs it under xvfb-run.
#include <wx/app.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "compare/hex_compare_dialog.h"
#include "platform/atomic_file.h"
#include "platform/temp_folder.h"
#include "window_bench.h"

namespace {

using Tarnwell::Bench::Settle;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Depth-first search of the dialog's children that returns the first text control found, or
// nullptr.
wxTextCtrl* PaneOf(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* pane = dynamic_cast<wxTextCtrl*>(child)) return pane;
    if (wxTextCtrl* below = PaneOf(child)) return below;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) return 1;

  const std::filesystem::path folder = Tarnwell::MakePrivateTempFolder("twl_hex_bench_");
  if (folder.empty()) return 1;
  const std::string file = folder / "data.bin";
  // One byte past 1 MiB, so the view's cap applies. The fixed seed makes every run write the same
  // bytes.
  std::string bytes(1048577, '\0');
  std::mt19937 random(81);
  for (char& byte : bytes) byte = static_cast<char>(random());
  if (!Tarnwell::WriteFileAtomically(file, bytes)) return 1;

  Clock::time_point start = Clock::now();
  // xxd gets only the first 1048576 bytes, the part the view shows, and any nonzero exit status
  // ends the run.
  if (std::system(("head -c 1048576 '" + file + "' | xxd -u -g1 > /dev/null").c_str()) != 0) return 1;
  const double xxd = Milliseconds(start);

  start = Clock::now();
  auto* dialog = new Tarnwell::HexCompareDialog(nullptr, file);
  // Only the constructor is timed; the drawing that follows during Settle is not included.
  const double opened = Milliseconds(start);
  Settle();

  wxTextCtrl* pane = PaneOf(dialog);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.SetEventObject(pane);
  // A rotation equal to the delta is one notch; with Ctrl held, the pane treats it as a zoom step.
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  wheel.SetControlDown(true);
  start = Clock::now();
  // ProcessEvent runs the handler before it returns, so the time covers the full render.
  pane->GetEventHandler()->ProcessEvent(wheel);
  const double zoomed = Milliseconds(start);
  Settle();

  std::printf("bytes shown: 1048576 (file of 1048577)\n");
  std::printf("xxd -u -g1 of the first MiB: %.0f ms\n", xxd);
  std::printf("hex view opened (read and render): %.0f ms (%.1fx xxd)\n", opened, opened / xxd);
  std::printf("Ctrl+wheel zoom step (render again): %.0f ms (%.1fx xxd)\n", zoomed, zoomed / xxd);
  dialog->Destroy();
  Settle();
  std::filesystem::remove_all(folder);
  wxEntryCleanup();
  return 0;
}
