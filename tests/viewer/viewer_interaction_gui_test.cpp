// The N-way viewer's options, keys, navigation, close guard, copying, scrolling, status lines
// and image zoom, driven by the events a user causes.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "platform/gui/text_edge.h"
#include "platform/settings_store.h"
#include "support/test_support.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/viewer_dialog_fixture.h"
#include "viewer/pane_probes.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;
using GuiTest::PumpUntil;
using GuiTest::ScriptedDialogs;


// Sets the box's value and then dispatches a wxEVT_CHECKBOX carrying the same state as its int.
// SetValue alone raises no event, so without the dispatch the dialog's handler would never run.
// Handlers that read either the control or the event both see the new state.
void Tick(wxCheckBox* box, bool on) {
  box->SetValue(on);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(on ? 1 : 0);
  box->ProcessWindowEvent(event);
}

// Builds a bare key-up with only the key code set and no modifiers, handed straight to the
// window's handlers. The status test uses it to make the dialog re-read the caret after
// SetInsertionPoint has moved it.
void SendKeyUp(wxWindow* target, int keyCode) {
  wxKeyEvent event(wxEVT_KEY_UP);
  event.m_keyCode = keyCode;
  event.SetEventObject(target);
  target->ProcessWindowEvent(event);
}

// A left-button release at default coordinates. It can only exercise handlers that take the caret
// from the control, because the event carries no useful mouse position.
void SendLeftUp(wxWindow* target) {
  wxMouseEvent event(wxEVT_LEFT_UP);
  event.SetEventObject(target);
  target->ProcessWindowEvent(event);
}

// One wheel notch with Control held. Rotation equal to the delta of 120 counts as one step:
// positive means up and negative means down. The value of three lines per action matches the plain
// wheel helper used further down.
void SendCtrlWheel(wxTextCtrl* pane, int rotation) {
  wxMouseEvent event(wxEVT_MOUSEWHEEL);
  event.m_wheelRotation = rotation;
  event.m_wheelDelta = 120;
  event.m_linesPerAction = 3;
  event.SetControlDown(true);
  event.SetEventObject(pane);
  pane->ProcessWindowEvent(event);
}

// Returns a marker string instead of failing when the clipboard cannot be opened or holds no text,
// so a mismatch shows up readably in the assertion message. The clipboard is closed before the
// conversion in either case.
std::string ClipboardText() {
  wxTextDataObject data;
  if (!wxTheClipboard->Open()) return "(clipboard not open)";
  const bool got = wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  return got ? FromWx(data.GetText()) : "(no text)";
}

// count lines "line <n>", with the lines of changed (0-based) reading "changed <n>".
std::string Numbered(int count, const std::vector<int>& changed = {}) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += (std::find(changed.begin(), changed.end(), i) != changed.end() ? "changed " : "line ") +
            std::to_string(i) + "\n";
  return text;
}

using ViewerInteractionTest = ViewerDialogFixture;

