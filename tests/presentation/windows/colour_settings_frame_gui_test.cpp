// "Colour Settings": its pages show the current colours, and the pickers reach the theme only
// through Apply and OK.
#include "presentation/windows/colour_settings_frame.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/notebook.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "presentation/theme_colour_hex.h"
#include "presentation/windows/theme_gui_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::ScriptedDialogs;

// Indexes of items in the choice, whose order Light, Dark, Colorblind-Friendly, Custom the first
// test checks.
constexpr int kDark = 1, kCustom = 3;

// What a user's pick in the choice does: the selection changes, then the choice tells.
void Choose(wxChoice* choice, int item) {
  // Setting the selection sends no event by itself, so it is set first for the handler to read the
  // new item, then the choice event is sent as a user's pick would send it.
  choice->SetSelection(item);
  GuiTest::SendChoice(choice, item);
}

// The dialog's controls, found as a user finds them.
struct ColourSettingsControls {
  // Takes the first notebook and choice under the dialog; the pages are Base Theme, Diff
  // Highlights, UI Colours, so page 1 holds the diff pickers and page 2 the UI pickers, and .at
  // throws if a control is missing.
  explicit ColourSettingsControls(wxDialog& dialog)
      : dialog(dialog),
        notebook(ChildrenOf<wxNotebook>(&dialog).at(0)),
        choice(ChildrenOf<wxChoice>(&dialog).at(0)),
        diffPickers(ChildrenOf<wxColourPickerCtrl>(notebook->GetPage(1))),
        uiPickers(ChildrenOf<wxColourPickerCtrl>(notebook->GetPage(2))) {}

  // Finds a button by its visible label, throwing when none matches, which lets a test check that
  // a button exists with EXPECT_NO_THROW.
  wxButton* Button(const std::string& label) const {
    for (wxButton* button : ChildrenOf<wxButton>(&dialog))
      if (FromWx(button->GetLabel()) == label) return button;
    throw std::runtime_error("no button " + label);
  }
  // Sends the button's click event, so the dialog's handler runs as for a user's click.
  void Press(const std::string& label) const { GuiTest::SendButton(Button(label)); }

  // The labels of a page's static texts in the order ChildrenOf gives them, compared as whole
  // ordered lists below.
  static std::vector<std::string> Texts(wxWindow* page) {
    std::vector<std::string> texts;
    for (wxStaticText* text : ChildrenOf<wxStaticText>(page)) texts.push_back(FromWx(text->GetLabel()));
    return texts;
  }
  // One hex text per picker, in the pickers' order, so it lines up with DiffPageHexes or
  // UiPageHexes.
  static std::vector<std::string> Hexes(const std::vector<wxColourPickerCtrl*>& pickers) {
    std::vector<std::string> hexes;
    for (wxColourPickerCtrl* picker : pickers) hexes.push_back(ColourToHex(picker->GetColour()));
    return hexes;
  }
  // The "UI Colours" picker labelled label.
  wxColourPickerCtrl* UiPicker(const std::string& label) const {
    // Relies on uiPickers following kUiColourRows: the row's index is the picker's index, and .at
    // throws if there are fewer pickers than rows.
    for (size_t i = 0; i < kUiColourRows.size(); ++i)
      if (kUiColourRows[i].label == label) return uiPickers.at(i);
    throw std::runtime_error("no UI row " + label);
  }

  // A reference to the dialog: the controls struct must not outlive it.
  wxDialog& dialog;
  wxNotebook* notebook;
  wxChoice* choice;
  std::vector<wxColourPickerCtrl*> diffPickers;  // identical, majority, absent, clusters, moved, rows
  std::vector<wxColourPickerCtrl*> uiPickers;    // as kUiColourRows
};

// The pickers' colours of a set in the order of the "Diff Highlights" page.
std::vector<std::string> DiffPageHexes(const ThemeColours& colours) {
  // Three fixed colours, then every cluster, then seven moved and row colours, so the list has 3 +
  // clusters + 7 entries, 10 with no clusters.
  std::vector<std::string> hexes = {ColourToHex(colours.identical), ColourToHex(colours.majority),
                                    ColourToHex(colours.absent)};
  for (const wxColour& cluster : colours.clusters) hexes.push_back(ColourToHex(cluster));
  for (const wxColour* colour : {&colours.movedFrom, &colours.movedTo, &colours.rowidentical, &colours.rowmissing,
                                 &colours.rowsizediff, &colours.rowminordiff, &colours.rowcontentdiff})
    hexes.push_back(ColourToHex(*colour));
  return hexes;
}

