// The CSV/TSV comparison dialog's wiring: pickers, options and Compare reach the engine, its
// result reaches the grids, the summary and the export, and Close and Escape end the dialog.
#include "compare/csv_comparison_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "compare/model/csv_comparison_export.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// The background the dialog gives differing cells and rows found in one file only. It is compared
// exactly, so it must match the dialog's colour.
const wxColour kTint(255, 200, 200);

// The dialog's controls, found as a user would find them.
struct CsvControls {
  // Text fields, checkboxes and grids are taken by creation order, and buttons and the delimiter
  // choice by id. If the dialog creates its fields in another order, the wrong control is bound,
  // and at() throws if there are fewer of them.
  explicit CsvControls(wxDialog& dialog)
      : file1(ChildrenOf<wxTextCtrl>(&dialog).at(0)),
        file2(ChildrenOf<wxTextCtrl>(&dialog).at(1)),
        tolerance(ChildrenOf<wxTextCtrl>(&dialog).at(2)),
        browse1(dialog.FindWindow(CSVComparisonDialog::kBrowseFile1Id)),
        browse2(dialog.FindWindow(CSVComparisonDialog::kBrowseFile2Id)),
        compare(dialog.FindWindow(CSVComparisonDialog::kCompareId)),
        exportButton(dialog.FindWindow(CSVComparisonDialog::kExportId)),
        close(dialog.FindWindow(wxID_CLOSE)),
        delimiter(dynamic_cast<wxChoice*>(dialog.FindWindow(CSVComparisonDialog::kDelimiterId))),
        hasHeaders(ChildrenOf<wxCheckBox>(&dialog).at(0)),
        ignoreCase(ChildrenOf<wxCheckBox>(&dialog).at(1)),
        trim(ChildrenOf<wxCheckBox>(&dialog).at(2)),
        grid1(ChildrenOf<wxGrid>(&dialog).at(0)),
        grid2(ChildrenOf<wxGrid>(&dialog).at(1)),
        status(StatusLine(dialog)) {}

  // The status line is told apart only by its bold font: the first bold label wins. With no bold
  // label the throw fails the test while the controls are gathered.
  static wxStaticText* StatusLine(wxDialog& dialog) {
    for (wxStaticText* text : ChildrenOf<wxStaticText>(&dialog))
      if (text->GetFont().GetWeight() == wxFONTWEIGHT_BOLD) return text;
    throw std::runtime_error("no status line");
  }

  std::string Status() const { return FromWx(status->GetLabel()); }

  wxTextCtrl* file1;
  wxTextCtrl* file2;
  wxTextCtrl* tolerance;
  wxWindow* browse1;
  wxWindow* browse2;
  wxWindow* compare;
  wxWindow* exportButton;
  wxWindow* close;
  wxChoice* delimiter;
  wxCheckBox* hasHeaders;
  wxCheckBox* ignoreCase;
  wxCheckBox* trim;
  wxGrid* grid1;
  wxGrid* grid2;
  wxStaticText* status;
};

std::vector<std::string> ColumnLabels(wxGrid* grid) {
  std::vector<std::string> labels;
  for (int c = 0; c < grid->GetNumberCols(); ++c) labels.push_back(FromWx(grid->GetColLabelValue(c)));
  return labels;
}

// Texts of one row across every column; the row must exist in the grid.
std::vector<std::string> RowTexts(wxGrid* grid, int row) {
  std::vector<std::string> texts;
  for (int c = 0; c < grid->GetNumberCols(); ++c) texts.push_back(FromWx(grid->GetCellValue(row, c)));
  return texts;
}

