// The CSV/TSV dialog shows the delimiter of each file the user browses to, as the delimiter
// choice names it, and leaves the choice itself alone.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <string>

#include "compare/csv_comparison_dialog.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;

// The texts beside the two file rows, in row order.
std::vector<std::string> DelimiterTexts(wxDialog& dialog) {
  std::vector<std::string> texts;
  for (wxStaticText* text : ChildrenOf<wxStaticText>(&dialog)) {
    const std::string label = FromWx(text->GetLabel());
    if (label.rfind("Delimiter: ", 0) == 0 || (label.empty() && text->GetMinSize().x > 0)) texts.push_back(label);
  }
  return texts;
}

// A table written by Python's csv module with the given delimiter; its fields hold the other
// delimiters, quoted where the module quotes them.
std::string WriteTable(const std::string& path, const std::string& delimiter) {
  const std::string script =
      "import csv, sys\n"
      "with open(sys.argv[1], 'w', newline='') as f:\n"
      "    w = csv.writer(f, delimiter=sys.argv[2])\n"
      "    w.writerow(['id', 'name', 'note, with; all|kinds'])\n"
      "    w.writerow([1, 'tea', 'a\\tb'])\n";
  TestKit::WriteFile(path + ".py", script);
  EXPECT_EQ(TestKit::RunShell("/usr/bin/python3 " + TestKit::ShellQuote(path + ".py") + " " +
                              TestKit::ShellQuote(path) + " " + TestKit::ShellQuote(delimiter))
                .exitCode,
            0);
  return path;
}

TEST(CsvDelimiterDisplayTest, EachBrowsedFileShowsItsDelimiter) {
  TestKit::ScopedTempDir dir;
  CSVComparisonDialog dialog(nullptr);
  dialog.Show();
  GuiTest::Pump();
  auto* choice = dynamic_cast<wxChoice*>(dialog.FindWindow(CSVComparisonDialog::kDelimiterId));
  choice->SetSelection(3);
  EXPECT_EQ(DelimiterTexts(dialog), (std::vector<std::string>{"", ""})) << "nothing before a file is chosen";

  const struct {
    const char* name;
    std::string delimiter;
    const char* shown;
  } cases[] = {{"comma.csv", ",", "Delimiter: Comma (,)"},
               {"semicolon.csv", ";", "Delimiter: Semicolon (;)"},
               {"tab.tsv", "\t", "Delimiter: Tab (\\t)"},
               {"pipe.txt", "|", "Delimiter: Pipe (|)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteTable(dir / c.name, c.delimiter);
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(path);
    GuiTest::SendButton(dialog.FindWindow(CSVComparisonDialog::kBrowseFile2Id));
    EXPECT_EQ(DelimiterTexts(dialog).at(1), c.shown);
    EXPECT_EQ(choice->GetSelection(), 3) << "the choice keeps its selection";
  }
  TestKit::WriteFile(dir / "one-column.txt", "name\ntea\n");
  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(dir / "one-column.txt");
  GuiTest::SendButton(dialog.FindWindow(CSVComparisonDialog::kBrowseFile1Id));
  EXPECT_EQ(DelimiterTexts(dialog), (std::vector<std::string>{"Delimiter: Comma (,)", "Delimiter: Pipe (|)"}))
      << "a file without any delimiter reads as the detector's comma";
  GuiTest::SaveScreenshot(&dialog, "csv_delimiter_display");
}

}  // namespace
}  // namespace Tarnwell
