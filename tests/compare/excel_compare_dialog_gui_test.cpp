// The Excel sheet compare dialog's wiring: the given workbooks are loaded and compared into the
// two grids with their colours and summary; Browse loads without comparing; a sheet choice
// compares only when both workbooks hold sheets; failures show "Load Failed" and "Missing Files".
#include "compare/excel_compare_dialog.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "analysis/xlsx/xlsx_fixtures.h"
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
using GuiTest::SendChoice;
using TestKit::ScopedTempDir;
using TestKit::SheetXml;
using TestKit::WorkbookEntries;

// Backgrounds the dialog gives header-row cells, differing cells, cells present on one side only,
// and equal cells; they are compared exactly.
const wxColour kHeader(210, 225, 255);
const wxColour kDiffering(255, 210, 210);
const wxColour kOneSide(255, 240, 180);
const wxColour kEqual(255, 255, 255);

// A worksheet part from rows of inline texts, row by row from A1.
std::string Rows(const std::vector<std::vector<std::string>>& rows) {
  // Each cell gets the reference letter 'A' + c, so a row holds at most 26 cells. Texts go into
  // the XML as given, so callers pass plain words.
  std::string xml;
  for (size_t r = 0; r < rows.size(); ++r) {
    xml += "<row r=\"" + std::to_string(r + 1) + "\">";
    for (size_t c = 0; c < rows[r].size(); ++c)
      xml += "<c r=\"" + std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1) +
             "\" t=\"inlineStr\"><is><t>" + rows[r][c] + "</t></is></c>";
    xml += "</row>";
  }
  return SheetXml(xml);
}

struct ExcelControls {
  explicit ExcelControls(wxDialog& dialog)
      : firstPath(ChildrenOf<wxTextCtrl>(&dialog).at(0)),
        secondPath(ChildrenOf<wxTextCtrl>(&dialog).at(1)),
        firstSheet(dynamic_cast<wxChoice*>(dialog.FindWindow(ExcelCompareDialog::kFirstSheetChoiceId))),
        secondSheet(dynamic_cast<wxChoice*>(dialog.FindWindow(ExcelCompareDialog::kSecondSheetChoiceId))),
        browseFirst(dialog.FindWindow(ExcelCompareDialog::kBrowseFirstId)),
        browseSecond(dialog.FindWindow(ExcelCompareDialog::kBrowseSecondId)),
        compare(dialog.FindWindow(ExcelCompareDialog::kCompareId)),
        close(dialog.FindWindow(wxID_CLOSE)),
        firstGrid(ChildrenOf<wxGrid>(&dialog).at(0)),
        secondGrid(ChildrenOf<wxGrid>(&dialog).at(1)),
        status(ChildrenOf<wxStaticText>(&dialog).at(4)) {}

  std::string Status() const { return FromWx(status->GetLabel()); }

  wxTextCtrl* firstPath;
  wxTextCtrl* secondPath;
  wxChoice* firstSheet;
  wxChoice* secondSheet;
  wxWindow* browseFirst;
  wxWindow* browseSecond;
  wxWindow* compare;
  wxWindow* close;
  wxGrid* firstGrid;
  wxGrid* secondGrid;
  wxStaticText* status;
};

std::vector<std::string> RowTexts(wxGrid* grid, int row) {
  std::vector<std::string> texts;
  for (int c = 0; c < grid->GetNumberCols(); ++c) texts.push_back(FromWx(grid->GetCellValue(row, c)));
  return texts;
}

class ExcelCompareDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Prices differs by its header (price against cost), by 10 against 10.0, by milk's extra cell
    // x, and by a fourth row found only in the second book. Notes is the same in both.
    TestKit::WriteZip(first, WorkbookEntries({{"Prices", Rows({{"item", "price"}, {"tea", "10"}, {"milk", "4", "x"}})},
                                              {"Notes", Rows({{"note"}, {"same"}})}}));
    TestKit::WriteZip(second, WorkbookEntries({{"Prices", Rows({{"item", "cost"}, {"tea", "10.0"}, {"milk", "4"}, {"", "new"}})},
                                               {"Notes", Rows({{"note"}, {"same"}})}}));
  }

  ScopedTempDir dir;
  const std::string first = dir / "first.xlsx";
  const std::string second = dir / "second.xlsx";
};