TEST(CsvComparisonDialogTest, StartsEmptyWithItsControls) {
  CSVComparisonDialog dialog(nullptr);
  CsvControls controls(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "CSV/TSV Comparison");
  // The size is set in device-independent pixels, so it is compared through FromDIP to hold at any
  // display scale.
  EXPECT_EQ(dialog.GetSize(), dialog.FromDIP(wxSize(1400, 800)));
  EXPECT_TRUE(controls.file1->IsEmpty());
  EXPECT_TRUE(controls.file2->IsEmpty());
  for (wxWindow* browse : {controls.browse1, controls.browse2}) EXPECT_EQ(FromWx(browse->GetLabel()), "Browse...");
  EXPECT_EQ(FromWx(controls.compare->GetLabel()), "Compare");
  EXPECT_EQ(FromWx(controls.exportButton->GetLabel()), "Export Results...");
  EXPECT_FALSE(controls.exportButton->IsEnabled());
  EXPECT_EQ(FromWx(controls.close->GetLabel()), "Close");
  ASSERT_EQ(controls.delimiter->GetCount(), 5u);
  EXPECT_EQ(FromWx(controls.delimiter->GetString(2)), "Tab (\\t)");
  // Selection 0 is the default; the options test below shows that it auto-detects, while 1 is
  // Comma.
  EXPECT_EQ(controls.delimiter->GetSelection(), 0);
  EXPECT_EQ(FromWx(controls.hasHeaders->GetLabel()), "Has Headers");
  EXPECT_TRUE(controls.hasHeaders->GetValue());
  EXPECT_FALSE(controls.ignoreCase->GetValue());
  EXPECT_TRUE(controls.trim->GetValue());
  EXPECT_EQ(FromWx(controls.tolerance->GetValue()), "0.0");
  EXPECT_EQ(controls.Status(), "Select two CSV files to compare.");
  EXPECT_EQ(controls.grid1->GetNumberCols(), 0);
  EXPECT_FALSE(controls.grid1->IsEditable());

  ScriptedDialogs dialogs;
  // With both paths empty, Compare only shows this message, and the status keeps its prompt.
  dialogs.ExpectMessage(wxID_OK, "Missing Files", "Please select both CSV files before comparing.");
  SendButton(controls.compare);
  EXPECT_EQ(controls.Status(), "Select two CSV files to compare.");
  SendButton(controls.exportButton);  // nothing to export: no save dialog

  dialog.Show();
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "csv_dialog_empty");
}

TEST(CsvComparisonDialogTest, ComparesThePickedFilesTintsTheDifferencesAndExports) {
  ScopedTempDir dir;
  // File 2 changes row 1's amount by 0.5 % and row 2's name, and adds rows 4 and 5. Row 3 holds a
  // quoted field with a newline that must stay one cell.
  WriteFile(dir / "one.csv", "id,name,amount\n1,Ann,100\n2,Bob,200\n3,\"Cid\nJr.\",300\n");
  WriteFile(dir / "two.csv", "id,name,amount\n1,Ann,100.5\n2,Bobby,200\n3,\"Cid\nJr.\",300\n4,Dan,400\n5,Eve,500\n");
  CSVComparisonDialog dialog(nullptr);
  CsvControls controls(dialog);
  dialog.Show();
  GuiTest::Pump();

  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(dir / "one.csv");
  SendButton(controls.browse1);
  // Cancelling the picker leaves the field empty; the next pick fills it.
  dialogs.ExpectOpenFile(dir / "two.csv", wxID_CANCEL);
  SendButton(controls.browse2);
  EXPECT_TRUE(controls.file2->IsEmpty());
  dialogs.ExpectOpenFile(dir / "two.csv");
  SendButton(controls.browse2);
  EXPECT_EQ(FromWx(controls.file1->GetValue()), dir / "one.csv");
  EXPECT_EQ(FromWx(controls.file2->GetValue()), dir / "two.csv");
  EXPECT_EQ(controls.grid1->GetNumberRows(), 0);  // picking a file does not compare

  controls.tolerance->SetValue(wxS("1%"));
  SendButton(controls.compare);
  // With 1 % tolerance, row 1 counts as identical along with row 3, row 2 differs by its name, and
  // rows 4 and 5 are only in file 2: hence 2, 1, 0 and 2.
  EXPECT_EQ(controls.Status(),
            "Comparison complete: 2 identical rows, 1 different rows, 0 only in file 1, 2 only in file 2");
  EXPECT_TRUE(controls.exportButton->IsEnabled());
  EXPECT_TRUE(controls.compare->IsEnabled());
  EXPECT_EQ(ColumnLabels(controls.grid1), (std::vector<std::string>{"id", "name", "amount"}));
  EXPECT_EQ(controls.grid1->GetNumberRows(), 3);
  EXPECT_EQ(controls.grid2->GetNumberRows(), 5);
  EXPECT_EQ(RowTexts(controls.grid2, 1), (std::vector<std::string>{"2", "Bobby", "200"}));
  // Only the differing cell, row 1's name, is tinted, in both grids.
  EXPECT_EQ(controls.grid1->GetCellBackgroundColour(1, 1), kTint);
  EXPECT_EQ(controls.grid2->GetCellBackgroundColour(1, 1), kTint);
  EXPECT_EQ(controls.grid1->GetCellBackgroundColour(0, 2), *wxWHITE);  // 100 and 100.5 within 1 %
  EXPECT_EQ(controls.grid2->GetCellBackgroundColour(4, 0), kTint);     // a row of file 2 only
  GuiTest::SaveScreenshot(&dialog, "csv_dialog_compared");

  const std::string exported = dir / "export.csv";
  dialogs.ExpectSaveFile(exported);
  dialogs.ExpectMessage(wxID_OK, "Export Complete", "Comparison results exported successfully to:\n" + exported);
  SendButton(controls.exportButton);
  const std::vector<std::string> lines = TestKit::Lines(TestKit::ReadFile(exported));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Table 1 Side,,,[Diff],Table 2 Side,,");
  // A differing row carries "(!)" in the Diff column; other rows carry a quoted space.
  EXPECT_EQ(lines[3], "2,Bob,200,\"(!)\",2,Bobby,200");
  EXPECT_EQ(lines[5], "Jr.\",300,\" \",3,\"Cid");
  // A row found only in file 2 leaves the three Table 1 cells empty.
  EXPECT_EQ(lines[8], ",,,\" \",5,Eve,500");

  // A name too long for the file system: the file cannot be created.
  const std::string tooLong = dir / (std::string(300, 'x') + ".csv");
  dialogs.ExpectSaveFile(tooLong);
  // A file that cannot be opened is reported by a message with its path.
  dialogs.ExpectMessage(wxID_OK, "Export Error", "Failed to open file for writing: " + tooLong);
  SendButton(controls.exportButton);
  // Cancelling the save dialog expects no further message.
  dialogs.ExpectSaveFile(dir / "never.csv", wxID_CANCEL);
  SendButton(controls.exportButton);

  // A failed run empties the grids and keeps Export enabled, which then does nothing.
  controls.file2->SetValue(ToWx(dir / "gone.csv"));
  dialogs.ExpectMessage(wxID_OK, "Comparison Failed",
                        "The CSV comparison could not be completed.\n\nFailed to parse file: " + (dir / "gone.csv"));
  SendButton(controls.compare);
  EXPECT_EQ(controls.grid1->GetNumberRows(), 0);
  EXPECT_EQ(controls.grid1->GetNumberCols(), 0);
  EXPECT_EQ(controls.Status(), "Select two CSV files to compare.");
  EXPECT_TRUE(controls.exportButton->IsEnabled());
  EXPECT_TRUE(controls.file1->IsEnabled());
  // No save dialog is scripted here, so pressing Export must ask for none.
  SendButton(controls.exportButton);
}

