// The theme's colours on open windows: every control by its kind, the windows that are left
// alone, and failures that stay inside the walk.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treelist.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "gui_support/gui_test.h"
#include "presentation/theme_colour_hex.h"
#include "presentation/windows/theme_gui_fixture.h"
#include "support/log_capture.h"

namespace Tarnwell {
namespace {

using TestKit::LogCapture;

// A control of our own derived from a kind the walk knows.
class OwnButton : public wxButton {
 public:
  // Derived from wxButton, so it shows whether the walk matches controls by kind rather than by
  // exact class.
  OwnButton(wxWindow* parent) : wxButton(parent, wxID_ANY, wxS("Own button")) {}
};
// Derived from wxPanel for the same check on panels.
class OwnPanel : public wxPanel {
 public:
  explicit OwnPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}
};

// A dialog with one control of each kind, most of them on a panel.
struct SampleDialog {
  // Every control is created with a parent, so the window tree owns them and destroying the dialog
  // frees them all.
  SampleDialog()
      : dialog(new wxDialog(nullptr, wxID_ANY, wxS("Sample"), wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)),
        onDialog(new wxStaticText(dialog, wxID_ANY, wxS("Static text on the dialog"))),
        panel(new wxPanel(dialog, wxID_ANY)),
        onPanel(new wxStaticText(panel, wxID_ANY, wxS("Static text on the panel"))),
        button(new wxButton(panel, wxID_ANY, wxS("Button"))),
        ownButton(new OwnButton(panel)),
        check(new wxCheckBox(panel, wxID_ANY, wxS("Check box"))),
        choice(new wxChoice(panel, wxID_ANY)),
        text(new wxTextCtrl(panel, wxID_ANY, wxS("Text control"))),
        list(new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 110), wxLC_REPORT)),
        tree(new wxTreeListCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 110))),
        ownPanel(new OwnPanel(panel)),
        gauge(new wxGauge(dialog, wxID_ANY, 100)) {
    // Each list-like control gets an item so the screenshots show a drawn row.
    choice->Append(wxS("Choice"));
    choice->SetSelection(0);
    list->AppendColumn(wxS("Column"), wxLIST_FORMAT_LEFT, 200);
    list->InsertItem(0, wxS("List row"));
    tree->AppendColumn(wxS("Tree column"));
    tree->AppendItem(tree->GetRootItem(), wxS("Tree row"));
    gauge->SetValue(40);
    ownPanel->SetMinSize(wxSize(-1, 20));

    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    // Small controls keep their own width; list, tree and derived panel stretch across the panel.
    for (wxWindow* control : std::initializer_list<wxWindow*>{onPanel, button, ownButton, check, choice, text})
      panelSizer->Add(control, 0, wxALL, 4);
    for (wxWindow* control : std::initializer_list<wxWindow*>{list, tree, ownPanel})
      panelSizer->Add(control, 0, wxEXPAND | wxALL, 4);
    panel->SetSizer(panelSizer);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(onDialog, 0, wxALL, 8);
    sizer->Add(panel, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(gauge, 0, wxEXPAND | wxALL, 8);
    dialog->SetSizer(sizer);
    // A fixed size so the screenshots of both themes have the same layout.
    dialog->SetSize(wxSize(420, 560));
  }
  // Destroy takes every child control with the dialog.
  ~SampleDialog() { dialog->Destroy(); }

  // The window in which the list control draws its column header.
  wxWindow* ListHeader() const { return list->GetChildren()[1]; }

  wxDialog* dialog;
  wxStaticText* onDialog;
  wxPanel* panel;
  wxStaticText* onPanel;
  wxButton* button;
  OwnButton* ownButton;
  wxCheckBox* check;
  wxChoice* choice;
  wxTextCtrl* text;
  wxListCtrl* list;
  wxTreeListCtrl* tree;
  OwnPanel* ownPanel;
  wxGauge* gauge;
};

// A table row: what names the window in failure messages, and both colours are hex texts as
// ColourToHex gives them.
struct Expected {
  const char* what;
  wxWindow* window;
  const char* background;
  const char* foreground;
};

// Checks background and foreground of every row, tagging each failure with the row's name so a
// failing control is known.
void ExpectColours(const std::vector<Expected>& table) {
  for (const Expected& row : table) {
    EXPECT_EQ(ColourToHex(row.window->GetBackgroundColour()), row.background) << row.what;
    EXPECT_EQ(ColourToHex(row.window->GetForegroundColour()), row.foreground) << row.what;
  }
}

// A top-level frame with a panel, either shown or left hidden; beside the sample dialog, so
// that the dialog's screenshots show the dialog alone.
wxFrame* MakeFrame(bool shown) {
  // Placed at x 700, beside the 420-wide dialog, so the dialog's screenshots do not catch it.
  auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Other"), wxPoint(700, 0), wxSize(300, 200));
  // The frame's only child, reached later as GetChildren()[0].
  new wxPanel(frame, wxID_ANY);
  if (shown) frame->Show();
  return frame;
}