// Settings stored before Open must be read by the new dialog. Any single option change then
// rewrites the whole DiffViewer section, all nine keys in alphabetical order, which the full-file
// comparison below pins down.
TEST_F(ViewerInteractionTest, OptionsAreReadAtOpeningAndAllNineWrittenOnEveryChange) {
  // Only two keys are set here. The other seven reach the file with the dialog's own values once
  // the first change triggers a write.
  ASSERT_TRUE(SettingsStore::Instance().SetMany({{"DiffViewer/PrettyPrint", "1"}, {"DiffViewer/WordWrap", "1"}}));
  NWayDiffViewerDialog* dialog = Open({File("1/d.json", "{\"b\":1,\"a\":[1,2]}"), File("2/d.json", "{\"a\":[1,3],\"b\":1}")},
                                      "d.json");
  EXPECT_TRUE(dialog->prettyPrintCheck->GetValue());
  EXPECT_TRUE(dialog->wordWrapCheck->GetValue());
  // With wrapping on, the pane lacks wxTE_DONTWRAP. The flag has to come back when wrapping is
  // switched off.
  EXPECT_FALSE(dialog->sourcePanes[0].text->HasFlag(wxTE_DONTWRAP));
  // Pretty-printing puts "a" ahead of "b" and indents it, so it lands on displayed row 2. Each row
  // carries a right-aligned number and a " | " prefix.
  EXPECT_NE(FromWx(dialog->sourcePanes[0].text->GetValue()).find("    2 |   \"a\": ["), std::string::npos)
      << FromWx(dialog->sourcePanes[0].text->GetValue());

  Tick(dialog->showInvisibleCheck, true);
  // NormalizeLineEnds=0 and the other untouched keys are written alongside the one that changed,
  // so one tick produces the complete section.
  EXPECT_EQ(SettingsFile(),
            "[DiffViewer]\nCollapseIdentical=1\nIgnoreEmptyLines=1\nIgnoreWhitespace=1\nNormalizeLineEnds=0\n"
            "PrettyPrint=1\nShowInvisible=1\nSmartAlignment=1\nSyncScroll=1\nWordWrap=1\n");
  // Ticking the box regenerates the pane text, so the invisible-character marker must now be
  // present.
  EXPECT_NE(FromWx(dialog->sourcePanes[0].text->GetValue()).find("\xC2\xB7"), std::string::npos);  // the run saw it

  Tick(dialog->wordWrapCheck, false);
  // Unticking must restyle the existing control, not merely store the choice.
  EXPECT_TRUE(dialog->sourcePanes[0].text->HasFlag(wxTE_DONTWRAP));
  EXPECT_NE(SettingsFile().find("WordWrap=0"), std::string::npos);

  // Unticking "Synchronized Scrolling" stores the choice and leaves the comparison alone.
  dialog->GoToNextDiff();
  // With no current difference, GoToNextDiff selects index 0.
  ASSERT_EQ(dialog->currentDiff, 0);
  Tick(dialog->syncScrollCheck, false);
  EXPECT_FALSE(dialog->options.syncScroll);
  // Had the option rerun the comparison, currentDiff would have been reset, as RunComparison does
  // in the navigation test.
  EXPECT_EQ(dialog->currentDiff, 0);
  EXPECT_NE(SettingsFile().find("SyncScroll=0"), std::string::npos);
  GuiTest::SaveScreenshot(dialog, "viewer_options");
}

// The changed lines at 2, 12 and 24 lie far enough apart to form three separate differences, which
// the size check requires.
TEST_F(ViewerInteractionTest, NavigationVisitsTheDifferencesAndWrapsRound) {
  NWayDiffViewerDialog* dialog =
      Open({File("1/n.txt", Numbered(30)), File("2/n.txt", Numbered(30, {2, 12, 24}))}, "n.txt");
  ASSERT_EQ(dialog->diffPositions.size(), 3u);
  wxTextCtrl* pane0 = dialog->sourcePanes[0].text;
  wxTextCtrl* pane1 = dialog->sourcePanes[1].text;

  // From no current difference, Next goes to index 0, and the counter shows it one-based.
  GuiTest::SendButton(dialog->nextDiffButton);
  EXPECT_EQ(dialog->currentDiff, 0);
  EXPECT_EQ(Label(dialog->diffCounterLabel), "Diff 1 / 3");
  // The first pane's stored position of the difference is converted to a display line. The second
  // pane's caret must sit at column 0 of that same line.
  long column = 0, line = 0;
  ASSERT_TRUE(pane0->PositionToXY(dialog->diffPositions[0], &column, &line));
  EXPECT_EQ(pane1->GetInsertionPoint(), pane1->XYToPosition(0, line));
  // The first row of the current difference is painted in the highlight colour.
  EXPECT_EQ(BackgroundAt(pane1, pane1->XYToPosition(0, line)), wxColour(255, 240, 60));

  dialog->RunComparison();  // back to no current difference
  // From no current difference, Previous goes to the last one: index 2 of 3.
  GuiTest::SendButton(dialog->prevDiffButton);
  EXPECT_EQ(dialog->currentDiff, 2);
  EXPECT_EQ(Label(dialog->diffCounterLabel), "Diff 3 / 3");
  // Plain F3 moves forward and wraps from the last difference (2) to the first (0).
  GuiTest::SendCharHook(dialog, WXK_F3);
  EXPECT_EQ(dialog->currentDiff, 0);
  // Shift+F3 moves back and wraps from 0 to 2.
  GuiTest::SendCharHook(dialog, WXK_F3, wxMOD_SHIFT);
  EXPECT_EQ(dialog->currentDiff, 2);
  // Any other modifier combination on F3 is ignored: with Ctrl, Alt or Ctrl+Shift, currentDiff
  // stays at 2.
  for (int modifiers : {int{wxMOD_CONTROL}, int{wxMOD_ALT}, wxMOD_SHIFT | wxMOD_CONTROL}) {
    GuiTest::SendCharHook(dialog, WXK_F3, modifiers);
    EXPECT_EQ(dialog->currentDiff, 2) << modifiers;
  }
  GuiTest::SendCharHook(dialog, WXK_F3);
  EXPECT_EQ(dialog->currentDiff, 0);  // from the last back to the first
}

