// The alignment dialog's controls show what its model builds from a real detection, and its
// buttons and keys end it as the comparison run expects.
#include "dialogs/alignment_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <functional>

#include "dialogs/detected_alignment.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;

wxStaticText* TextLabelled(wxWindow* dialog, const std::string& label) {
  for (wxStaticText* text : ChildrenOf<wxStaticText>(dialog))
    if (FromWx(text->GetLabel()) == label) return text;
  ADD_FAILURE() << "no text \"" << label << "\"";
  return nullptr;
}

// Each item below the hidden root as "  " per level + name, with "*" for a red bold item.
std::vector<std::string> TreeLines(wxTreeCtrl* tree) {
  std::vector<std::string> lines;
  std::function<void(const wxTreeItemId&, int)> walk = [&](const wxTreeItemId& parent, int depth) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie)) {
      const bool marked = tree->IsBold(item) && tree->GetItemTextColour(item) == wxColour(255, 0, 0);
      lines.push_back(std::string(2 * depth, ' ') + FromWx(tree->GetItemText(item)) + (marked ? "*" : ""));
      EXPECT_TRUE(tree->GetChildrenCount(item, false) == 0 || tree->IsExpanded(item));
      walk(item, depth + 1);
    }
  };
  walk(tree->GetRootItem(), 0);
  return lines;
}

TEST(AlignmentDialogTest, ShowsTheDetectorsProposal) {
  TestKit::DetectedAlignment detected;
  AlignmentDialog dialog(nullptr, detected.proposal, detected.sources);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Smart Folder Alignment Detected");
  EXPECT_EQ(dialog.skipped, 1);
  EXPECT_EQ(dialog.adjustedRoots, detected.proposal.alignedRoots);

  wxStaticText* percentage = TextLabelled(&dialog, "75% (High)");
  ASSERT_NE(percentage, nullptr);
  EXPECT_EQ(percentage->GetForegroundColour(), wxColour(0, 128, 0));
  ASSERT_EQ(ChildrenOf<wxGauge>(&dialog).size(), 1u);
  EXPECT_EQ(ChildrenOf<wxGauge>(&dialog)[0]->GetValue(), 75);
  ASSERT_EQ(ChildrenOf<wxTextCtrl>(&dialog).size(), 1u);
  EXPECT_EQ(FromWx(ChildrenOf<wxTextCtrl>(&dialog)[0]->GetValue()), detected.proposal.explanation);

  ASSERT_EQ(ChildrenOf<wxListBox>(&dialog).size(), 1u);
  std::vector<std::string> evidence;
  for (const wxString& line : ChildrenOf<wxListBox>(&dialog)[0]->GetStrings()) evidence.push_back(FromWx(line));
  EXPECT_EQ(evidence, (std::vector<std::string>{"* Common path suffix: src/a.cpp (2 levels)", "* 2 matching folder names",
                                                "* 1 sample files match by name", "* 1 files have matching sizes"}));

  TextLabelled(&dialog, "Source 1: " + detected.dir / "proj");
  TextLabelled(&dialog, "Base: " + detected.dir / "proj");
  TextLabelled(&dialog, "New base: " + detected.dir / "proj/main");
  TextLabelled(&dialog, "Source 2: " + detected.dir / "backup");
  TextLabelled(&dialog, "New base: " + detected.dir / "backup");
  wxStaticText* strip = TextLabelled(&dialog, "Strip prefix: \"main\"");
  wxStaticText* unchanged = TextLabelled(&dialog, "No change needed");
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(unchanged, nullptr);
  EXPECT_EQ(strip->GetForegroundColour(), wxColour(255, 0, 0));
  EXPECT_EQ(unchanged->GetForegroundColour(), wxColour(0, 128, 0));

  // BEFORE and AFTER of source 1, then of source 2: only source 1's BEFORE marks "main".
  const std::vector<wxTreeCtrl*> trees = ChildrenOf<wxTreeCtrl>(&dialog);
  ASSERT_EQ(trees.size(), 4u);
  EXPECT_EQ(TreeLines(trees[0]), (std::vector<std::string>{"main*", "  src"}));
  for (size_t i = 1; i < trees.size(); ++i) EXPECT_EQ(TreeLines(trees[i]), (std::vector<std::string>{"main", "  src"}));

  // Two lines around the proposal panel and one between the two sources' blocks.
  EXPECT_EQ(ChildrenOf<wxStaticLine>(&dialog).size(), 3u);

  auto* adjust = wxDynamicCast(dialog.FindWindow(6002), wxButton);
  ASSERT_NE(adjust, nullptr);
  EXPECT_FALSE(adjust->IsEnabled());
  EXPECT_EQ(FromWx(adjust->GetToolTipText()), "Manually adjust the number of path levels to strip from each source");
  auto* use = wxDynamicCast(dialog.FindWindow(6000), wxButton);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(FromWx(use->GetLabel()), "&Use Alignment");

  dialog.Show();
  GuiTest::SaveScreenshot(&dialog, "alignment_dialog");
  dialog.Hide();
}

TEST(AlignmentDialogTest, OnlyUseAlignmentEndsWithOkAndSkippedZero) {
  TestKit::DetectedAlignment detected;
  struct Ending {
    const char* name;
    std::function<void(AlignmentDialog&)> act;
    int code;  // 0: wx's own ending of a dialog shown without a modal loop keeps no code
    int32_t skipped;
  };
  const Ending endings[] = {
      {"Use Alignment", [](AlignmentDialog& d) { GuiTest::SendButton(d.FindWindow(6000)); }, wxID_OK, 0},
      {"Skip", [](AlignmentDialog& d) { GuiTest::SendButton(d.FindWindow(6001)); }, wxID_CANCEL, 1},
      {"Escape", [](AlignmentDialog& d) { EXPECT_TRUE(GuiTest::SendCharHook(&d, WXK_ESCAPE)); }, wxID_CANCEL, 1},
      {"close box", [](AlignmentDialog& d) { d.Close(); }, 0, 1},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    AlignmentDialog dialog(nullptr, detected.proposal, detected.sources);
    dialog.Show();
    GuiTest::Pump();
    ending.act(dialog);
    EXPECT_FALSE(dialog.IsShown());
    if (ending.code != 0) EXPECT_EQ(dialog.GetReturnCode(), ending.code);
    EXPECT_EQ(dialog.skipped, ending.skipped);
    EXPECT_EQ(dialog.adjustedRoots, detected.proposal.alignedRoots);
  }

  // Other keys go on to the controls; Help shows its box and leaves the dialog open.
  AlignmentDialog dialog(nullptr, detected.proposal, detected.sources);
  dialog.Show();
  GuiTest::Pump();
  EXPECT_FALSE(GuiTest::SendCharHook(&dialog, 'A'));
  GuiTest::ScriptedDialogs boxes;
  boxes.ExpectMessage(wxID_OK, "Smart Folder Alignment Help");
  GuiTest::SendButton(dialog.FindWindow(6003));
  ASSERT_EQ(boxes.SeenDialogs().size(), 1u);
  EXPECT_NE(boxes.SeenDialogs()[0].message.find("/project/main/src/file.cpp"), std::string::npos);
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_EQ(dialog.skipped, 1);
  dialog.Hide();
}

}  // namespace
}  // namespace Tarnwell
