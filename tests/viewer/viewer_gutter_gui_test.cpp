// The gutter strips of the N-way viewer: drawing the bands and copying them with the arrows.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>

#include <string>

#include "gui_support/gui_test.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"
#include "viewer/gutter_panel.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/viewer_dialog_fixture.h"

namespace Tarnwell {
namespace {

std::string TenLines(int changed, const std::string& end) {
  std::string text;
  for (int i = 1; i <= 10; ++i) text += (i == changed ? "changed " : "line ") + std::to_string(i) + end;
  return text;
}

// Sets the event's client coordinates directly and sends it through the gutter's own handlers,
// with no real mouse.
void ClickGutter(GutterPanel* gutter, int x, int y) {
  wxMouseEvent event(wxEVT_LEFT_DOWN);
  event.m_x = x;
  event.m_y = y;
  event.SetEventObject(gutter);
  gutter->ProcessWindowEvent(event);
}

// Converts the whole bitmap on every call, which is fine for single pixels but slow inside the
// scan in `lightened`.
wxColour PixelAt(const wxBitmap& bitmap, int x, int y) {
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

using ViewerGutterTest = ViewerDialogFixture;

// `patch` applies the diff from left to right onto a copy of left, which gives the reference that
// left should match once the band is copied and saved.
TEST_F(ViewerGutterTest, AnArrowCopiesTheBandAndTheSavedFileMatchesPatch) {
  const std::string left = File("1/g.txt", TenLines(0, "\r\n"));
  const std::string right = File("2/g.txt", TenLines(5, "\r\n"));
  const std::string expected = File("expected/g.txt", TestKit::ReadFile(left));
  const std::string patchFile = dir_ / "g.diff";
  TestKit::RunShell("diff -u " + TestKit::ShellQuote(left) + " " + TestKit::ShellQuote(right) + " > " +
                    TestKit::ShellQuote(patchFile));
  ASSERT_EQ(TestKit::RunShell("patch -s " + TestKit::ShellQuote(expected) + " " + TestKit::ShellQuote(patchFile)).exitCode,
            0);

  NWayDiffViewerDialog* dialog = Open({left, right}, "g.txt");
  ASSERT_EQ(dialog->diffBands.size(), 1u);
  GutterPanel* gutter = dialog->sourcePanes[1].gutter;
  const int rowHeight = dialog->sourcePanes[1].text->GetCharHeight();
  const std::string rightShown = FromWx(dialog->sourcePanes[1].text->GetValue());

  // x = 2 falls in the left half of the 30-pixel strip, where the "<" arrow is drawn, and y is the
  // middle of the band's first row.
  ClickGutter(gutter, 2, dialog->diffBands[0].startRow * rowHeight + rowHeight / 2);  // "<": right into left
  // Only the target pane becomes modified: its Save button is enabled and gold, and the title
  // gains "* ". The source pane's text stays the same.
  EXPECT_TRUE(dialog->sourcePanes[0].saveButton->IsEnabled());
  EXPECT_EQ(dialog->sourcePanes[0].saveButton->GetBackgroundColour(), wxColour(255, 215, 0));
  EXPECT_TRUE(dialog->GetTitle().StartsWith(wxS("* ")));
  EXPECT_FALSE(dialog->sourcePanes[1].saveButton->IsEnabled());
  EXPECT_EQ(FromWx(dialog->sourcePanes[1].text->GetValue()), rightShown);

  GuiTest::SendButton(dialog->sourcePanes[0].saveButton);
  EXPECT_EQ(TestKit::ReadFile(left), TestKit::ReadFile(expected));
  // The saved file still has CRLF line endings, because `file` still reports them.
  EXPECT_NE(TestKit::RunShell("file " + TestKit::ShellQuote(left)).out.find("CRLF"), std::string::npos);
}

TEST_F(ViewerGutterTest, BandsAreDrawnInTwoHalvesWithArrowsWhenHighEnough) {
  NWayDiffViewerDialog* dialog =
      Open({File("1/d.txt", TenLines(0, "\n")), File("2/d.txt", TenLines(0, "\n"))}, "d.txt");
  GutterPanel* gutter = dialog->sourcePanes[1].gutter;
  EXPECT_EQ(gutter->GetSize().GetWidth(), 30);
  // The value is kept at 1 or more so that the division on the next line cannot divide by zero.
  const int rowHeight = std::max(dialog->sourcePanes[1].text->GetCharHeight(), 1);
  // This is the smallest number of rows at least 10 pixels high. With 17-pixel rows it gives 1
  // row; with 4-pixel rows it gives 3 rows, which is 12 pixels.
  const int tallRows = (10 + rowHeight - 1) / rowHeight;
  // The second band starts two rows after the first one ends, which leaves background rows between
  // them.
  dialog->diffBands = {{0, tallRows}, {tallRows + 2, 1}};

  // The strip ends 9 pixels into the second band, so it is drawn 9 pixels high; a third band
  // lies wholly below the strip.
  const int height = (tallRows + 2) * rowHeight + 9;
  dialog->diffBands.push_back({tallRows + 4, 1});
  // The bitmap is 20 pixels taller than the strip, so pixels below the rendered height can be
  // checked as untouched.
  wxBitmap bitmap(30, height + 20);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(230, 232, 240)));
    dc.Clear();
    gutter->Render(dc, wxSize(30, height));
  }
  // The band's left half is blue (x = 5) and its right half is green (x = 20), with background at
  // x = 15.
  EXPECT_EQ(PixelAt(bitmap, 5, 1), wxColour(80, 130, 200));
  EXPECT_EQ(PixelAt(bitmap, 20, 1), wxColour(60, 160, 100));
  EXPECT_EQ(PixelAt(bitmap, 15, 1), wxColour(230, 232, 240));  // the gap between the halves
  EXPECT_EQ(PixelAt(bitmap, 5, tallRows * rowHeight + 1), wxColour(230, 232, 240));
  // The last rendered row lies inside the clipped second band, while 5 pixels below the strip is
  // background, so the third band is not drawn.
  EXPECT_EQ(PixelAt(bitmap, 5, height - 1), wxColour(80, 130, 200));
  EXPECT_EQ(PixelAt(bitmap, 5, height + 5), wxColour(230, 232, 240));
  // The white "<" lightens some pixels of the tall band's left half (anti-aliased, so not
  // necessarily pure white); the band drawn 9 pixels high has none.
  const auto lightened = [&](int top, int height) {
    for (int y = top; y < top + height; ++y)
      for (int x = 1; x < 14; ++x)
        if (PixelAt(bitmap, x, y).Red() > 160) return true;
    return false;
  };
  EXPECT_TRUE(lightened(0, tallRows * rowHeight));
  // A band only 9 pixels high gets no arrow.
  EXPECT_FALSE(lightened(height - 9, 9));
}

}  // namespace
}  // namespace Tarnwell