// Only text changes made after the comparison fills the panes count as edits. An edit enables that
// pane's save button, colours it gold and prefixes the title with "* ". While an edit is pending,
// both Close and Esc ask before closing.
TEST_F(ViewerInteractionTest, EditsAreTrackedAndGuardTheClose) {
  NWayDiffViewerDialog* dialog = Open({File("1/e.txt", "a\nb\n"), File("2/e.txt", "a\nc\n")}, "e.txt");
  const wxString title = dialog->GetTitle();
  // Changing an option and rerunning rewrites both panes. The checks that follow show that such
  // programmatic writes leave the pane unmarked.
  dialog->options.ignoreWhitespace = false;
  dialog->RunComparison();  // the window's own writes mark nothing
  EXPECT_FALSE(dialog->sourcePanes[1].saveButton->IsEnabled());
  EXPECT_EQ(dialog->GetTitle(), title);

  dialog->sourcePanes[1].text->AppendText(wxS("typed"));
  // A second edit on an already marked pane must keep it marked.
  dialog->sourcePanes[1].text->AppendText(wxS("more"));
  EXPECT_TRUE(dialog->sourcePanes[1].saveButton->IsEnabled());
  EXPECT_EQ(dialog->sourcePanes[1].saveButton->GetBackgroundColour(), wxColour(255, 215, 0));
  // Only the edited pane's save button is enabled.
  EXPECT_FALSE(dialog->sourcePanes[0].saveButton->IsEnabled());
  EXPECT_EQ(dialog->GetTitle(), wxS("* ") + title);

  {
    // ScriptedDialogs answers the expected message boxes in order with the given button. Answering
    // wxID_NO twice keeps the window open, once for the Close button and once for Esc.
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_NO, "Unsaved Changes", "You have unsaved changes. Close anyway?");
    dialogs.ExpectMessage(wxID_NO, "Unsaved Changes", "You have unsaved changes. Close anyway?");
    GuiTest::SendButton(dialog->closeButton);
    EXPECT_TRUE(dialog->IsShown());
    GuiTest::SendCharHook(dialog, WXK_ESCAPE);  // Esc asks the same question
    EXPECT_TRUE(dialog->IsShown());
    // Declining leaves the typed text in place.
    EXPECT_NE(FromWx(dialog->sourcePanes[1].text->GetValue()).find("typedmore"), std::string::npos);
  }
  // The earlier script ended with its brace, so only this single expectation is live. Answering
  // yes closes the window despite the pending edits.
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_YES, "Unsaved Changes");
  GuiTest::SendCharHook(dialog, WXK_ESCAPE);
  EXPECT_FALSE(dialog->IsShown());

  // Without edits the window closes without a question.
  NWayDiffViewerDialog* clean = Open({File("3/e.txt", "a\n"), File("4/e.txt", "b\n")}, "e.txt");
  GuiTest::SendButton(clean->closeButton);
  EXPECT_FALSE(clean->IsShown());
}

// Copying strips each row's "    n | " prefix, both through Ctrl+C and through the wxEVT_TEXT_COPY
// handler. A selection without the separator is copied unchanged.
TEST_F(ViewerInteractionTest, CopyingLeavesTheLineNumbersBehind) {
  NWayDiffViewerDialog* dialog = Open({File("1/c.txt", "x\n"), File("2/c.txt", "y\n")}, "c.txt");
  wxTextCtrl* pane = dialog->sourcePanes[0].text;
  // ChangeValue writes without emitting a text event, so the pane is not marked as edited.
  pane->ChangeValue(wxS("    7 | alpha\n    8 | beta\n"));
  // The two rows are 14 and 13 characters long, 27 in all. Positions 0 to 26 therefore cover
  // everything except the final newline, which is why the clipboard ends in "beta".
  pane->SetSelection(0, 26);
  EXPECT_TRUE(GuiTest::SendKeyDown(pane, 'C', wxMOD_CONTROL));
  EXPECT_EQ(ClipboardText(), "alpha\nbeta");

  pane->SetSelection(9, 12);  // "lph": no " | ", copied as it is
  // The copy event is sent directly, so the copy handler is reached without the Ctrl+C key path.
  wxClipboardTextEvent copy(wxEVT_TEXT_COPY, pane->GetId());
  copy.SetEventObject(pane);
  pane->ProcessWindowEvent(copy);
  EXPECT_EQ(ClipboardText(), "lph");
}