// Reads each row's colour through the row's pointer to member, in kUiColourRows order.
std::vector<std::string> UiPageHexes(const ThemeColours& colours) {
  std::vector<std::string> hexes;
  for (const ColourRow& row : kUiColourRows) hexes.push_back(ColourToHex(colours.*row.member));
  return hexes;
}

using ColourSettingsFrameTest = ThemeGuiTest;

TEST_F(ColourSettingsFrameTest, ItsPagesShowTheTextsRowsAndCurrentColours) {
  // A stored base theme outside 1 to 3 opens as Light, the UI page disabled; eight clusters.
  theme.baseTheme = static_cast<BaseTheme>(7);
  // The two pushed clusters become the seventh and eighth, which the page labels "Minority variant
  // 7" and "Minority variant 8".
  theme.current.clusters.push_back(wxColour(0x11, 0x22, 0x33));
  theme.current.clusters.push_back(wxColour(0x44, 0x55, 0x66));
  // A distinct window background, read back through the "Window background" picker to show the UI
  // pickers hold the current set.
  theme.current.winbg = wxColour(0x12, 0x34, 0x56);
  ColourSettingsFrame dialog(nullptr);
  ColourSettingsControls controls(dialog);

  EXPECT_EQ(FromWx(dialog.GetTitle()), "Colour Settings");
  // ASSERT, since the page lookups below need all three pages.
  ASSERT_EQ(controls.notebook->GetPageCount(), 3u);
  EXPECT_EQ(FromWx(controls.notebook->GetPageText(0)), "Base Theme");
  EXPECT_EQ(FromWx(controls.notebook->GetPageText(1)), "Diff Highlights");
  EXPECT_EQ(FromWx(controls.notebook->GetPageText(2)), "UI Colours");
  EXPECT_EQ(controls.notebook->GetSelection(), 0);
  ASSERT_EQ(controls.choice->GetCount(), 4u);
  EXPECT_EQ(FromWx(controls.choice->GetString(0)), "Light");
  EXPECT_EQ(FromWx(controls.choice->GetString(1)), "Dark");
  EXPECT_EQ(FromWx(controls.choice->GetString(2)), "Colorblind-Friendly");
  EXPECT_EQ(FromWx(controls.choice->GetString(3)), "Custom");
  // The stored value outside the enumeration falls back to the Light item.
  EXPECT_EQ(controls.choice->GetSelection(), 0);
  // The UI page is enabled only while Custom is chosen.
  EXPECT_FALSE(controls.notebook->GetPage(2)->IsEnabled());
  for (const char* label : {"Reset to Defaults", "Apply", "OK", "Cancel"}) EXPECT_NO_THROW(controls.Button(label));

  EXPECT_EQ(ColourSettingsControls::Texts(controls.notebook->GetPage(0)),
            (std::vector<std::string>{"Select the base colour scheme. Choose 'Custom' to define\n"
                                      "your own UI colours in the 'UI Colours' tab.",
                                      "Base theme:",
                                      "Note: Diff highlight colours (Highlights tab) are applied on top\n"
                                      "of the base theme and saved independently."}));
  EXPECT_EQ(ColourSettingsControls::Texts(controls.notebook->GetPage(1)),
            (std::vector<std::string>{
                "These colours are used in the N-way diff viewer and colour key.\nChanges apply to all base themes.",
                "Identical lines", "Common version (others differ)", "Absent / missing (hatch)",
                "Minority variant A (1st unique version)", "Minority variant B (2nd unique version)",
                "Minority variant C (3rd unique version)", "Minority variant D (4th unique version)",
                "Minority variant E (5th unique version)", "Minority variant F (6th unique version)",
                "Minority variant 7", "Minority variant 8", "Moved block (from position)",
                "Moved block (to position)", "Result list row colours:", "Identical in all sources",
                "Missing from some sources", "Size differs", "Minor diff (whitespace/EOL)", "Content different"}));
  std::vector<std::string> uiTexts = {"Custom UI colours  -  only active when Base Theme is set to 'Custom'."};
  for (const ColourRow& row : kUiColourRows) uiTexts.push_back(row.label);
  EXPECT_EQ(ColourSettingsControls::Texts(controls.notebook->GetPage(2)), uiTexts);
  // The separators are counted so that a page without cluster rows can be shown to keep the same
  // three.
  EXPECT_EQ(ChildrenOf<wxStaticLine>(controls.notebook->GetPage(1)).size(), 3u);
  EXPECT_EQ(ChildrenOf<wxStaticLine>(controls.notebook->GetPage(2)).size(), 4u);

  EXPECT_EQ(ColourSettingsControls::Hexes(controls.diffPickers), DiffPageHexes(theme.current));
  EXPECT_EQ(ColourSettingsControls::Hexes(controls.uiPickers), UiPageHexes(theme.current));
  EXPECT_EQ(ColourToHex(controls.UiPicker("Window background")->GetColour()), "123456");

  // Shown and pumped so the dialog has its laid-out size before that size is bounded to 1280 by
  // 800.
  dialog.Show();
  GuiTest::Pump();
  const wxSize size = dialog.GetSize();
  EXPECT_LE(size.GetWidth(), 1280);
  EXPECT_LE(size.GetHeight(), 800);
  for (size_t page = 0; page < 3; ++page) {
    controls.notebook->SetSelection(page);
    GuiTest::SaveScreenshot(&dialog, "colour_settings_page" + std::to_string(page + 1));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "tarnwell_theme.cfg"));  // opening stores nothing
}

