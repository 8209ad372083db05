// Fills the main window's results view with many rows, flat and as a folder tree, and prints
// how long the fill and the first paint took. Needs a display: bench/results_view.sh runs it
// under xvfb-run.
// Usage: bench_results_view [rows]
#include <wx/app.h>
#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mainwindow/model/result_node.h"
#include "mainwindow/results_model.h"
#include "mainwindow/results_view.h"
#include "window_bench.h"

namespace {

using Tarnwell::Bench::Seconds;
using Tarnwell::Bench::Settle;

using Clock = std::chrono::steady_clock;

std::vector<Tarnwell::ComparisonResult> MakeRows(size_t count) {
  std::vector<Tarnwell::ComparisonResult> rows(count);
  for (size_t i = 0; i < count; ++i) {
    auto& row = rows[i];
    row.relativePath = "dir" + std::to_string(i / 1000) + "/sub" + std::to_string(i / 50 % 20) + "/file" +
                       std::to_string(i) + ".txt";
    for (int s = 0; s < 2; ++s) {
      Tarnwell::FileInstance instance;
      instance.exists = (i + s) % 7 != 0;
      instance.size = static_cast<int64_t>(i % 5000);
      instance.modified = "2026-01-01 10:00:00";
      row.instances.push_back(instance);
    }
    row.contentDifferent = i % 3 == 0;
    row.status = row.GetStatusText();
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) return 1;
  auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Results view benchmark"), wxDefaultPosition, wxSize(1280, 800));
  auto* view = new wxDataViewCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDV_MULTIPLE | wxDV_ROW_LINES);
  auto* model = new Tarnwell::ResultsModel;
  view->AssociateModel(model);
  frame->Show();
  Settle();

  std::vector<Tarnwell::ComparisonResult> rows = MakeRows(count);
  std::vector<Tarnwell::SourceLocation> sources = {Tarnwell::SourceLocation("/a"), Tarnwell::SourceLocation("/b")};
  for (bool flat : {true, false}) {
    auto start = Clock::now();
    Tarnwell::FillResultsView(rows, sources, view, model, flat, flat ? std::vector<std::string>{}
                                                                      : Tarnwell::FoldersOfRows(rows));
    double fill = Seconds(start);
    Settle();
    std::printf("%zu rows %s: fill %.3f s, shown after %.3f s\n", count, flat ? "flat" : "as a tree", fill,
                Seconds(start));
  }
  view->AssociateModel(nullptr);
  model->DecRef();
  frame->Destroy();
  Settle();
  wxEntryCleanup();
  return 0;
}