// Ctrl+wheel changes one font size shared by every source pane, one point per notch, clamped at 6
// and 72. Starting from 10, five notches down give 9, 8, 7, 6 and then 6 again. The merge pane
// keeps its own size.
TEST_F(ViewerInteractionTest, CtrlWheelSizesThePaneFontsOnly) {
  NWayDiffViewerDialog* dialog = Open({File("1/f.txt", "x\n"), File("2/f.txt", "y\n")}, "f.txt");
  wxTextCtrl* pane = dialog->sourcePanes[1].text;
  std::vector<int> sizes;
  // Wheeling the second pane while reading the first pane's font shows that the size is applied to
  // all source panes.
  for (int i = 0; i < 5; ++i) {
    SendCtrlWheel(pane, -120);
    sizes.push_back(dialog->sourcePanes[0].text->GetFont().GetPointSize());
  }
  EXPECT_EQ(sizes, (std::vector<int>{9, 8, 7, 6, 6}));
  // From 6, eighty notches up would reach 86, so the upper clamp of 72 is hit.
  for (int i = 0; i < 80; ++i) SendCtrlWheel(pane, 120);
  EXPECT_EQ(dialog->fontSize, 72);
  EXPECT_EQ(pane->GetFont().GetPointSize(), 72);
  // The merge pane stays at 10 points.
  EXPECT_EQ(dialog->mergeText->GetFont().GetPointSize(), 10);
}

TEST_F(ViewerInteractionTest, PanesScrollTogetherUnlessSyncIsOff) {
  // Both sources are the same 400 lines, so neither pane holds a difference. With collapsing off,
  // every row stays, and both panes span equal heights.
  NWayDiffViewerDialog* dialog =
      Open({File("1/s.txt", Numbered(400, {0})), File("2/s.txt", Numbered(400, {0}))}, "s.txt");
  dialog->options.collapseIdentical = false;
  dialog->RunComparison();
  // Lets layout and rendering finish before any scroll position is read.
  Pump();
  PaneScroller& first = *dialog->sourcePanes[0].scroller;
  PaneScroller& second = *dialog->sourcePanes[1].scroller;

  // One notch of rotation 120 over delta 120 at three lines per action moves three lines. The
  // second pane must follow to the same first visible line.
  GuiTest::SendWheel(dialog->sourcePanes[0].text, 1);  // rotation 120, delta 120, three lines
  Pump();
  EXPECT_EQ(first.FirstVisibleLine(), 3);
  EXPECT_EQ(second.FirstVisibleLine(), 3);

  EXPECT_TRUE(GuiTest::SendKeyDown(dialog->sourcePanes[1].text, WXK_END));
  PumpUntil([&] { return first.FirstVisibleLine() > 300 && second.FirstVisibleLine() > 300; });
  // Home in the other pane brings both back to 0, so the coupling works from either side.
  EXPECT_TRUE(GuiTest::SendKeyDown(dialog->sourcePanes[0].text, WXK_HOME));
  PumpUntil([&] { return first.FirstVisibleLine() == 0 && second.FirstVisibleLine() == 0; });

  // A drag of the first pane's scroll bar: the adjustment changes from outside.
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(static_cast<GtkWidget*>(dialog->sourcePanes[0].text->GetHandle())));
  gtk_adjustment_set_value(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view)), 1000);
  // The positions already match before any pump, so the follow happens inside the adjustment's
  // change handling.
  EXPECT_EQ(second.VInfo().pos, first.VInfo().pos);
  PumpUntil([&] { return second.FirstVisibleLine() == first.FirstVisibleLine(); });
  EXPECT_GT(first.FirstVisibleLine(), 0);
  GuiTest::SaveScreenshot(dialog, "viewer_scrolled");

  // With sync off each pane scrolls on its own.
  Tick(dialog->syncScrollCheck, false);
  Pump();
  // The second pane's position is recorded after sync is turned off, so it should not change from
  // here on.
  const int before = second.FirstVisibleLine();
  GuiTest::SendWheel(dialog->sourcePanes[0].text, 3);
  // The wheel still moves the first pane.
  PumpUntil([&] { return first.FirstVisibleLine() > before; });
  EXPECT_FALSE(GuiTest::SendKeyDown(dialog->sourcePanes[0].text, WXK_END));  // left to the pane
  // Moving the first pane's adjustment back to 0 must leave the second pane where it was.
  gtk_adjustment_set_value(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view)), 0);
  Pump();
  EXPECT_EQ(second.FirstVisibleLine(), before);
}

