// The colour key of the N-way viewer: its swatches and picking a new colour for the theme.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/colordlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_file.h"
#include "presentation/theme_manager.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/pane_probes.h"
#include "viewer/viewer_dialog_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::ScriptedDialogs;

// Collects the direct children of the dialog that are panels with the swatch tool tip, in child
// order; the tests rely on that order, reading swatch 0 as the "identical" colour and swatch 1 as
// the majority colour.
std::vector<wxPanel*> SwatchesOf(wxWindow* dialog) {
  std::vector<wxPanel*> swatches;
  for (wxWindow* child : dialog->GetChildren())
    if (auto* panel = wxDynamicCast(child, wxPanel); panel != nullptr && panel->GetToolTipText() == wxS("Click to change colour"))
      swatches.push_back(panel);
  return swatches;
}

// The field initializer copies the theme's colours when the fixture is built, before any test body
// runs, and TearDown puts them back, so a test that resizes the clusters or picks a colour does
// not change the theme for later tests.
class ViewerColourKeyTest : public ViewerDialogFixture {
 protected:
  void TearDown() override {
    ThemeManager::Instance()->current = saved_;
    ViewerDialogFixture::TearDown();
  }
  ThemeColours saved_ = ThemeManager::Instance()->current;
};

TEST_F(ViewerColourKeyTest, SwatchesFollowTheThemesClusters) {
  // Cutting the theme to two clusters is expected to give six swatches and a "Minority variant B"
  // label but no "Minority variant C" one, so the key's cluster entries follow the theme's cluster
  // count.
  ThemeManager::Instance()->current.clusters.resize(2);
  NWayDiffViewerDialog* dialog = Open({File("1/k.txt", "a\n"), File("2/k.txt", "b\n")}, "k.txt");
  const std::vector<wxPanel*> swatches = SwatchesOf(dialog);
  ASSERT_EQ(swatches.size(), 6u);
  EXPECT_EQ(swatches[0]->GetSize(), wxSize(14, 14));
  EXPECT_EQ(swatches[0]->GetBackgroundColour(), ThemeManager::Instance()->current.identical);
  bool variantB = false, variantC = false;
  for (wxWindow* child : dialog->GetChildren()) {
    if (auto* text = wxDynamicCast(child, wxStaticText); text != nullptr) {
      variantB = variantB || text->GetLabel() == wxS("Minority variant B");
      variantC = variantC || text->GetLabel() == wxS("Minority variant C");
    }
  }
  EXPECT_TRUE(variantB);
  EXPECT_FALSE(variantC);
}

TEST_F(ViewerColourKeyTest, APickedColourRepaintsAtOnceAndStaysForLaterViewers) {
  // Noted before anything is picked, so the last check can show that picking a colour neither
  // creates nor removes the theme file.
  const bool themeFileBefore = ::access(kThemeFilePath, F_OK) == 0;
  // Each call writes its three files under its own folder, so the second viewer reads fresh files;
  // two files say "x" and one says "y", which makes "x" the majority line.
  const auto open = [&](const std::string& folder) {
    return Open({File(folder + "/1/c.txt", "same\nx\n"), File(folder + "/2/c.txt", "same\nx\n"),
                 File(folder + "/3/c.txt", "same\ny\n")},
                "c.txt");
  };
  NWayDiffViewerDialog* dialog = open("first");
  // Position 22 is the 13 characters of "    1 | same\n" plus 9 more into the second row of the
  // first pane.
  const long commonRow = 13 + 9;  // inside "    2 | x", the common version of the first pane
  const wxColour shownBefore = BackgroundAt(dialog->sourcePanes[0].text, commonRow);
  ASSERT_TRUE(shownBefore.IsOk());
  ThemeColours& theme = ThemeManager::Instance()->current;
  const wxColour before = theme.majority;
  wxPanel* commonSwatch = SwatchesOf(dialog)[1];
  {
    // A click opens the full chooser on the theme's colour; Cancel changes nothing.
    ScriptedDialogs dialogs;
    // The scripted handler stands in for the user: it checks that the chooser starts on the
    // theme's majority colour in full mode and answers Cancel.
    dialogs.ExpectDialog([&](wxDialog& shown) {
      const wxColourData& data = static_cast<wxColourDialog&>(shown).GetColourData();
      EXPECT_EQ(data.GetColour(), before);
      EXPECT_TRUE(data.GetChooseFull());
      return wxID_CANCEL;
    });
    // A synthetic left-button press sent through the swatch's own handlers, as a real click on it
    // would be.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(commonSwatch);
    commonSwatch->ProcessWindowEvent(click);
    ASSERT_EQ(dialogs.SeenDialogs().size(), 1u);
    EXPECT_EQ(theme.majority, before);
  }
  const wxColour picked(12, 34, 56);
  // The theme colour is passed by reference, so this call changes the shared theme itself as well
  // as the swatch.
  dialog->ApplySwatchColour(commonSwatch, theme.majority, picked);  // what OK in the chooser does
  EXPECT_EQ(theme.majority, picked);
  EXPECT_EQ(commonSwatch->GetBackgroundColour(), picked);
  const wxColour shownAfter = BackgroundAt(dialog->sourcePanes[0].text, commonRow);
  // The viewer that is already open repaints at once, with no need to reopen it.
  EXPECT_NE(shownAfter, shownBefore);
  // A viewer built after the change picks up the new colour from the shared theme manager.
  NWayDiffViewerDialog* later = open("later");
  EXPECT_EQ(BackgroundAt(later->sourcePanes[0].text, commonRow), shownAfter);
  // The file's presence is the same as at the start, so the picked colour lives only in memory.
  EXPECT_EQ(::access(kThemeFilePath, F_OK) == 0, themeFileBefore);
}

}  // namespace
}  // namespace Tarnwell
