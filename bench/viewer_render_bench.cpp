// Times the N-way viewer on the files given: the window opened until its panes are first drawn
// (first comparison included), RunComparison again (as after toggling Ignore Whitespace), and
// scrolling every pane page by page to the end and back, each page drawn before the next;
// scrolling every pane sideways to the right end of a long line in 100 steps; and the peak
// memory. The viewer opens from the main window, so a window like it is opened and
// closed first (WarmUpToolkit); with --first-window the viewer is the program's first window
// (the toolkit's start-up included) and only its opening is timed.
// Needs a display: bench/viewer_render.sh makes the files and runs it under xvfb-run.
// Usage: bench_viewer_render [--first-window] file1 file2 [file3...]
// Prints one line: open ms, RunComparison ms (best of 3), median and slowest page ms, pages,
// median and slowest sideways step ms, steps (0 when no pane is wider than its view), peak
// KiB, KiB before the window was made; with --first-window the open ms alone.
#include <gtk/gtk.h>
#include <sys/resource.h>
#include <wx/app.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/freed_memory.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "first_frame.h"
#include "window_bench.h"

namespace {

using Tarnwell::Bench::Settle;
using Tarnwell::Bench::WaitUntilDrawn;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long PeakKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Draws every pane now, as the next frame would.
void Draw(Tarnwell::NWayDiffViewerDialog& dialog) {
  for (Tarnwell::SourcePane& pane : dialog.sourcePanes)
    if (pane.text != nullptr) pane.text->Update();
}

// Scrolls every pane by delta pages until the first pane stops moving; the time of each page.
std::vector<double> ScrollThrough(Tarnwell::NWayDiffViewerDialog& dialog, int delta) {
  std::vector<double> pages;
  Tarnwell::PaneScroller& first = *dialog.sourcePanes.front().scroller;
  for (;;) {
    const int before = first.VInfo().pos;
    const Clock::time_point start = Clock::now();
    for (Tarnwell::SourcePane& pane : dialog.sourcePanes)
      if (pane.scroller != nullptr) pane.scroller->ScrollPages(delta);
    Draw(dialog);
    wxTheApp->Yield(true);
    pages.push_back(Milliseconds(start));
    if (first.VInfo().pos == before) break;
  }
  return pages;
}

GtkAdjustment* HorizontalOf(const Tarnwell::SourcePane& pane) {
  GtkWidget* scrolled = static_cast<GtkWidget*>(pane.text->GetHandle());
  return gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(gtk_bin_get_child(GTK_BIN(scrolled))));
}

// Scrolls every pane right in `steps` steps of a hundredth of what it can scroll (at least its
// visible width), as when the scroll bar's thumb is dragged along a long line, until the first
// pane is at its right end; the time of each step, drawn before the next.
std::vector<double> ScrollSideways(Tarnwell::NWayDiffViewerDialog& dialog, int steps) {
  std::vector<double> times;
  GtkAdjustment* first = HorizontalOf(dialog.sourcePanes.front());
  for (int step = 0; step < steps; ++step) {
    const double before = gtk_adjustment_get_value(first);
    if (before + gtk_adjustment_get_page_size(first) >= gtk_adjustment_get_upper(first)) break;
    const Clock::time_point start = Clock::now();
    for (Tarnwell::SourcePane& pane : dialog.sourcePanes) {
      if (pane.text == nullptr) continue;
      GtkAdjustment* horizontal = HorizontalOf(pane);
      const double page = gtk_adjustment_get_page_size(horizontal);
      const double range = gtk_adjustment_get_upper(horizontal) - page - gtk_adjustment_get_lower(horizontal);
      gtk_adjustment_set_value(horizontal, gtk_adjustment_get_value(horizontal) + std::max(page, range / steps));
    }
    Draw(dialog);
    wxTheApp->Yield(true);
    times.push_back(Milliseconds(start));
  }
  return times;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Slowest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv) {
  const bool firstWindow = argc > 1 && std::string(argv[1]) == "--first-window";
  if (argc < 3 + (firstWindow ? 1 : 0)) {
    std::fprintf(stderr, "usage: %s [--first-window] file1 file2 [file3...]\n", argv[0]);
    return 2;
  }
  Tarnwell::BoundRetainedMemory();  // as the program does at start
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) return 1;
  const std::vector<std::string> files(argv + 1 + (firstWindow ? 1 : 0), argv + argc);
  const long startKib = PeakKib();
  if (!firstWindow) Tarnwell::Bench::WarmUpToolkit();

  Clock::time_point start = Clock::now();
  auto* dialog = new Tarnwell::NWayDiffViewerDialog(nullptr, files, {}, files.front(), false);
  const double built = Milliseconds(start);
  dialog->SetSize(1280, 800);
  dialog->Show();
  const double shown = Milliseconds(start);
  std::vector<wxWindow*> panes;
  for (Tarnwell::SourcePane& pane : dialog->sourcePanes)
    if (pane.text != nullptr) panes.push_back(pane.text);
  WaitUntilDrawn(panes);
  const double opened = Milliseconds(start);
  // Where the opening went, and the memory once open (the script keeps this beside the case).
  std::fprintf(stderr, "built %.0f ms, shown %.0f ms, first drawn %.0f ms, peak %ld KiB once open\n", built,
               shown - built, opened - shown, PeakKib());
  if (firstWindow) {  // what follows would only lay out lines nobody looks at
    std::printf("%.1f\n", opened);
    std::fflush(stdout);
    std::_Exit(0);
  }
  Settle();

  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    start = Clock::now();
    dialog->RunComparison();
    Draw(*dialog);
    best = std::min(best, Milliseconds(start));
    Settle();
  }

  std::vector<double> pages = ScrollThrough(*dialog, 1);
  const std::vector<double> back = ScrollThrough(*dialog, -1);
  pages.insert(pages.end(), back.begin(), back.end());
  const std::vector<double> steps = ScrollSideways(*dialog, 100);
  std::fprintf(stderr, "sideways ms per step:");
  for (double step : steps) std::fprintf(stderr, " %.0f", step);
  std::fprintf(stderr, "\n");
  std::printf("%.1f %.1f %.2f %.2f %zu %.2f %.2f %zu %ld %ld\n", opened, best, Median(pages), Slowest(pages),
              pages.size(), Median(steps), Slowest(steps), steps.size(), PeakKib(), startKib);
  dialog->Destroy();
  Settle();
  wxEntryCleanup();
  return 0;
}