// The caret line reads: the count from bandCount, then the one-based line and column, then the
// character after the caret. A printable ASCII character shows quoted with its code point, a tab
// shows as [TAB], a line end shows as [EOL], any other character shows its code point alone, and
// the end of text shows nothing.
TEST_F(ViewerInteractionTest, TheStatusLinesFollowTheCaret) {
  NWayDiffViewerDialog* dialog = Open({File("1/t.txt", "x\n"), File("2/t.txt", "y\n")}, "t.txt");
  wxTextCtrl* pane = dialog->sourcePanes[0].text;
  pane->ChangeValue(ToWx("x\ny\n\tz \xC3\xA9"));
  // bandCount is set directly to produce the "  4 diffs" prefix.
  dialog->bandCount = 4;
  const struct {
    long position;
    const char* status;
  } cases[] = {
      {4, "  4 diffs | Ln 3, Col 1  [TAB]  U+0009"},
      {1, "  4 diffs | Ln 1, Col 2  [EOL]"},
      {0, "  4 diffs | Ln 1, Col 1  'x'  U+0078"},
      {7, "  4 diffs | Ln 3, Col 4  U+00E9"},
      {8, "  4 diffs | Ln 3, Col 5"},
  };
  // Each case moves the caret and then sends a key-up, which is what makes the dialog refresh the
  // label.
  for (const auto& c : cases) {
    pane->SetInsertionPoint(c.position);
    SendKeyUp(pane, WXK_RIGHT);
    EXPECT_EQ(Label(dialog->caretStatusLabel), c.status);
  }
}

// With pretty-printing on, a caret on a key's row lists the enclosing object keys from the outside
// in, without the key itself. A top-level row, or a view without pretty-printing, shows an empty
// path.
TEST_F(ViewerInteractionTest, TheStructurePathNamesTheEnclosingKeys) {
  ASSERT_TRUE(SettingsStore::Instance().Set("DiffViewer/PrettyPrint", "1"));
  NWayDiffViewerDialog* dialog = Open({File("1/p.json", "{\"outer\":{\"inner\":{\"key\":1}}}"),
                                       File("2/p.json", "{\"outer\":{\"inner\":{\"key\":2}}}")},
                                      "p.json");
  wxTextCtrl* pane = dialog->sourcePanes[0].text;
  const std::string text = FromWx(pane->GetValue());
  // The displayed text is all ASCII, so the byte offset found here is also the caret position.
  const size_t key = text.find("\"key\"");
  ASSERT_NE(key, std::string::npos) << text;
  pane->SetInsertionPoint(static_cast<long>(key));
  SendLeftUp(pane);
  EXPECT_EQ(Label(dialog->statusLabel), "Path: outer > inner");
  // The rows are "{", "outer", "inner" and then "key", which gives Ln 4. The column depends on
  // indentation, so only the start of the label is compared.
  EXPECT_EQ(Label(dialog->caretStatusLabel).rfind("  1 diffs | Ln 4, Col ", 0), 0u);
  pane->SetInsertionPoint(0);
  SendLeftUp(pane);
  EXPECT_EQ(Label(dialog->statusLabel), "");  // a top-level line

  pane->SetInsertionPoint(static_cast<long>(key));
  SendLeftUp(pane);
  // Turning pretty-printing off rebuilds the panes, and the path clears even though the caret had
  // been on a key row.
  Tick(dialog->prettyPrintCheck, false);
  EXPECT_EQ(Label(dialog->statusLabel), "");
}

