// The version compare dialog over real PE files: error lines above the grid, the grid's rows,
// cells and colours from the theme, and the OK button.
#include "compare/version_compare_dialog.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "platform/pe_fixtures.h"
#include "presentation/windows/theme_gui_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using TestKit::BuildPeFile;
using TestKit::PeKind;
using TestKit::VersionScript;

// Cells that differ get this fixed colour whatever the theme, with black text.
const wxColour kDiffering(255, 220, 180);

// The fixture supplies the temporary folder `dir` and the `theme` whose current colours the grid
// is checked against.
class VersionCompareDialogTest : public ThemeGuiTest {
 protected:
  // Two builds of one tool (64- and 32-bit) that differ in their versions and comments.
  std::vector<std::string> TwoBuilds() {
    // Both builds share this one string table. The copies below add their own FileVersion, and
    // only the newer copy adds Comments.
    const std::vector<TestKit::RcStringTable> common{
        {"040904B0",
         {{"CompanyName", "Acme Tools Ltd"}, {"FileDescription", "Acme Frobnicator"}, {"ProductName", "Frobnicator"},
          {"LegalCopyright", "Copyright \xC2\xA9 2024 Acme"}, {"OriginalFilename", "frob.exe"}}}};
    auto newer = common;
    newer[0].values.push_back({"FileVersion", "10.0.19041.1"});
    newer[0].values.push_back({"Comments", "Release build"});
    auto older = common;
    older[0].values.push_back({"FileVersion", "10.0.18363.1"});
    // The first two VersionScript arguments set the fixed file and product versions. The older
    // build differs only in its file version, and it is built as a 32-bit executable.
    return {BuildPeFile(dir.Path(), "frob.exe", VersionScript("10,0,19041,1", "10,0,19041,1", newer)),
            BuildPeFile(dir.Path(), "frob32.exe", VersionScript("10,0,18363,1", "10,0,19041,1", older), PeKind::Exe32)};
  }

  // Collects the labels of the dialog's static texts in child order. In this dialog those are the
  // error lines above the grid.
  static std::vector<std::string> Texts(wxWindow* window) {
    std::vector<std::string> texts;
    for (wxStaticText* text : ChildrenOf<wxStaticText>(window)) texts.push_back(FromWx(text->GetLabel()));
    return texts;
  }
};