TEST_F(ColourSettingsFrameTest, AnEmptyClusterListShowsNoClusterRowsButKeepsTheSeparators) {
  theme.current.clusters.clear();
  ColourSettingsFrame dialog(nullptr);
  ColourSettingsControls controls(dialog);
  // 3 fixed plus 0 clusters plus 7 others gives 10 pickers.
  EXPECT_EQ(controls.diffPickers.size(), 10u);
  for (const std::string& text : ColourSettingsControls::Texts(controls.notebook->GetPage(1)))
    EXPECT_EQ(text.find("Minority variant"), std::string::npos) << text;
  EXPECT_EQ(ChildrenOf<wxStaticLine>(controls.notebook->GetPage(1)).size(), 3u);
}

TEST_F(ColourSettingsFrameTest, TheChoiceAloneOnlyEnablesTheUiPage) {
  theme.SetBaseTheme(BaseTheme::Custom);  // Custom with the Light colours
  // Removes any file SetBaseTheme may have written, so the final check sees only what the dialog
  // stores.
  std::filesystem::remove(dir / "tarnwell_theme.cfg");
  const ThemeColours before = theme.current;
  ColourSettingsFrame dialog(nullptr);
  ColourSettingsControls controls(dialog);
  EXPECT_EQ(controls.choice->GetSelection(), kCustom);
  EXPECT_TRUE(controls.notebook->GetPage(2)->IsEnabled());

  // The diff pickers must keep their colours across choices, since a choice alone loads no preset.
  const std::vector<std::string> diffBefore = ColourSettingsControls::Hexes(controls.diffPickers);
  Choose(controls.choice, kDark);
  EXPECT_FALSE(controls.notebook->GetPage(2)->IsEnabled());
  Choose(controls.choice, kCustom);
  EXPECT_TRUE(controls.notebook->GetPage(2)->IsEnabled());
  EXPECT_EQ(ColourSettingsControls::Hexes(controls.diffPickers), diffBefore);
  // Nothing reaches the theme from the choice alone: current colours and base theme stay as they
  // were.
  EXPECT_EQ(theme.current, before);
  EXPECT_EQ(theme.baseTheme, BaseTheme::Custom);
  EXPECT_FALSE(std::filesystem::exists(dir / "tarnwell_theme.cfg"));
}

TEST_F(ColourSettingsFrameTest, ApplyStoresTheCustomSetAndStaysOpenAndCancelKeepsIt) {
  ColourSettingsFrame dialog(nullptr);
  ColourSettingsControls controls(dialog);
  dialog.Show();
  GuiTest::Pump();

  Choose(controls.choice, kCustom);
  controls.UiPicker("Window background")->SetColour(wxColour(0x01, 0x02, 0x03));
  // Index 3 is the first cluster, right after the three fixed colours.
  controls.diffPickers.at(3)->SetColour(wxColour(0x04, 0x05, 0x06));  // variant A
  {
    // The scripted answer covers only the Apply press inside this scope.
    ScriptedDialogs boxes;
    boxes.ExpectMessage(wxID_OK, kAppliedCaption, kAppliedMessage);
    controls.Press("Apply");
  }
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_EQ(theme.baseTheme, BaseTheme::Custom);
  ASSERT_TRUE(theme.hasCustom);
  EXPECT_EQ(ColourToHex(theme.custom.winbg), "010203");
  EXPECT_EQ(ColourToHex(theme.custom.clusters.at(0)), "040506");
  // The second cluster is stored as its picker showed it, not left at an earlier custom value.
  EXPECT_EQ(ColourToHex(theme.custom.clusters.at(1)), "FFFF8C");  // the rest as the pickers showed them
  EXPECT_EQ(ColourToHex(theme.custom.wintxt), "000000");
  // Apply with Custom makes the stored custom set the current one.
  EXPECT_EQ(theme.current, theme.custom);
  // rfind with position 0 matches only at the start, so this holds when the file begins with the
  // custom line.
  EXPECT_EQ(TestKit::ReadFile(dir / "tarnwell_theme.cfg").rfind("theme=custom\n", 0), 0u);

  // Cancel after Apply keeps what Apply stored; it does not roll back to the state at opening.
  controls.Press("Cancel");
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(theme.baseTheme, BaseTheme::Custom);
  EXPECT_EQ(ColourToHex(theme.current.winbg), "010203");
}

