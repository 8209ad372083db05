// The main window's two similarity search commands: 6037 proposes the selected row's first
// local copy as the target, 6038 opens the duplicates search.
#include <gtest/gtest.h>
#include <wx/dataview.h>
#include <wx/textctrl.h>

#include <functional>

#include "compare/similarity_search_dialog.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "mainwindow/main_frame_ids.h"
#include "mainwindow/main_frame_window_fixture.h"
#include "mainwindow/results_model.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;
using TestKit::WriteFile;

class MainFrameSimilarityTest : public TestKit::MainFrameWindowTest {
 protected:
  // Sends the command and answers the one window it opens with Close, after inspect has looked.
  void OpenSearch(int command, const std::function<void(wxDialog&)>& inspect) {
    ScriptedDialogs dialogs;
    dialogs.ExpectDialog([&](wxDialog& dialog) {
      // EXPECT rather than ASSERT, so inspect still runs and reports its own checks when the
      // window is some other dialog.
      EXPECT_NE(dynamic_cast<SimilaritySearchDialog*>(&dialog), nullptr);
      inspect(dialog);
      return wxID_CLOSE;
    });
    // The handler is queued before the command is sent because the dialog opens inside SendMenu
    // and is answered from within it with Close.
    GuiTest::SendMenu(frame, command);
  }
  static std::string TargetOf(wxDialog& dialog) {
    // The first text control is read as the target field; at(0) throws if the dialog has no text
    // control at all.
    return FromWx(ChildrenOf<wxTextCtrl>(&dialog).at(0)->GetValue());
  }
};

TEST_F(MainFrameSimilarityTest, FindSimilarProposesTheFirstSourceThatHoldsTheSelectedFile) {
  MakeFrame();
  EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(kIdFindSimilarFiles));
  EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(kIdFindAllDuplicates));
  WriteFile(dir / "a/only-a.txt", "a");
  WriteFile(dir / "b/x.txt", "b");
  WriteFile(dir / "c/x.txt", "c");
  // x.txt exists in b and c but not in a, and only-a.txt exists only in a, so the first source
  // never holds every row.
  RunToEnd({dir / "a", dir / "b", dir / "c"});

  OpenSearch(kIdFindSimilarFiles, [](wxDialog& dialog) {
    EXPECT_EQ(FromWx(dialog.GetTitle()), "Find Similar Files");
    // With no row selected, the command still opens the dialog, but with an empty target.
    EXPECT_TRUE(TargetOf(dialog).empty()) << "nothing is selected";
  });
  SelectResult("x.txt");
  // Source a has no x.txt, so the first copy that is present is b's, and c's copy is passed over.
  OpenSearch(kIdFindSimilarFiles, [&](wxDialog& dialog) { EXPECT_EQ(TargetOf(dialog), dir / "b/x.txt"); });
  SelectResult("only-a.txt");
  OpenSearch(kIdFindSimilarFiles, [&](wxDialog& dialog) {
    EXPECT_EQ(TargetOf(dialog), dir / "a/only-a.txt");
    // The second text control is the search folder, which the command leaves blank even when a
    // target is filled.
    EXPECT_TRUE(FromWx(ChildrenOf<wxTextCtrl>(&dialog).at(1)->GetValue()).empty()) << "no search folder is proposed";
  });
}

TEST_F(MainFrameSimilarityTest, FindAllDuplicatesOpensTheDuplicatesSearch) {
  MakeFrame();
  OpenSearch(kIdFindAllDuplicates, [](wxDialog& dialog) {
    EXPECT_EQ(FromWx(dialog.GetTitle()), "Find All Duplicates");
    // The duplicates search has a single text control, so TargetOf would read the wrong field here
    // and is not used.
    EXPECT_EQ(ChildrenOf<wxTextCtrl>(&dialog).size(), 1u) << "no target field";
  });
}

}  // namespace
}  // namespace Tarnwell
