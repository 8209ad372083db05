// The help dialog under Xvfb: its tabs and first page, read-only pages, Close and Escape from
// a focused page, and a screenshot of every tab.
#include "dialogs/help_dialog.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "dialogs/model/help_pages.h"
#include "gui_support/gui_test.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;

TEST(HelpDialogTest, ShowsTheSevenPagesReadOnlyFromTheFirst) {
  HelpDialog dialog(nullptr);
  dialog.Show();
  GuiTest::Pump();
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Tarnwell - Help");
  // The size is given in DIPs, so it is compared through FromDIP.
  EXPECT_EQ(dialog.GetSize(), dialog.FromDIP(wxSize(900, 700)));
  EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
  wxNotebook* notebook = ChildrenOf<wxNotebook>(&dialog).at(0);
  ASSERT_EQ(notebook->GetPageCount(), HelpPages().size());
  EXPECT_EQ(notebook->GetSelection(), 0);
  for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
    EXPECT_EQ(FromWx(notebook->GetPageText(i)), HelpPages()[i].tabLabel);
    wxTextCtrl* text = ChildrenOf<wxTextCtrl>(notebook->GetPage(i)).at(0);
    EXPECT_FALSE(text->IsEditable());
    EXPECT_EQ(FromWx(text->GetValue()), HelpPages()[i].text);
    EXPECT_EQ(text->GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);
    // Each tab is selected and the events pumped before its screenshot, so the page is drawn.
    notebook->SetSelection(i);
    GuiTest::Pump();
    GuiTest::SaveScreenshot(&dialog, "help_dialog_" + std::to_string(i + 1));
  }
}

TEST(HelpDialogTest, CloseAndEscapeFromAFocusedPageEndWithClose) {
  // The same dialog flow runs twice: once ended by the Close button, once by Escape from a focused
  // read-only page.
  for (bool escape : {false, true}) {
    HelpDialog dialog(nullptr);
    dialog.Show();
    wxNotebook* notebook = ChildrenOf<wxNotebook>(&dialog).at(0);
    notebook->SetSelection(3);
    wxTextCtrl* page = ChildrenOf<wxTextCtrl>(notebook->GetPage(3)).at(0);
    page->SetFocus();
    if (escape) {
      // A plain letter makes the hook return false and leaves the dialog shown. Escape returns
      // true and ends it.
      EXPECT_FALSE(GuiTest::SendCharHook(page, 'A'));
      EXPECT_TRUE(dialog.IsShown());
      EXPECT_TRUE(GuiTest::SendCharHook(page, WXK_ESCAPE));
    } else {
      GuiTest::SendButton(dialog.FindWindow(wxID_CLOSE));
    }
    EXPECT_FALSE(dialog.IsShown());
    // Both ways end with the same return code, wxID_CLOSE.
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE);
  }
}

}  // namespace
}  // namespace Tarnwell
