// Times the CSV/TSV comparison dialog opened on two tables of five columns and 100,000 rows
// with five edited cells (read, compare, fill and fit both grids), against diff of the same
// files. Needs a display: bench/csv_compare.sh runs it under xvfb-run.
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "compare/csv_comparison_dialog.h"
#include "platform/atomic_file.h"
#include "platform/temp_folder.h"
#include "window_bench.h"

namespace {

using Tarnwell::Bench::Seconds;
using Tarnwell::Bench::Settle;

std::string Table(int rows, bool edited) {
  std::string text = "id,name,city,amount,note\n";
  for (int i = 0; i < rows; ++i) {
    const bool edit = edited && i % (rows / 5 + 1) == 7;
    text += std::to_string(i) + ",name" + std::to_string(i) + ",Oslo," + (edit ? "EDITED" : std::to_string(i % 977) + ".25") +
            ",\"note, " + std::to_string(i) + "\"\n";
  }
  return text;
}

// The bold status line, which holds the summary once the comparison has run.
std::string Summary(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
      return text->GetLabel().utf8_string();
    if (std::string below = Summary(child); !below.empty()) return below;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) return 1;

  const std::filesystem::path folder = Tarnwell::MakePrivateTempFolder("twl_csv_bench_");
  if (folder.empty()) return 1;
  const std::string one = folder / "one.csv";
  const std::string two = folder / "two.csv";
  if (!Tarnwell::WriteFileAtomically(one, Table(rows, false)) || !Tarnwell::WriteFileAtomically(two, Table(rows, true)))
    return 1;

  auto start = std::chrono::steady_clock::now();
  if (std::system(("diff '" + one + "' '" + two + "' > /dev/null; test $? -eq 1").c_str()) != 0) return 1;
  const double diff = Seconds(start);

  start = std::chrono::steady_clock::now();
  auto* dialog = new Tarnwell::CSVComparisonDialog(nullptr, one, two);
  const double opened = Seconds(start);
  dialog->Show();
  Settle();
  const double shown = Seconds(start);

  std::printf("rows: %d per file\n%s\n", rows, Summary(dialog).c_str());
  std::printf("diff of the two files: %.3f s\n", diff);
  std::printf("dialog compared and filled: %.2f s (%.0fx diff)\n", opened, opened / diff);
  std::printf("dialog shown: %.2f s\n", shown);
  dialog->Destroy();
  Settle();
  std::filesystem::remove_all(folder);
  wxEntryCleanup();
  return 0;
}