TEST_F(ExcelCompareDialogTest, ComparesTheGivenWorkbooksInColouredGrids) {
  ExcelCompareDialog dialog(nullptr, first, second);
  ExcelControls controls(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Excel Table Compare");
  EXPECT_GE(dialog.GetSize().GetWidth(), dialog.FromDIP(1000));
  EXPECT_GE(dialog.GetSize().GetHeight(), dialog.FromDIP(650));
  EXPECT_EQ(FromWx(controls.firstPath->GetValue()), first);
  EXPECT_FALSE(controls.firstPath->IsEditable());
  EXPECT_EQ(FromWx(controls.browseFirst->GetLabel()), "Browse...");
  EXPECT_EQ(FromWx(controls.compare->GetLabel()), "Compare");
  EXPECT_EQ(FromWx(controls.close->GetLabel()), "Close");
  ASSERT_EQ(controls.firstSheet->GetCount(), 2u);
  EXPECT_EQ(FromWx(controls.firstSheet->GetString(1)), "Notes");
  EXPECT_EQ(controls.firstSheet->GetSelection(), 0);

  // Four differing cells, one per row: B1, B2, C3 and B4. 10 against 10.0 counts as a difference,
  // and A4's empty text against no cell counts as equal.
  EXPECT_EQ(controls.Status(), "Sheet 1: 3 rows  |  Sheet 2: 4 rows  |  4 differing cell(s) in 4 row(s)");
  EXPECT_EQ(controls.firstGrid->GetNumberRows(), 3);
  // Grid 1 has three columns because milk's row has a third cell; each grid is sized to its own
  // sheet.
  EXPECT_EQ(controls.firstGrid->GetNumberCols(), 3);
  EXPECT_EQ(controls.secondGrid->GetNumberRows(), 4);
  EXPECT_EQ(controls.secondGrid->GetNumberCols(), 2);
  EXPECT_EQ(RowTexts(controls.firstGrid, 2), (std::vector<std::string>{"milk", "4", "x"}));
  EXPECT_EQ(RowTexts(controls.secondGrid, 3), (std::vector<std::string>{"", "new"}));
  EXPECT_EQ(FromWx(controls.firstGrid->GetColLabelValue(2)), "C");
  EXPECT_FALSE(controls.firstGrid->IsEditable());
  EXPECT_EQ(controls.firstGrid->GetCellBackgroundColour(0, 1), kHeader);  // differs, but it is row 0
  EXPECT_EQ(controls.firstGrid->GetCellBackgroundColour(1, 0), kEqual);
  EXPECT_EQ(controls.firstGrid->GetCellBackgroundColour(1, 1), kDiffering);
  EXPECT_EQ(controls.secondGrid->GetCellBackgroundColour(1, 1), kDiffering);
  // C3 exists only in the first sheet and B4 only in the second, so both take the one-side colour.
  EXPECT_EQ(controls.firstGrid->GetCellBackgroundColour(2, 2), kOneSide);
  EXPECT_EQ(controls.secondGrid->GetCellBackgroundColour(3, 1), kOneSide);

  dialog.SetSize(dialog.FromDIP(wxSize(1280, 800)));
  dialog.Show();
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "excel_compare_dialog");

  // Another sheet on one side compares at once.
  controls.firstSheet->SetSelection(1);
  // SetSelection raises no event, so SendChoice delivers the choice the dialog reacts to.
  SendChoice(controls.firstSheet, 1);
  // Notes, with one column and two rows, against Prices: rows 1 to 3 differ in both columns, and
  // row 4 only in B, since its empty A4 counts as equal. That makes 7 cells in 4 rows.
  EXPECT_EQ(controls.Status(), "Sheet 1: 2 rows  |  Sheet 2: 4 rows  |  7 differing cell(s) in 4 row(s)");
  controls.secondSheet->SetSelection(1);
  SendChoice(controls.secondSheet, 1);
  // With Notes on both sides nothing differs.
  EXPECT_EQ(controls.Status(), "Sheet 1: 2 rows  |  Sheet 2: 2 rows  |  0 differing cell(s) in 0 row(s)");
  EXPECT_EQ(controls.secondGrid->GetNumberRows(), 2);
  EXPECT_EQ(controls.secondGrid->GetNumberCols(), 1);
  EXPECT_EQ(controls.secondGrid->GetCellBackgroundColour(1, 0), kEqual);

  SendButton(controls.close);
  EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE);
}

