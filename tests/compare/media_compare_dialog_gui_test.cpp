// The media compare dialog over media made by ffmpeg: the error line of a file that cannot be
// read, the twelve rows, their cells and colours from the theme, and the OK button.
#include "compare/media_compare_dialog.h"

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include "compare/media_fixtures.h"
#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "presentation/windows/theme_gui_fixture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;

// The background the grid gives the value cells of a row whose files disagree; it is a fixed
// colour here, while the other colours in these tests come from the theme.
const wxColour kDiffering(255, 220, 180);

// Collects the label of every static text child, which is where the dialog shows one error line
// per file it could not read, so an empty result means every file loaded.
std::vector<std::string> Texts(wxWindow* window) {
  std::vector<std::string> texts;
  for (wxStaticText* text : ChildrenOf<wxStaticText>(window)) texts.push_back(FromWx(text->GetLabel()));
  return texts;
}

// Reads every column of one grid row, including the Field column at index 0, so the expected
// vectors start with the row's name.
std::vector<std::string> RowCells(wxGrid* grid, int row) {
  std::vector<std::string> cells;
  for (int column = 0; column < grid->GetNumberCols(); ++column) cells.push_back(FromWx(grid->GetCellValue(row, column)));
  return cells;
}

class MediaCompareDialogTest : public ThemeGuiTest {
 protected:
  // The ffmpeg and sox fixtures are made again for each test object, in the folder that
  // ThemeGuiTest provides.
  TestKit::MediaFixtures media = TestKit::MakeMediaFixtures(dir.Path());
};

TEST_F(MediaCompareDialogTest, ShowsTheFilesSideBySideWithTheDifferingRowsHighlighted) {
  const std::string text = dir / "readme.txt";
  // 2048 bytes of text: the media reader cannot open it, and its size shows as "2 KB" in the File
  // Size row.
  TestKit::WriteFile(text, std::string(2048, 'a'));
  // Four files give five columns: Field, then one column per file, titled by its file name.
  MediaCompareDialog dialog(nullptr, {media.wav, media.mp4, media.webm, text});
  dialog.Show();
  Pump();

  EXPECT_EQ(FromWx(dialog.GetTitle()), "Media Compare");
  EXPECT_EQ(Texts(&dialog), std::vector<std::string>{"readme.txt: Cannot open file with the media reader"});
  wxGrid* grid = ChildrenOf<wxGrid>(&dialog).at(0);
  ASSERT_EQ(grid->GetNumberCols(), 5);
  ASSERT_EQ(grid->GetNumberRows(), 12);
  std::vector<std::string> labels;
  for (int column = 0; column < grid->GetNumberCols(); ++column) labels.push_back(FromWx(grid->GetColLabelValue(column)));
  EXPECT_EQ(labels, (std::vector<std::string>{"Field", "tone.wav", "clip.mp4", "clip.webm", "readme.txt"}));

  const std::string none = "(not found)";
  EXPECT_EQ(RowCells(grid, 0), (std::vector<std::string>{"Format", "WAV", "MP4", "WEBM", "TXT"}));
  // Duration is shown as minutes:seconds.milliseconds; a missing value reads "(not found)".
  EXPECT_EQ(RowCells(grid, 1), (std::vector<std::string>{"Duration", "0:02.000", "0:02.002", "0:02.002", none}));
  EXPECT_EQ(RowCells(grid, 2).back(), "2 KB");
  EXPECT_EQ(RowCells(grid, 3), (std::vector<std::string>{"Audio Codec", "PCM", "AAC", none, none}));
  // The WAV has no video stream, and the WEBM has no audio stream in row 3.
  EXPECT_EQ(RowCells(grid, 8), (std::vector<std::string>{"Video Codec", none, "H.264", "VP9", none}));
  EXPECT_EQ(RowCells(grid, 9), (std::vector<std::string>{"Resolution", none, "320 x 240", "320 x 240", none}));
  // The 30000/1001 rate of the fixtures is shown rounded as "30 fps".
  EXPECT_EQ(RowCells(grid, 10), (std::vector<std::string>{"Frame Rate", none, "30 fps", "30 fps", none}));
  // The Field column always keeps the panel background. Every value cell is expected in kDiffering
  // because each row has at least one value that differs from the others; for example, the text
  // file's "(not found)" differs in most rows and "TXT" differs in Format.
  for (int row = 0; row < grid->GetNumberRows(); ++row) {
    EXPECT_EQ(grid->GetCellBackgroundColour(row, 0), theme.current.panelbg) << row;
    for (int column = 1; column < grid->GetNumberCols(); ++column)
      EXPECT_EQ(grid->GetCellBackgroundColour(row, column), kDiffering) << row << "," << column;  // no row agrees
  }
  EXPECT_GE(dialog.GetSize().GetWidth(), dialog.FromDIP(640));
  EXPECT_GE(dialog.GetSize().GetHeight(), dialog.FromDIP(420));
  GuiTest::SaveScreenshot(&dialog, "media_compare");

  // Pressing OK hides the dialog at once; no Pump is needed before the check.
  ASSERT_NE(dialog.FindWindow(wxID_OK), nullptr);
  GuiTest::SendButton(dialog.FindWindow(wxID_OK));
  EXPECT_FALSE(dialog.IsShown());
}