TEST_F(VersionCompareDialogTest, ShowsTheFilesSideBySideWithTheDifferingRowsHighlighted) {
  std::vector<std::string> paths = TwoBuilds();
  paths.push_back("/bin/ls");
  // /bin/ls has no version data, and cut.exe is cut short inside its version data. Each gets its
  // own error line, yet both still get a grid column.
  paths.push_back(TestKit::BuildPeFileCutInItsVersionData(dir.Path(), "cut.exe", VersionScript("1,0,0,0", "1,0,0,0", {})));
  VersionCompareDialog dialog(nullptr, paths);
  dialog.Show();
  Pump();

  EXPECT_EQ(FromWx(dialog.GetTitle()), "Version Compare");
  EXPECT_EQ(Texts(&dialog), (std::vector<std::string>{"ls: No version information found",
                                                      "cut.exe: Failed to read version information"}));
  wxGrid* grid = ChildrenOf<wxGrid>(&dialog).at(0);
  ASSERT_EQ(grid->GetNumberCols(), 5);
  // All twelve fields are listed in a fixed order, even those no file has, with "(not found)" in
  // their cells.
  ASSERT_EQ(grid->GetNumberRows(), 12);
  std::vector<std::string> labels;
  for (int column = 0; column < grid->GetNumberCols(); ++column) labels.push_back(FromWx(grid->GetColLabelValue(column)));
  EXPECT_EQ(labels, (std::vector<std::string>{"Field", "frob.exe", "frob32.exe", "ls", "cut.exe"}));

  struct Row {
    std::vector<std::string> cells;
    bool agrees;
  };
  // A row agrees only when every file's cell is the same. The two builds agree on many fields, but
  // the "(not found)" cells of ls and cut.exe make those rows differ.
  const std::vector<Row> expected{
      {{"FileVersion (fixed)", "10.0.19041.1", "10.0.18363.1", "(not found)", "(not found)"}, false},
      {{"ProductVersion (fixed)", "10.0.19041.1", "10.0.19041.1", "(not found)", "(not found)"}, false},
      {{"FileDescription", "Acme Frobnicator", "Acme Frobnicator", "(not found)", "(not found)"}, false},
      {{"ProductName", "Frobnicator", "Frobnicator", "(not found)", "(not found)"}, false},
      {{"FileVersion", "10.0.19041.1", "10.0.18363.1", "(not found)", "(not found)"}, false},
      {{"ProductVersion", "(not found)", "(not found)", "(not found)", "(not found)"}, true},
      {{"CompanyName", "Acme Tools Ltd", "Acme Tools Ltd", "(not found)", "(not found)"}, false},
      {{"InternalName", "(not found)", "(not found)", "(not found)", "(not found)"}, true},
      {{"OriginalFilename", "frob.exe", "frob.exe", "(not found)", "(not found)"}, false},
      {{"LegalCopyright", "Copyright \xC2\xA9 2024 Acme", "Copyright \xC2\xA9 2024 Acme", "(not found)", "(not found)"}, false},
      {{"LegalTrademarks", "(not found)", "(not found)", "(not found)", "(not found)"}, true},
      {{"Comments", "Release build", "(not found)", "(not found)", "(not found)"}, false},
  };
  for (int row = 0; row < grid->GetNumberRows(); ++row) {
    std::vector<std::string> cells;
    for (int column = 0; column < grid->GetNumberCols(); ++column) {
      cells.push_back(FromWx(grid->GetCellValue(row, column)));
      EXPECT_TRUE(grid->IsReadOnly(row, column));
      const wxColour background = grid->GetCellBackgroundColour(row, column);
      // The field-name column always takes the panel colour. Value cells take the theme's
      // identical colour in agreeing rows and the fixed colour otherwise.
      const wxColour wanted = column == 0 ? theme.current.panelbg : expected[row].agrees ? theme.current.identical : kDiffering;
      EXPECT_EQ(background, wanted) << row << "," << column;
      EXPECT_EQ(grid->GetCellTextColour(row, column),
                column == 0 || expected[row].agrees ? theme.current.texttxt : *wxBLACK) << row << "," << column;
    }
    EXPECT_EQ(cells, expected[row].cells) << row;
  }
  // The grid has no row labels and cannot be edited. It still asks for all keys through
  // wxWANTS_CHARS.
  EXPECT_EQ(grid->GetRowLabelSize(), 0);
  EXPECT_FALSE(grid->IsEditable());
  EXPECT_EQ(grid->GetWindowStyleFlag() & wxWANTS_CHARS, wxWANTS_CHARS);
  // Every column shows its widest text.
  for (int column = 0; column < grid->GetNumberCols(); ++column)
    EXPECT_GE(grid->GetColSize(column), grid->GetTextExtent(grid->GetColLabelValue(column)).GetWidth()) << column;
  // The dialog is never smaller than 600 by 400 device-independent pixels.
  EXPECT_GE(dialog.GetSize().GetWidth(), dialog.FromDIP(600));
  EXPECT_GE(dialog.GetSize().GetHeight(), dialog.FromDIP(400));
  GuiTest::SaveScreenshot(&dialog, "version_compare");

  // The standard OK handling ends the dialog (a modal run with wxID_OK; shown modeless here, it hides).
  ASSERT_NE(dialog.FindWindow(wxID_OK), nullptr);
  GuiTest::SendButton(dialog.FindWindow(wxID_OK));
  EXPECT_FALSE(dialog.IsShown());
}

TEST_F(VersionCompareDialogTest, OneFileAgreesWithItselfInTheColoursOfTheCurrentTheme) {
  theme.SetBaseTheme(BaseTheme::Dark);
  // With one file, every row agrees and no error line appears.
  VersionCompareDialog dialog(nullptr, {TwoBuilds().front()});
  dialog.Show();
  Pump();
  EXPECT_TRUE(Texts(&dialog).empty());
  wxGrid* grid = ChildrenOf<wxGrid>(&dialog).at(0);
  // The grid has the field column plus one column for the single file.
  ASSERT_EQ(grid->GetNumberCols(), 2);
  for (int row = 0; row < grid->GetNumberRows(); ++row) {
    EXPECT_EQ(grid->GetCellBackgroundColour(row, 0), MakeDarkColours().panelbg);
    EXPECT_EQ(grid->GetCellBackgroundColour(row, 1), MakeDarkColours().identical) << row;
    EXPECT_EQ(grid->GetCellTextColour(row, 1), MakeDarkColours().texttxt) << row;  // light on dark
  }
  GuiTest::SaveScreenshot(&dialog, "version_compare_single_dark");
}

TEST_F(VersionCompareDialogTest, ManyFilesFitOnTheScreen) {
  const std::vector<std::string> builds = TwoBuilds();
  std::vector<std::string> paths;
  // Four copies of the two builds give eight file columns. The dialog's size must stay within the
  // display's client area.
  for (int copy = 0; copy < 4; ++copy) paths.insert(paths.end(), builds.begin(), builds.end());
  VersionCompareDialog dialog(nullptr, paths);
  dialog.Show();
  Pump();
  const wxRect screen = wxDisplay(&dialog).GetClientArea();
  EXPECT_LE(dialog.GetSize().GetWidth(), screen.GetWidth());
  EXPECT_LE(dialog.GetSize().GetHeight(), screen.GetHeight());
  GuiTest::SaveScreenshot(&dialog, "version_compare_eight_files");
}

}  // namespace
}  // namespace Tarnwell