TEST(CsvComparisonDialogTest, ColumnsFitTheirLabelAndTheirWidestCellAnywhereInALongTable) {
  ScopedTempDir dir;
  std::string text = "n,a_rather_long_column_label\n";
  // 3000 rows where only row 2500 holds a 60-character cell, so a width taken from the first rows
  // alone would be too narrow.
  for (int i = 0; i < 3000; ++i) text += (i == 2500 ? std::string(60, 'W') : std::to_string(i)) + ",x\n";
  WriteFile(dir / "one.csv", text);
  // Given two paths, the constructor compares at once, here a file with itself, so the grids are
  // filled before any event.
  CSVComparisonDialog dialog(nullptr, dir / "one.csv", dir / "one.csv");
  CsvControls controls(dialog);
  wxClientDC dc(controls.grid1->GetGridWindow());
  auto fits = [&](int column, const wxFont& font, const wxString& value) {
    dc.SetFont(font);
    EXPECT_GE(controls.grid1->GetColSize(column), dc.GetTextExtent(value).x) << FromWx(value);
  };
  // Each fit is measured with the font the grid draws that text in: the cell font for the wide
  // cell, the label font for the header.
  fits(0, controls.grid1->GetCellFont(2500, 0), controls.grid1->GetCellValue(2500, 0));
  fits(1, controls.grid1->GetLabelFont(), wxS("a_rather_long_column_label"));
  dc.SetFont(controls.grid1->GetCellFont(2500, 0));
  // An upper bound of 80 W characters shows the column was fitted to its 60-character cell rather
  // than set wide.
  EXPECT_LT(controls.grid1->GetColSize(0), dc.GetTextExtent(wxString(wxS('W'), 80)).x);  // fitted, not wide
}

