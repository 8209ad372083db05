// The base selection dialog's buttons and list reach baseMode and baseIndex.
#include "viewer/base_selection_dialog.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::SendButton;

class BaseSelectionDialogTest : public ::testing::Test {
 protected:
  // Three sources are given, and the second has an empty path, to show how a source without a path
  // is listed. The dialog is shown without a modal loop.
  BaseSelectionDialogTest() : dialog(new BaseSelectionDialog(nullptr, {"Main", "Feature", "Hotfix"}, {"/src/main/app.cpp", "", "/src/hotfix/app.cpp"})) {
    dialog->Show();
    Pump();
  }
  // Destroy is deferred, so the Pump lets it run before the next test.
  ~BaseSelectionDialogTest() override {
    dialog->Destroy();
    Pump();
  }

  wxRadioButton* Mode(int id) const { return wxDynamicCast(dialog->FindWindow(id), wxRadioButton); }
  wxListBox* List() const { return wxDynamicCast(dialog->FindWindow(kIdBaseSourceList), wxListBox); }
  // The description is the third static text in creation order.
  std::string Description() const { return FromWx(ChildrenOf<wxStaticText>(dialog).at(2)->GetLabel()); }

  // The user picks a mode: the button turns on and tells the dialog.
  void Choose(int id) const {
    // SetValue raises no event, so a checked radio event (int 1) is sent by hand to reach the
    // dialog's handler.
    Mode(id)->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(Mode(id));
    event.SetInt(1);
    Mode(id)->GetEventHandler()->ProcessEvent(event);
  }

  // SetSelection raises no event either, so the list event carries the row number.
  void Select(int item) const {
    List()->SetSelection(item);
    wxCommandEvent event(wxEVT_LISTBOX, kIdBaseSourceList);
    event.SetEventObject(List());
    event.SetInt(item);
    List()->GetEventHandler()->ProcessEvent(event);
  }

  void PressOk() const { SendButton(dialog->FindWindow(wxID_OK)); }

  BaseSelectionDialog* dialog;
};

TEST_F(BaseSelectionDialogTest, StartsWithTheFirstSourceAndADisabledList) {
  EXPECT_EQ(FromWx(dialog->GetTitle()), "Select Base for N-Way Merge");
  EXPECT_EQ(FromWx(Mode(kIdFirstSourceMode)->GetLabel()), "First Source (Recommended)");
  EXPECT_EQ(FromWx(Mode(kIdExplicitBaseMode)->GetLabel()), "Explicit Base (Select below)");
  EXPECT_EQ(FromWx(Mode(kIdNoBaseMode)->GetLabel()), "No Base - Majority Voting");
  EXPECT_TRUE(Mode(kIdFirstSourceMode)->GetValue());
  // rfind at position 0 checks that the description starts with this sentence.
  EXPECT_EQ(Description().rfind("The first source will be used as the base reference.", 0), 0u);
  EXPECT_FALSE(List()->IsEnabled());
  ASSERT_EQ(List()->GetCount(), 3u);
  // A path appears on a second, indented line, and an empty path leaves only the numbered name.
  EXPECT_EQ(FromWx(List()->GetString(0)), "[1] Main\n    /src/main/app.cpp");
  EXPECT_EQ(FromWx(List()->GetString(1)), "[2] Feature");
  // The first source is selected from the start, so OK gives index 0 without touching the list.
  EXPECT_EQ(List()->GetSelection(), 0);
  GuiTest::SaveScreenshot(dialog, "base_selection_initial");

  PressOk();
  EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
  EXPECT_EQ(dialog->baseMode, BaseMode::FirstSource);
  EXPECT_EQ(dialog->baseIndex, 0u);
}

TEST_F(BaseSelectionDialogTest, AnExplicitBaseIsTheSelectedSource) {
  Choose(kIdExplicitBaseMode);
  EXPECT_TRUE(List()->IsEnabled());
  EXPECT_EQ(Description().rfind("You select which source to use as the base reference.", 0), 0u);
  // The row is selected only after the list is enabled, which needs the explicit mode first.
  Select(2);
  GuiTest::SaveScreenshot(dialog, "base_selection_explicit");
  PressOk();
  EXPECT_EQ(dialog->baseMode, BaseMode::ExplicitBase);
  EXPECT_EQ(dialog->baseIndex, 2u);
}

TEST_F(BaseSelectionDialogTest, NoBaseDisablesTheListAndKeepsItsSelection) {
  Choose(kIdExplicitBaseMode);
  Select(1);
  Choose(kIdNoBaseMode);
  EXPECT_FALSE(List()->IsEnabled());
  // The list keeps its selection while disabled, but OK still reports index 0 for no base.
  EXPECT_EQ(List()->GetSelection(), 1);
  EXPECT_EQ(Description().rfind("No base reference is used.", 0), 0u);
  PressOk();
  EXPECT_EQ(dialog->baseMode, BaseMode::NoBase);
  EXPECT_EQ(dialog->baseIndex, 0u);
}

TEST_F(BaseSelectionDialogTest, CancelEndsWithoutAChoice) {
  Choose(kIdNoBaseMode);
  SendButton(dialog->FindWindow(wxID_CANCEL));
  EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
  EXPECT_FALSE(dialog->IsShown());
  // Cancel leaves baseMode at its initial first-source value, even though no-base was picked.
  EXPECT_EQ(dialog->baseMode, BaseMode::FirstSource);
}

}  // namespace
}  // namespace Tarnwell