using ThemeWindowColouringTest = ThemeGuiTest;

TEST_F(ThemeWindowColouringTest, LightToDarkColoursEveryControlByItsKind) {
  SampleDialog sample;
  sample.dialog->Show();
  wxFrame* hidden = MakeFrame(false);
  wxFrame* shownOther = MakeFrame(true);
  GuiTest::Pump();
  // A first walk in Light before the header colours are taken, so they are the colours after
  // theming.
  theme.ApplyToAllWindows(sample.dialog);
  GuiTest::SaveScreenshot(sample.dialog, "sample_dialog_light");
  const wxColour hiddenBefore = hidden->GetBackgroundColour();
  const wxColour headerBackground = sample.ListHeader()->GetBackgroundColour();
  const wxColour headerText = sample.ListHeader()->GetForegroundColour();

  // Changing the base theme only changes the colours; the walk below puts them on the windows.
  theme.SetBaseTheme(BaseTheme::Dark);
  theme.ApplyToAllWindows(sample.dialog);
  // By kind: top-level and text control take the window background, panels and what sits on them
  // the panel one, buttons and choices the button one, and a gauge of no listed kind the window
  // colours.
  ExpectColours({
      {"dialog", sample.dialog, "1E1E1E", "DCDCDC"},
      {"static text on the dialog", sample.onDialog, "1E1E1E", "DCDCDC"},
      {"panel", sample.panel, "252526", "DCDCDC"},
      {"static text on the panel", sample.onPanel, "252526", "DCDCDC"},
      {"button", sample.button, "2D2D30", "DCDCDC"},
      {"derived button", sample.ownButton, "2D2D30", "DCDCDC"},
      {"check box", sample.check, "252526", "DCDCDC"},
      {"choice", sample.choice, "2D2D30", "DCDCDC"},
      {"text control", sample.text, "1E1E1E", "DCDCDC"},
      {"list control", sample.list, "252526", "DCDCDC"},
      {"tree list", sample.tree, "252526", "DCDCDC"},
      {"derived panel", sample.ownPanel, "252526", "DCDCDC"},
      {"other window", sample.gauge, "1E1E1E", "DCDCDC"},
      {"other shown top-level window", shownOther, "1E1E1E", "DCDCDC"},
      {"its panel", shownOther->GetChildren()[0], "252526", "DCDCDC"},
  });
  // GTK draws the list's header buttons itself: its header window keeps the toolkit's colours.
  EXPECT_EQ(sample.ListHeader()->GetBackgroundColour(), headerBackground);
  EXPECT_EQ(sample.ListHeader()->GetForegroundColour(), headerText);
  // A hidden top-level window that is not the given one is left alone, and so is its panel.
  EXPECT_EQ(hidden->GetBackgroundColour(), hiddenBefore);
  EXPECT_NE(ColourToHex(hidden->GetChildren()[0]->GetBackgroundColour()), "252526");
  GuiTest::SaveScreenshot(sample.dialog, "sample_dialog_dark");

  // Destroy only schedules deletion of top-level windows; Pump lets it run before the next test.
  hidden->Destroy();
  shownOther->Destroy();
  GuiTest::Pump();
}

TEST_F(ThemeWindowColouringTest, TheGivenWindowIsColouredEvenWhenHidden) {
  wxFrame* given = MakeFrame(false);
  wxFrame* other = MakeFrame(true);
  GuiTest::Pump();
  theme.SetBaseTheme(BaseTheme::Colorblind);
  theme.current.winbg = wxColour(0x10, 0x20, 0x30);
  theme.current.panelbg = wxColour(0x40, 0x50, 0x60);
  // The given frame is coloured although hidden, and the shown other frame is coloured with it.
  theme.ApplyToAllWindows(given);
  ExpectColours({
      {"hidden given frame", given, "102030", "000000"},
      {"its panel", given->GetChildren()[0], "405060", "000000"},
      {"shown other frame", other, "102030", "000000"},
  });

  // A changed colour that a null call must not spread to the other frame.
  theme.current.winbg = wxColour(0x70, 0x70, 0x70);
  theme.ApplyToAllWindows(nullptr);
  theme.ApplyToWindow(nullptr);
  EXPECT_EQ(ColourToHex(other->GetBackgroundColour()), "102030");

  given->Destroy();
  other->Destroy();
  GuiTest::Pump();
}