TEST(CsvComparisonDialogTest, OptionsTakeEffectAtTheNextCompare) {
  ScopedTempDir dir;
  WriteFile(dir / "one.tsv", "ID\tName\n1\tann\n");
  WriteFile(dir / "two.tsv", "id\tname\n1\tANN\n");
  // The constructor compares at once with the default options, where case counts, so the one data
  // row, ann against ANN, differs.
  CSVComparisonDialog dialog(nullptr, dir / "one.tsv", dir / "two.tsv");
  CsvControls controls(dialog);
  EXPECT_EQ(FromWx(controls.file1->GetValue()), dir / "one.tsv");
  // Grid 1 labels its columns with file 1's own header row.
  EXPECT_EQ(ColumnLabels(controls.grid1), (std::vector<std::string>{"ID", "Name"}));
  EXPECT_EQ(controls.Status(), "Comparison complete: 0 identical rows, 1 different rows");

  controls.ignoreCase->SetValue(true);
  // Changing an option alone does not compare again.
  EXPECT_EQ(controls.Status(), "Comparison complete: 0 identical rows, 1 different rows");
  SendButton(controls.compare);
  EXPECT_EQ(controls.Status(), "Comparison complete: 1 identical rows, 0 different rows");
  EXPECT_EQ(controls.grid1->GetCellBackgroundColour(0, 1), *wxWHITE);

  // Comma splits nothing here; Auto-detect finds the TABs again.
  controls.delimiter->SetSelection(1);
  // With headers off, the columns are named Col 1, Col 2 and so on, and the header line becomes
  // data row 0.
  controls.hasHeaders->SetValue(false);
  SendButton(controls.compare);
  EXPECT_EQ(ColumnLabels(controls.grid1), (std::vector<std::string>{"Col 1"}));
  EXPECT_EQ(RowTexts(controls.grid1, 0), (std::vector<std::string>{"ID\tName"}));
  controls.delimiter->SetSelection(0);
  SendButton(controls.compare);
  // Auto-detect splits at the TAB again, giving two columns while headers stay off.
  EXPECT_EQ(ColumnLabels(controls.grid1), (std::vector<std::string>{"Col 1", "Col 2"}));

  // A TAB comparison exports with TAB as the delimiter, under the default name too.
  ScriptedDialogs dialogs;
  const std::string exported = dir / "csv_comparison.csv";
  dialogs.ExpectSaveFile(exported);
  dialogs.ExpectMessage(wxID_OK, "Export Complete");
  SendButton(controls.exportButton);
  // With two columns per side, the first line is each side's label followed by one empty field,
  // with [Diff] between the two sides.
  EXPECT_EQ(TestKit::Lines(TestKit::ReadFile(exported)).at(0), "Table 1 Side\t\t[Diff]\tTable 2 Side\t");
}

TEST(CsvComparisonDialogTest, TheTwoPathConstructorReportsAFailureBeforeTheDialogShows) {
  ScopedTempDir dir;
  WriteFile(dir / "ok.csv", "a\n1\n");
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Comparison Failed",
                        "The CSV comparison could not be completed.\n\nFailed to parse file: " + (dir / "none.csv"));
  CSVComparisonDialog dialog(nullptr, dir / "none.csv", dir / "ok.csv");
  // The message appears inside the constructor, before the controls are looked up.
  EXPECT_EQ(dialogs.SeenDialogs().size(), 1u);
  CsvControls controls(dialog);
  EXPECT_EQ(FromWx(controls.file1->GetValue()), dir / "none.csv");
  EXPECT_EQ(FromWx(controls.file2->GetValue()), dir / "ok.csv");
  EXPECT_EQ(controls.grid2->GetNumberCols(), 0);
  // Export starts disabled when no comparison has succeeded, unlike after the earlier test's
  // failure that followed a success.
  EXPECT_FALSE(controls.exportButton->IsEnabled());
}

TEST(CsvComparisonDialogTest, CloseAndEscapeEndTheDialogWithTheCloseCode) {
  for (bool escape : {false, true}) {
    CSVComparisonDialog dialog(nullptr);
    CsvControls controls(dialog);
    dialog.Show();
    GuiTest::Pump();
    if (escape) {
      // SendCharHook returns whether the hook consumed the key: 'a' is passed on and the dialog
      // stays open.
      EXPECT_FALSE(GuiTest::SendCharHook(controls.grid1, 'a'));  // other keys go on
      EXPECT_TRUE(dialog.IsShown());
      EXPECT_TRUE(GuiTest::SendCharHook(controls.grid1, WXK_ESCAPE));
    } else {
      SendButton(controls.close);
    }
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE);
  }
}

}  // namespace
}  // namespace Tarnwell
