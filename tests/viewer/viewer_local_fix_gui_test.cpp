// The viewer's line-ending fix rewrites only files in local folders, never a program's copy.
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <string>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"
#include "viewer/model/line_ending_check.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/viewer_dialog_fixture.h"

namespace Tarnwell {
namespace {

using ViewerLocalFixTest = ViewerDialogFixture;

TEST_F(ViewerLocalFixTest, ACopyOfARemoteFileIsNeverOfferedForFixing) {
  const std::string local = File("1/f.txt", "a\r\nb\r\n");
  const std::string copy = File("2/f.txt", "a\nb\n");  // as a provider fetched it
  GuiTest::ScriptedDialogs none;  // no question, no "Files normalized successfully!"
  NWayDiffViewerDialog* dialog = Build({local, copy}, "f.txt");
  dialog->filesInLocalFolders = {true, false};
  Show(dialog);
  GuiTest::Pump();
  EXPECT_TRUE(none.SeenDialogs().empty());
  EXPECT_EQ(FromWx(dialog->statusLabel->GetLabel()), kOnlyLocalFilesFixable);
  EXPECT_EQ(TestKit::ReadFile(local), "a\r\nb\r\n");
  GuiTest::SaveScreenshot(dialog, "viewer_only_local_files_fixable");
}

}  // namespace
}  // namespace Tarnwell