TEST_F(ColourSettingsFrameTest, EscapeCancelsWithoutStoring) {
  ColourSettingsFrame dialog(nullptr);
  ColourSettingsControls controls(dialog);
  dialog.Show();
  GuiTest::Pump();
  // Dark is chosen but never applied, so Escape must leave Light in place and no file behind.
  Choose(controls.choice, kDark);
  GuiTest::SendCharHook(&dialog, WXK_ESCAPE);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(theme.baseTheme, BaseTheme::Light);
  EXPECT_FALSE(std::filesystem::exists(dir / "tarnwell_theme.cfg"));
}

TEST_F(ColourSettingsFrameTest, ResetAsksFirstAndLoadsThePresetOfTheChoice) {
  theme.SetBaseTheme(BaseTheme::Dark);
  const ThemeColours stored = theme.current;
  ColourSettingsFrame dialog(nullptr);
  ColourSettingsControls controls(dialog);
  Choose(controls.choice, kCustom);

  // Each press asks first; answering No must leave the pickers as they were, the stored Dark
  // colours.
  ScriptedDialogs boxes;
  boxes.ExpectMessage(wxID_NO, kResetCaption, kResetQuestion);
  controls.Press("Reset to Defaults");
  EXPECT_EQ(ColourSettingsControls::Hexes(controls.diffPickers), DiffPageHexes(stored));

  // Custom resets to the Light preset, the UI pickers included.
  boxes.ExpectMessage(wxID_YES, kResetCaption, kResetQuestion);
  controls.Press("Reset to Defaults");
  EXPECT_EQ(ColourSettingsControls::Hexes(controls.diffPickers), DiffPageHexes(MakeLightColours()));
  EXPECT_EQ(ColourSettingsControls::Hexes(controls.uiPickers), UiPageHexes(MakeLightColours()));

  // Choosing Dark before Reset makes Reset load the Dark preset, shown here by the UI pickers.
  Choose(controls.choice, kDark);
  boxes.ExpectMessage(wxID_YES, kResetCaption, kResetQuestion);
  controls.Press("Reset to Defaults");
  EXPECT_EQ(ColourSettingsControls::Hexes(controls.uiPickers), UiPageHexes(MakeDarkColours()));

  // Reset hands nothing to the theme.
  EXPECT_EQ(theme.baseTheme, BaseTheme::Dark);
  // Reset changes only pickers, so the theme still holds the stored Dark set.
  EXPECT_EQ(theme.current, stored);
}

TEST_F(ColourSettingsFrameTest, OkStoresTheChoiceAndEndsTheDialog) {
  // Gives the theme a stored custom set beforehand, so OK with Dark must not fall back to it.
  theme.SetCustomColours(MakeColorblindColours());
  ColourSettingsFrame dialog(nullptr);
  ColourSettingsControls controls(dialog);
  dialog.Show();
  GuiTest::Pump();
  controls.UiPicker("Window background")->SetColour(wxColour(0x01, 0x02, 0x03));
  controls.diffPickers.at(0)->SetColour(wxColour(0x07, 0x08, 0x09));  // identical lines
  Choose(controls.choice, kDark);
  controls.Press("OK");

  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(theme.baseTheme, BaseTheme::Dark);
  // With Dark chosen the edited UI picker is dropped and the Dark window background applies, while
  // the diff pickers are taken whatever the choice.
  EXPECT_EQ(ColourToHex(theme.current.winbg), "1E1E1E");  // the UI pickers are not taken
  EXPECT_EQ(ColourToHex(theme.current.identical), "070809");
  EXPECT_EQ(ColourToHex(theme.current.rowidentical), "C8E6FF");  // as the picker showed it
}

}  // namespace
}  // namespace Tarnwell