TEST_F(MediaCompareDialogTest, FilesThatAgreeShowEveryRowInTheIdenticalColourAndATrailingDotAnEmptyFormat) {
  // A byte-for-byte copy of tone.wav, so every row agrees across both files.
  const std::string copy = dir / "copy.wav";
  TestKit::WriteFile(copy, TestKit::ReadFile(media.wav));
  // A name that ends in a dot gives an empty Format cell, which differs from the "(not found)" of
  // a name with no extension.
  const std::string dotted = dir / "dotted.";
  TestKit::WriteFile(dotted, TestKit::ReadFile(media.wav));
  {
    MediaCompareDialog dialog(nullptr, {media.wav, copy});
    dialog.Show();
    Pump();
    // No error lines appear when both files load.
    EXPECT_TRUE(Texts(&dialog).empty());
    wxGrid* grid = ChildrenOf<wxGrid>(&dialog).at(0);
    ASSERT_EQ(grid->GetNumberRows(), 12);
    for (int row = 0; row < grid->GetNumberRows(); ++row)
      for (int column = 1; column < grid->GetNumberCols(); ++column) {
        // Agreeing rows take both their background and their text colour from the theme.
        EXPECT_EQ(grid->GetCellBackgroundColour(row, column), theme.current.identical) << row << "," << column;
        EXPECT_EQ(grid->GetCellTextColour(row, column), theme.current.texttxt) << row << "," << column;
      }
    GuiTest::SaveScreenshot(&dialog, "media_compare_agreeing");
  }
  // A second dialog pairs the readable WAV under the dotted name with a file that does not exist.
  MediaCompareDialog dialog(nullptr, {dotted, dir / "gone.mp3"});
  dialog.Show();
  Pump();
  // A missing file is reported with the same reader error text as an unreadable one.
  EXPECT_EQ(Texts(&dialog), std::vector<std::string>{"gone.mp3: Cannot open file with the media reader"});
  wxGrid* grid = ChildrenOf<wxGrid>(&dialog).at(0);
  ASSERT_EQ(grid->GetNumberRows(), 12);
  // Format still comes from the missing file's extension, and the dotted name gives "".
  EXPECT_EQ(RowCells(grid, 0), (std::vector<std::string>{"Format", "", "MP3"}));
  EXPECT_EQ(RowCells(grid, 2)[2], "(not found)");  // a missing file has no size
  // Rows 4 to 11, Sample Rate through Video Bitrate, are all absent for the missing file.
  for (int row = 4; row < 12; ++row) EXPECT_EQ(RowCells(grid, row)[2], "(not found)") << row;
  GuiTest::SaveScreenshot(&dialog, "media_compare_missing");
}

}  // namespace
}  // namespace Tarnwell