// In image mode, the slider scales each bitmap. Fit derives the zoom from the scroller's client
// area, clamped to 10–400 percent. The overlay blends the images on the larger canvas and is shown
// or hidden together with its transparency slider.
TEST_F(ViewerInteractionTest, ImagesZoomFitAndOverlay) {
  wxImage big(2000, 1500);
  big.SetRGB(wxRect(0, 0, 2000, 1500), 200, 40, 40);
  wxImage small(1000, 1000);
  small.SetRGB(wxRect(0, 0, 1000, 1000), 40, 40, 200);
  const std::string first = dir_ / "a.png", second = dir_ / "b.png";
  ASSERT_TRUE(big.SaveFile(ToWx(first), wxBITMAP_TYPE_PNG));
  ASSERT_TRUE(small.SaveFile(ToWx(second), wxBITMAP_TYPE_PNG));
  NWayDiffViewerDialog* dialog = Open({first, second}, "a.png");
  ASSERT_TRUE(dialog->isImageMode);

  // SetValue raises no slider event, so one carrying 50 is dispatched by hand.
  dialog->zoomSlider->SetValue(50);
  wxCommandEvent slide(wxEVT_SLIDER, dialog->zoomSlider->GetId());
  slide.SetEventObject(dialog->zoomSlider);
  slide.SetInt(50);
  dialog->zoomSlider->ProcessWindowEvent(slide);
  EXPECT_EQ(Label(dialog->zoomLabel), "50%");
  // At 50%, the 2000 × 1500 image becomes 1000 × 750.
  EXPECT_EQ(dialog->sourcePanes[0].image->GetBitmap().GetSize(), wxSize(1000, 750));
  // The virtual size is the scaled bitmap plus 20 pixels across and 50 down.
  EXPECT_EQ(dialog->sourcePanes[0].imageScroller->GetVirtualSize(), wxSize(1020, 800));

  GuiTest::SendButton(dialog->fitButton);
  const wxSize area = dialog->sourcePanes[0].imageScroller->GetClientSize();
  // For example, a client area of 800 × 600 gives min(600/1500, 800/2000) = 0.4, which is 40%,
  // inside the clamp.
  const int expected = std::clamp(static_cast<int>(std::min(area.GetHeight() / 1500.0, area.GetWidth() / 2000.0) * 100), 10, 400);
  // The fit is taken before the scroll bars go, so it may be a point under the final area's.
  EXPECT_NEAR(dialog->zoomPercent, expected, 1);
  const int fit = dialog->zoomPercent;
  // The slider and the label both follow the fitted value.
  EXPECT_EQ(dialog->zoomSlider->GetValue(), fit);
  EXPECT_EQ(Label(dialog->zoomLabel), std::to_string(fit) + "%");

  Tick(dialog->overlayCheck, true);
  EXPECT_TRUE(dialog->overlayPanel->IsShown());
  EXPECT_TRUE(dialog->transparencySlider->IsEnabled());
  const wxSize blended = dialog->overlayBitmap->GetBitmap().GetSize();
  // The canvas is the larger image scaled with integer division. A fit of 40 gives 800 × 600.
  EXPECT_EQ(blended, wxSize(2000 * fit / 100, 1500 * fit / 100));  // the larger canvas
  // The overlay shares the height with the panes instead of taking what they leave.
  EXPECT_GE(dialog->overlayPanel->GetSize().GetHeight(), dialog->paneContainer->GetSize().GetHeight() * 2 / 3);
  GuiTest::SaveScreenshot(dialog, "viewer_overlay");
  // Unticking hides the overlay panel and disables the transparency slider again.
  Tick(dialog->overlayCheck, false);
  EXPECT_FALSE(dialog->overlayPanel->IsShown());
  EXPECT_FALSE(dialog->transparencySlider->IsEnabled());
}

// One valid image and one file that is not a picture. The overlay can still be switched on, but
// with a single decoded image the blended bitmap stays invalid.
TEST_F(ViewerInteractionTest, AnOverlayNeedsTwoImages) {
  wxImage picture(40, 30);
  const std::string first = dir_ / "only.png";
  ASSERT_TRUE(picture.SaveFile(ToWx(first), wxBITMAP_TYPE_PNG));
  NWayDiffViewerDialog* dialog = Open({first, File("broken.png", "not a picture")}, "only.png");
  ASSERT_TRUE(dialog->overlayCheck->IsEnabled());
  Tick(dialog->overlayCheck, true);
  EXPECT_TRUE(dialog->overlayPanel->IsShown());
  EXPECT_FALSE(dialog->overlayBitmap->GetBitmap().IsOk());  // left as it was
}

}  // namespace
}  // namespace Tarnwell
