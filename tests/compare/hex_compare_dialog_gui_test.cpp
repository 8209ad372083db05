// The hex view dialog: its dump and colours, the modal run that its closers end without
// destroying it, and the Ctrl+wheel font zoom.
#include "compare/hex_compare_dialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::SaveScreenshot;

class HexCompareDialogTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name, const std::string& content) {
    const std::string path = dir / name;
    TestKit::WriteFile(path, content);
    return path;
  }
  static wxTextCtrl* Pane(wxWindow* dialog) { return ChildrenOf<wxTextCtrl>(dialog).at(0); }

  // A Ctrl+wheel (or plain wheel) notch over the pane; true when the pane's handler took it.
  static bool Wheel(wxTextCtrl* pane, int rotation, bool control) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(pane);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    event.SetControlDown(control);
    return pane->GetEventHandler()->ProcessEvent(event);
  }

  TestKit::ScopedTempDir dir;
};

TEST_F(HexCompareDialogTest, ShowsTheDumpInItsColours) {
  const std::string path = File("hello.txt", "Hello\n");
  HexCompareDialog dialog(nullptr, path);
  Pump();
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Hex Viewer (" + path + "...)");
  EXPECT_EQ(FromWx(ChildrenOf<wxStaticText>(&dialog).at(0)->GetLabel()), path);
  wxTextCtrl* pane = Pane(&dialog);
  EXPECT_EQ(FromWx(pane->GetValue()), FormatHexDump(ReadLeadingBytes(path, kHexViewByteCap)).text);
  EXPECT_EQ(pane->GetFont().GetPointSize(), 9);
  EXPECT_TRUE(pane->GetFont().IsFixedWidth());

  struct Cell {
    long position;
    wxColour text;  // not checked when not valid
    wxColour background;
  };
  const long row = sizeof kHexHeaderLine - 1;
  const std::vector<Cell> cells{
      {0, wxColour(30, 30, 100), wxColour(230, 235, 245)},          // header
      {row + 3, wxColour(60, 60, 120), wxColour(230, 235, 245)},    // offset
      {row + 10, wxNullColour, wxColour(255, 255, 255)},            // cell "48"
      {row + 28, wxNullColour, wxColour(245, 245, 245)},            // absent cell 6
      {row + 34, wxNullColour, wxColour(255, 255, 255)},            // the gap
      {row + 40, wxNullColour, wxColour(245, 245, 245)},            // absent cell 9
      {row + 60, wxNullColour, wxColour(255, 255, 255)},            // "H"
      {row + 70, wxNullColour, wxColour(245, 245, 245)},            // absent character
  };
  for (const Cell& cell : cells) {
    SCOPED_TRACE(cell.position);
    wxTextAttr style;
    ASSERT_TRUE(pane->GetStyle(cell.position, style));
    if (cell.text.IsOk()) {
      EXPECT_EQ(style.GetTextColour(), cell.text);
    }
    EXPECT_EQ(style.GetBackgroundColour(), cell.background);
  }
  const wxSize size = dialog.GetSize();
  EXPECT_GE(size.x, dialog.FromDIP(620));
  EXPECT_GE(size.y, dialog.FromDIP(500));
  SaveScreenshot(&dialog, "hex-view-hello");
}

TEST_F(HexCompareDialogTest, ShowsTheFirstMebibyteOfALargerFileWithTheNote) {
  std::string content(1048577, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 256);
  HexCompareDialog dialog(nullptr, File("big.bin", content));
  Pump();
  const wxString text = Pane(&dialog)->GetValue();
  EXPECT_TRUE(text.EndsWith(wxS("\n\n[Showing first 1048576 bytes  -  file truncated]\n")));
  EXPECT_EQ(FromWx(text), FormatHexDump(ReadLeadingBytes(dir / "big.bin", kHexViewByteCap)).text);
  EXPECT_EQ(Pane(&dialog)->GetInsertionPoint(), 0);
  SaveScreenshot(&dialog, "hex-view-mebibyte");
}

// The window test program answers every modal run itself, so the closers are worked on the
// dialog as its constructor leaves it: they end it with wxID_CLOSE as they end a modal run
// (OnCloseButton), and neither destroys it.
TEST_F(HexCompareDialogTest, CloseButtonAndCloseBoxEndItWithCloseAndLeaveDeletingToTheOpener) {
  const std::string path = File("one.bin", "\x01");
  for (const bool useButton : {true, false}) {
    SCOPED_TRACE(useButton ? "Close button" : "close box");
    auto* dialog = new HexCompareDialog(nullptr, path);
    Pump();
    ASSERT_TRUE(dialog->IsShown());
    if (useButton) {
      auto* close = wxDynamicCast(dialog->FindWindow(wxID_CLOSE), wxButton);
      ASSERT_NE(close, nullptr);
      EXPECT_EQ(close->GetLabel(), wxS("Close"));
      GuiTest::SendButton(close);
    } else {
      EXPECT_TRUE(dialog->Close());
    }
    Pump();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CLOSE);
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(dialog));
    delete dialog;
  }
}

TEST_F(HexCompareDialogTest, CtrlWheelZoomsTheFontWithinSixToFortyEightPoints) {
  HexCompareDialog dialog(nullptr, File("hello.txt", "Hello\n"));
  Pump();
  wxTextCtrl* pane = Pane(&dialog);
  const wxString shown = pane->GetValue();
  EXPECT_TRUE(Wheel(pane, 120, true));
  EXPECT_EQ(pane->GetFont().GetPointSize(), 10);
  EXPECT_TRUE(Wheel(pane, -120, true));
  EXPECT_TRUE(Wheel(pane, -120, true));
  EXPECT_EQ(pane->GetFont().GetPointSize(), 8);
  for (int i = 0; i < 50; ++i) Wheel(pane, 120, true);
  EXPECT_EQ(pane->GetFont().GetPointSize(), 48);
  SaveScreenshot(&dialog, "hex-view-48pt");
  for (int i = 0; i < 50; ++i) Wheel(pane, -120, true);
  EXPECT_EQ(pane->GetFont().GetPointSize(), 6);
  EXPECT_EQ(pane->GetValue(), shown);
  wxTextAttr style;
  ASSERT_TRUE(pane->GetStyle(sizeof kHexHeaderLine + 2, style));
  EXPECT_EQ(style.GetBackgroundColour(), wxColour(230, 235, 245));
  // The wheel without Ctrl is left to the pane's own scrolling.
  EXPECT_FALSE(Wheel(pane, 120, false));
  EXPECT_EQ(pane->GetFont().GetPointSize(), 6);
}

}  // namespace
}  // namespace Tarnwell