TEST_F(ThemeWindowColouringTest, AWindowWhoseDeletionHasBegunIsSkippedWithItsSubtree) {
  theme.SetBaseTheme(BaseTheme::Dark);
  const wxColour panelbg = theme.current.panelbg;
  const wxColour btnbg = theme.current.btnbg;

  // A destroyed top-level window lives on until the next idle time.
  wxFrame* closing = MakeFrame(true);
  // A child of the frame's panel, to show the skip covers the whole subtree.
  auto* closingButton = new wxButton(closing->GetChildren()[0], wxID_ANY, wxS("Button"));
  GuiTest::Pump();
  // Deletion has begun here but the frame still exists until idle time, so both calls below reach
  // live windows.
  closing->Destroy();
  theme.ApplyToWindow(closing);
  theme.ApplyToWindow(closingButton);
  EXPECT_NE(closing->GetChildren()[0]->GetBackgroundColour(), panelbg);
  EXPECT_NE(closingButton->GetBackgroundColour(), btnbg);
  GuiTest::Pump();

  // A panel that is being destroyed while its frame is coloured.
  wxFrame* host = MakeFrame(true);
  auto* dying = new wxPanel(host, wxID_ANY);
  auto* inner = new wxButton(dying, wxID_ANY, wxS("Inner"));
  GuiTest::Pump();
  bool colouredDuringDestruction = false;
  // Skip lets default destroy handling go on; events of other objects are ignored, so the check
  // runs once, while the panel itself is being destroyed.
  dying->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() != dying) return;
    // Colouring the host now must skip the dying panel and its button, yet still colour the host.
    theme.ApplyToWindow(host);
    EXPECT_NE(dying->GetBackgroundColour(), panelbg);
    EXPECT_NE(inner->GetBackgroundColour(), btnbg);
    colouredDuringDestruction = true;
  });
  dying->Destroy();
  // Shows the handler really ran during Destroy, so the checks inside it were made.
  EXPECT_TRUE(colouredDuringDestruction);
  EXPECT_EQ(ColourToHex(host->GetBackgroundColour()), "1E1E1E");
  // The host's first child is the panel from MakeFrame, which still gets the panel colour.
  EXPECT_EQ(host->GetChildren()[0]->GetBackgroundColour(), panelbg);
  host->Destroy();
  GuiTest::Pump();
}

// A window whose background setter fails once armed (the toolkit sets colours while building).
template <class Base>
class FailingWindow : public Base {
 public:
  explicit FailingWindow(wxWindow* parent) : Base(parent, wxID_ANY) {}
  // Runs the armed failure before the real setter, so a throw stops the setter from taking the
  // colour.
  bool SetBackgroundColour(const wxColour& colour) override {
    if (fail) fail();
    return Base::SetBackgroundColour(colour);
  }
  std::function<void()> fail;
};

TEST_F(ThemeWindowColouringTest, AFailureIsLoggedAndEndsTheWorkOnThatWindowOnly) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    const char* logged;
  };
  // A standard exception is logged with its message, anything else with a fixed text.
  const Case cases[] = {
      {"a standard exception", [] { throw std::runtime_error("no colour today"); },
       "Error applying theme to window: no colour today"},
      {"anything else", [] { throw 7; }, "Unknown error applying theme to window"},
  };
  theme.SetBaseTheme(BaseTheme::Dark);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wxFrame* frame = MakeFrame(true);
    auto* before = new wxButton(frame, wxID_ANY, wxS("Before"));
    auto* failing = new FailingWindow<wxPanel>(frame);
    auto* failingChild = new wxButton(failing, wxID_ANY, wxS("Child"));
    auto* after = new wxButton(frame, wxID_ANY, wxS("After"));
    // Of a window of no listed kind, a failing setter is ignored without a message.
    auto* quiet = new FailingWindow<wxWindow>(frame);
    auto* quietChild = new wxButton(quiet, wxID_ANY, wxS("Quiet child"));
    // Armed only after construction, since the toolkit calls the setter while building the window.
    failing->fail = c.fail;
    quiet->fail = c.fail;
    GuiTest::Pump();

    LogCapture log;
    theme.ApplyToAllWindows(frame);
    EXPECT_TRUE(log.HasLine("ERROR", c.logged)) << log.Text();
    // Exactly one theme line: the quiet window's failure adds none.
    EXPECT_EQ(log.Count("applying theme"), 1u) << log.Text();
    // The failing panel's child keeps its colour, as the failure ends the work on that panel's
    // subtree.
    EXPECT_NE(ColourToHex(failingChild->GetBackgroundColour()), "2D2D30");
    // Siblings before and after the failing panel are still coloured, and so is the quiet window's
    // child, whose parent's failure did not stop the walk.
    ExpectColours({
        {"frame", frame, "1E1E1E", "DCDCDC"},
        {"button before", before, "2D2D30", "DCDCDC"},
        {"button after", after, "2D2D30", "DCDCDC"},
        {"child of the quiet window", quietChild, "2D2D30", "DCDCDC"},
    });
    // Disarmed before the frame is destroyed, so the setter no longer throws from here on.
    failing->fail = nullptr;
    quiet->fail = nullptr;
    frame->Destroy();
    GuiTest::Pump();
  }
}

}  // namespace
}  // namespace Tarnwell