TEST_F(ExcelCompareDialogTest, BrowseLoadsWithoutComparingAndMissingFilesAreNamed) {
  // The second path is empty: the first workbook loads, but nothing is compared, so the status
  // stays empty.
  ExcelCompareDialog dialog(nullptr, first, "");
  ExcelControls controls(dialog);
  EXPECT_EQ(controls.Status(), "");
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Missing Files", "Please select both files first.");
  SendButton(controls.compare);
  // A sheet choice before the second workbook is loaded compares nothing.
  controls.firstSheet->SetSelection(1);
  // A sheet choice compares only when both workbooks hold sheets; here the second has none.
  SendChoice(controls.firstSheet, 1);
  EXPECT_EQ(controls.Status(), "");
  EXPECT_EQ(controls.firstGrid->GetNumberRows(), 0);

  dialogs.ExpectOpenFile(second, wxID_CANCEL);
  SendButton(controls.browseSecond);
  // A cancelled pick leaves the path empty.
  EXPECT_TRUE(controls.secondPath->IsEmpty());
  dialogs.ExpectOpenFile(second);
  SendButton(controls.browseSecond);
  EXPECT_EQ(FromWx(controls.secondPath->GetValue()), second);
  // Browse loads the workbook's sheet names into its choice.
  EXPECT_EQ(controls.secondSheet->GetCount(), 2u);
  EXPECT_EQ(controls.Status(), "");  // loaded, not compared
  SendButton(controls.compare);
  // Compare uses the current choices: Notes, picked earlier on the first side, against Prices,
  // hence the same 7 cells as before.
  EXPECT_EQ(controls.Status(), "Sheet 1: 2 rows  |  Sheet 2: 4 rows  |  7 differing cell(s) in 4 row(s)");
}

TEST_F(ExcelCompareDialogTest, ALoadFailureShowsTheReadersErrorAndComparesNothing) {
  const std::string broken = dir / "broken.xlsx";
  TestKit::WriteFile(broken, "not a workbook");
  ScriptedDialogs dialogs;
  // The reader's error text, with the path, is shown while the dialog is constructed.
  dialogs.ExpectMessage(wxID_OK, "Load Failed", "Not a valid zip/xlsx file: " + broken);
  ExcelCompareDialog dialog(nullptr, first, broken);
  ExcelControls controls(dialog);
  EXPECT_EQ(controls.Status(), "");
  // The failed workbook leaves its sheet choice empty.
  EXPECT_EQ(controls.secondSheet->GetCount(), 0u);
  SendButton(controls.compare);  // both paths set, one workbook without sheets: nothing happens
  // Choosing a sheet on the good side compares nothing either, since the other side has no sheets.
  SendChoice(controls.firstSheet, 0);
  EXPECT_EQ(controls.Status(), "");
  EXPECT_EQ(controls.firstGrid->GetNumberRows(), 0);

  dialog.Show();
  GuiTest::Pump();
  GuiTest::SaveScreenshot(&dialog, "excel_compare_dialog_load_failed");
}

TEST_F(ExcelCompareDialogTest, ACellAtTheSheetsLastPositionMakesAFullSizeGridQuickly) {
  // One cell at XFD1048576 names a grid of 17 billion cells: the grids serve them on demand.
  const std::string far = dir / "far.xlsx";
  TestKit::WriteZip(far, WorkbookEntries({{"Far", SheetXml("<row r=\"1048576\"><c r=\"XFD1048576\"><v>end</v></c></row>")}}));
  ExcelCompareDialog dialog(nullptr, far, first);
  ExcelControls controls(dialog);
  // The grid takes the sheet's full extent from the one cell's reference: 1048576 rows by 16384
  // columns.
  EXPECT_EQ(controls.firstGrid->GetNumberRows(), 1048576);
  EXPECT_EQ(controls.firstGrid->GetNumberCols(), 16384);
  EXPECT_EQ(FromWx(controls.firstGrid->GetCellValue(1048575, 16383)), "end");
  // Column labels run like the sheet's letters, so the last index, 16383, is XFD.
  EXPECT_EQ(FromWx(controls.firstGrid->GetColLabelValue(16383)), "XFD");
  EXPECT_EQ(controls.firstGrid->GetCellBackgroundColour(1048575, 16383), kOneSide);
  // The first workbook's Prices has 7 cells in rows 1 to 3 with nothing opposite on the far sheet,
  // plus the far cell itself with nothing opposite: 8 cells in 4 rows.
  EXPECT_EQ(controls.Status(), "Sheet 1: 1048576 rows  |  Sheet 2: 3 rows  |  8 differing cell(s) in 4 row(s)");
}

}  // namespace
}  // namespace Tarnwell
