// PDF text mode as the main window opens it: the encoding row appears, and a change of
// encoding extracts the PDFs again into the viewer's text files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "gui_support/scripted_dialogs.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/open_result_fixtures.h"
#include "viewer/nway_diff_viewer_dialog.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;

// Returns the file's inode number, or 0 when stat fails. A new inode under the same path shows the
// text file was created again instead of left in place.
ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Reads the text control of pane index and converts it from the wx string with FromWx.
std::string PaneText(const NWayDiffViewerDialog& viewer, size_t index) {
  return FromWx(viewer.sourcePanes[index].text->GetValue());
}

using ViewerPdfModeTest = TestKit::MainFrameWindowTest;

// Sources a and c hold a PDF, but b holds only a text file, so the result "report.pdf" has no file
// in the middle source.
TEST_F(ViewerPdfModeTest, AnEncodingChangeExtractsEveryPdfAgainAndLeavesTheSourceWithoutOne) {
  MakeFrame();
  TestKit::MakeTwoPagePdf(dir / "a/report.pdf", "The first version.");
  TestKit::WriteFile(dir / "b/other.txt", "no PDF here\n");
  TestKit::MakeTwoPagePdf(dir / "c/report.pdf", "The third version.");
  // The PDF bytes are kept so the end of the test can check that extraction never wrote into the
  // source PDF.
  const std::string pdfBytes = ReadFile(dir / "a/report.pdf");
  RunToEnd({dir / "a", dir / "b", dir / "c"});
  SelectResult("report.pdf");

  GuiTest::ScriptedDialogs dialogs;
  // The checks run in the scripted handler while the viewer that the menu command opens is alive.
  // The handler's wxID_CANCEL becomes the dialog's result.
  dialogs.ExpectDialog([&](wxDialog& dialog) {
    auto& viewer = dynamic_cast<NWayDiffViewerDialog&>(dialog);
    EXPECT_TRUE(viewer.pdfEncodingLabel->IsShown());
    EXPECT_TRUE(viewer.pdfEncodingChoice->IsShown());
    EXPECT_EQ(FromWx(viewer.pdfEncodingLabel->GetLabel()), " | PDF Encoding:");
    // There are four encodings. Index 3 is Raw Bytes, and index 0 is the one the loop returns to,
    // which the loop's comment calls Auto.
    EXPECT_EQ(viewer.pdfEncodingChoice->GetCount(), 4u);
    EXPECT_EQ(FromWx(viewer.pdfEncodingChoice->GetString(3)), "Raw Bytes");
    EXPECT_EQ(FromWx(viewer.pdfEncodingChoice->GetToolTipText()),
              "Switch PDF text encoding if the extracted text looks garbled");
    dialog.Show();
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&dialog, "viewer_pdf_mode");

    // filePaths is copied so the paths stay fixed while the files behind them are replaced. Entry
    // 1 is empty because source b has no report.pdf.
    const std::vector<std::string> texts = viewer.filePaths;
    EXPECT_TRUE(texts[1].empty());
    const std::vector<std::string> first = {PaneText(viewer, 0), PaneText(viewer, 1), PaneText(viewer, 2)};
    EXPECT_NE(first[0].find("The first version."), std::string::npos) << first[0];
    EXPECT_NE(first[2].find("The third version."), std::string::npos) << first[2];
    // Only sources a and c have text files whose inodes can change.
    std::vector<ino_t> inodes = {InodeOf(texts[0]), InodeOf(texts[2])};

    // Auto → Raw Bytes → Auto: both text files are written each time, the panes end as they
    // began, and the source without the PDF keeps its pane.
    for (int selection : {3, 0}) {
      // wxWidgets' SetSelection raises no event, so SendChoice is needed to deliver the event the
      // viewer handles.
      viewer.pdfEncodingChoice->SetSelection(selection);
      GuiTest::SendChoice(viewer.pdfEncodingChoice, selection);
      // The mode's value equals the choice index, so selection 3 gives mode 3.
      EXPECT_EQ(static_cast<int>(viewer.pdfEncodingMode), selection);
      EXPECT_NE(InodeOf(texts[0]), inodes[0]);
      EXPECT_NE(InodeOf(texts[2]), inodes[1]);
      // The inodes are refreshed so that the next pass compares against this pass's files.
      inodes = {InodeOf(texts[0]), InodeOf(texts[2])};
      EXPECT_EQ(PaneText(viewer, 1), first[1]);
      EXPECT_NE(PaneText(viewer, 2).find("The third version."), std::string::npos);
    }
    EXPECT_EQ((std::vector<std::string>{PaneText(viewer, 0), PaneText(viewer, 1), PaneText(viewer, 2)}), first);
    // A label other than "Loading..." shows that the statistics finished after the last
    // extraction.
    EXPECT_NE(FromWx(viewer.statisticsLabel->GetLabel()), "Loading...");
    dialog.Hide();
    return int{wxID_CANCEL};
  });
  GuiTest::SendMenu(frame, kIdOpenSelectedResult);
  // The source PDF must be byte-for-byte unchanged after both extractions.
  EXPECT_EQ(ReadFile(dir / "a/report.pdf"), pdfBytes);
}

}  // namespace
}  // namespace Tarnwell
