// The line-ending question of the N-way viewer, asked once over the opened window.
#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include <filesystem>
#include <string>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "support/test_support.h"
#include "viewer/model/line_ending_check.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/viewer_dialog_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::ScriptedDialogs;

using ViewerLineEndingsTest = ViewerDialogFixture;

// Answering No ticks normalization, and the two files then compare equal with no difference bands.
// The choice is not written to the settings.
TEST_F(ViewerLineEndingsTest, JustViewNormalizedShowsNoDifferencesAndStoresNothing) {
  // The snapshot is taken before Open, so any write caused by the answer would show up.
  const std::string settings = SettingsFile();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_NO, "Line Ending Difference Auto-Detected", LineEndingDifferenceMessage());
  NWayDiffViewerDialog* dialog = Open({File("1/n.txt", "a\r\nb\r\n"), File("2/n.txt", "a\nb\n")}, "n.txt");
  GuiTest::Pump();
  // The question appears once and is not asked again after the pump.
  EXPECT_EQ(dialogs.SeenDialogs().size(), 1u);
  EXPECT_TRUE(dialog->normalizeLineEndsCheck->GetValue());
  EXPECT_TRUE(dialog->diffBands.empty());
  EXPECT_EQ(SettingsFile(), settings);
}

// Answering Yes rewrites to LF only the sources whose content matches apart from line endings: the
// CRLF and the CR-only twins both become "a\nb\n". The window then reloads them.
TEST_F(ViewerLineEndingsTest, FixFilesOnDiskRewritesTheTwinsAndReloads) {
  const std::string crlf = File("1/f.txt", "a\r\nb\r\n");
  const std::string cr = File("2/f.txt", "a\rb\r");
  const std::string other = File("3/f.txt", "a\r\nc\r\n");
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_YES, "Line Ending Difference Auto-Detected");
  dialogs.ExpectMessage(wxID_OK, "Success", "Files normalized successfully!");
  NWayDiffViewerDialog* dialog = Open({crlf, cr, other}, "f.txt");
  GuiTest::Pump();
  EXPECT_EQ(TestKit::ReadFile(crlf), "a\nb\n");
  EXPECT_EQ(TestKit::ReadFile(cr), "a\nb\n");
  EXPECT_EQ(TestKit::ReadFile(other), "a\r\nc\r\n");  // differs in content: left alone
  // The pane shows the reloaded file, not its original CR text.
  EXPECT_EQ(dialog->sourcePanes[1].content, "a\nb\n");
}

TEST_F(ViewerLineEndingsTest, AFailedRewriteIsReported) {
  const std::string crlf = File("1/g.txt", "a\r\nb\r\n");
  const std::string lf = File("2/g.txt", "a\nb\n");
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_YES, "Line Ending Difference Auto-Detected");
  dialogs.ExpectMessage(wxID_OK, "Error", "Failed to normalize some files.");
  // Build does not show the window, so the file can be removed before the question is asked in
  // Show. The second expected message is the error report.
  NWayDiffViewerDialog* dialog = Build({crlf, lf}, "g.txt");
  std::filesystem::remove(crlf);  // gone before the question is answered
  Show(dialog);
  EXPECT_EQ(dialogs.SeenDialogs().size(), 2u);
}

}  // namespace
}  // namespace Tarnwell
