// Fills the main window's dual-pane file view with many rows over real files and prints how
// long the fill, the first paint and the Differences Only refresh took. Each shown row costs one
// stat per side and one status label. Needs a display: bench/dual_pane.sh runs it under xvfb-run.
// Usage: bench_dual_pane [rows]
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mainwindow/dual_pane_view.h"
#include "platform/temp_folder.h"
#include "window_bench.h"

namespace {

using Tarnwell::Bench::Seconds;
using Tarnwell::Bench::Settle;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Two trees of count files each (every seventh one missing on one side), and their rows.
std::vector<Tarnwell::ComparisonResult> MakeTrees(const std::string& root, size_t count) {
  // One row per index, each with two instances, left then right; an instance whose file is skipped
  // below keeps its default values.
  std::vector<Tarnwell::ComparisonResult> rows(count);
  for (size_t i = 0; i < count; ++i) {
    auto& row = rows[i];
    row.relativePath = "dir" + std::to_string(i / 500) + "/file" + std::to_string(i) + ".txt";
    row.instances.resize(2);
    for (size_t side = 0; side < 2; ++side) {
      // A side is skipped when (i + side) is a multiple of 7, so row 0 has no left file and row 6
      // has no right file, and no row lacks both.
      if ((i + side) % 7 == 0) continue;
      const fs::path file = fs::path(root) / (side == 0 ? "left" : "right") / row.relativePath;
      fs::create_directories(file.parent_path());
      // Every third row's right file gets a "changed " prefix, so row 3 holds "3" on the left and
      // "changed 3" on the right. The temporary stream closes at the end of this statement, so the
      // size read below sees the written bytes.
      std::ofstream(file) << (i % 3 == 0 && side == 1 ? "changed " : "") << i;
      Tarnwell::FileInstance& instance = row.instances[side];
      instance.exists = true;
      instance.isLocal = true;
      instance.size = static_cast<int64_t>(fs::file_size(file));
      instance.absolutePath = file.string();
    }
    // The flag follows the same i % 3 rule even where one side is missing, and GetStatusText
    // builds the status from it and the instances.
    row.contentDifferent = i % 3 == 0;
    row.status = row.GetStatusText();
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  // An argument that does not parse gives 0 from strtoul, which runs every step on no rows.
  size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
  const std::string root = Tarnwell::MakePrivateTempFolder("twl_dual_pane_bench_");
  if (root.empty()) return 1;
  std::vector<Tarnwell::ComparisonResult> results = MakeTrees(root, count);
  std::vector<Tarnwell::SourceLocation> sources = {Tarnwell::SourceLocation(root + "/left"),
                                                   Tarnwell::SourceLocation(root + "/right")};

  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) return 1;
  auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Dual-pane view benchmark"), wxDefaultPosition, wxSize(1280, 800));
  auto* view = new Tarnwell::DualPaneView(frame, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(view, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  Settle();

  {
    // The rows are converted before the clock starts, so this time covers only EntriesOfRow. Dated
    // counts the rows whose left entry has a modification time.
    const std::vector<Tarnwell::DualPaneRow> rows = Tarnwell::DualPaneRowsOf(results);
    auto start = Clock::now();
    size_t dated = 0;
    for (const Tarnwell::DualPaneRow& row : rows) dated += Tarnwell::EntriesOfRow(row).left.modified.has_value();
    std::printf("%zu rows, of which the entries (one stat per side): %.3f s (%zu dated)\n", count, Seconds(start),
                dated);
    std::fflush(stdout);
  }
  for (int round = 0; round < 2; ++round) {  // the second fill also destroys the first one's labels
    auto start = Clock::now();
    view->SetRows(Tarnwell::DualPaneRowsOf(results), sources[0].displayName, sources[1].displayName,
                  Tarnwell::MakeDualPaneCopyTargets(results, sources));
    double fill = Seconds(start);
    Settle();
    // Fill is the time until SetRows returns; the second figure adds the loop running until it is
    // idle.
    std::printf("%zu rows, fill %d: %.3f s, shown after %.3f s\n", count, round + 1, fill, Seconds(start));
    std::fflush(stdout);
  }
  // The view's last direct toolbar child is used; if there is none, the Differences Only step is
  // skipped.
  wxToolBar* tools = nullptr;
  for (wxWindow* child : view->GetChildren()) {
    if (auto* bar = dynamic_cast<wxToolBar*>(child)) tools = bar;
  }
  // The tool at position 3 is taken to be Differences Only.
  const wxToolBarToolBase* differencesOnly = tools != nullptr ? tools->GetToolByPos(3) : nullptr;
  if (differencesOnly != nullptr) {
    // ToggleTool only sets the shown state; the tool event, with 1 as its checked state, makes the
    // handler refilter, and that is what is timed.
    tools->ToggleTool(differencesOnly->GetId(), true);
    wxCommandEvent event(wxEVT_TOOL, differencesOnly->GetId());
    event.SetInt(1);
    auto start = Clock::now();
    tools->GetEventHandler()->ProcessEvent(event);
    Settle();
    std::printf("%zu rows, Differences Only: %.3f s\n", count, Seconds(start));
    std::fflush(stdout);
  }
  // Settle lets the frame's deletion finish before the toolkit is cleaned up.
  frame->Destroy();
  Settle();
  wxEntryCleanup();
  // The error_code overload keeps a failed removal from throwing at exit.
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}
