// Fills the main window's results view with many rows, flat and as folder trees of several
// shapes, sorts each tree by a size column, and prints how long the fill, the first paint and
// the sort took. Needs a display: bench/results_view.sh runs it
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

// The folder of row i: nested folders of 50 rows, or `perFolder` rows each (0: no folder).
std::string FolderOf(size_t i, size_t perFolder) {
  if (perFolder == 1) return "dir" + std::to_string(i / 1000) + "/sub" + std::to_string(i / 50 % 20) + "/";
  return perFolder == 0 ? std::string() : "dir" + std::to_string(i / perFolder) + "/";
}

std::vector<Tarnwell::ComparisonResult> MakeRows(size_t count, size_t perFolder) {
  std::vector<Tarnwell::ComparisonResult> rows(count);
  for (size_t i = 0; i < count; ++i) {
    auto& row = rows[i];
    row.relativePath = FolderOf(i, perFolder) + "file" + std::to_string(i) + ".txt";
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

  std::vector<Tarnwell::SourceLocation> sources = {Tarnwell::SourceLocation("/a"), Tarnwell::SourceLocation("/b")};
  struct Shape {
    const char* name;
    size_t perFolder;
    bool flat;
  };
  for (Shape shape : {Shape{"flat", 1, true}, Shape{"as a tree of 100 x 20 folders", 1, false},
                      Shape{"in folders of 1,000", 1000, false}, Shape{"in folders of 10,000", 10000, false},
                      Shape{"in one folder", 0, false}}) {
    std::vector<Tarnwell::ComparisonResult> rows = MakeRows(count, shape.perFolder);
    auto start = Clock::now();
    Tarnwell::FillResultsView(rows, sources, view, model, shape.flat,
                              shape.flat ? std::vector<std::string>{} : Tarnwell::FoldersOfRows(rows));
    double fill = Seconds(start);
    Settle();
    double shown = Seconds(start);
    start = Clock::now();
    view->GetColumn(4)->SetSortOrder(true);  // by the left size, as a click on its header
    if (shape.flat) {
      model->SortFlatRows(4, true);
    } else {
      model->Resort();
    }
    Settle();
    std::printf("%zu rows %s: fill %.3f s, shown after %.3f s, sorted by size %.3f s\n", count, shape.name, fill,
                shown, Seconds(start));
    view->GetColumn(4)->UnsetAsSortKey();  // the next shape starts unsorted, as a new window
    view->AssociateModel(nullptr);         // the rows are about to go
    model->Clear();
  }
  view->AssociateModel(nullptr);
  model->DecRef();
  frame->Destroy();
  Settle();
  wxEntryCleanup();
  return 0;
}
