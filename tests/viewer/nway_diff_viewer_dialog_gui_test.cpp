// The N-way viewer window over real files: what it builds, shows and loads.
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/viewer_dialog_fixture.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <string>
#include <vector>

#include "gui_support/gui_test.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"
#include "viewer/gutter_panel.h"
#include "viewer/location_pane.h"
#include "viewer/model/hex_view.h"
#include "viewer/model/location_strip.h"
#include "viewer/pane_probes.h"

namespace Tarnwell {
namespace {

using GuiTest::Pump;
using GuiTest::PumpUntil;

std::string Text(const wxTextCtrl* control) { return FromWx(control->GetValue()); }
std::string Tooltip(const wxWindow* control) { return FromWx(control->GetToolTipText()); }

std::vector<std::string> Entries(const wxChoice* choice) {
  std::vector<std::string> entries;
  for (unsigned i = 0; i < choice->GetCount(); ++i) entries.push_back(FromWx(choice->GetString(i)));
  return entries;
}

// Looks only at the container's direct sizer children and returns the first splitter, or nullptr;
// the container must have a sizer, since GetSizer() is used unchecked.
wxSplitterWindow* SplitterIn(wxWindow* container) {
  for (wxSizerItem* item : container->GetSizer()->GetChildren())
    if (auto* splitter = wxDynamicCast(item->GetWindow(), wxSplitterWindow)) return splitter;
  return nullptr;
}

using ViewerDialogTest = ViewerDialogFixture;

// Three sources with an empty second path: every pane stays shown, and the labels "left" and ""
// give one labelled header and two bare ones.
TEST_F(ViewerDialogTest, ThreeSourcesWithoutTheSecondFileShowEveryPane) {
  const std::string first = File("1/notes.txt", "alpha\nbeta\ngamma\n");
  const std::string third = File("3/notes.txt", "alpha\nBETA\ngamma\n");
  NWayDiffViewerDialog* dialog = Open({first, "", third}, "notes.txt", {"left", ""});

  EXPECT_EQ(FromWx(dialog->GetTitle()), "N-Way File Comparison - notes.txt");
  EXPECT_EQ(Label(dialog->headerLabel), "Comparing 3 sources:");
  ASSERT_EQ(dialog->sourcePanes.size(), 3u);
  for (const SourcePane& pane : dialog->sourcePanes) EXPECT_TRUE(pane.panel->IsShown());
  // An empty path counts as a file missing from that source, named by its 1-based number.
  EXPECT_EQ(Label(dialog->sourcePanes[1].infoLine), "File not found in Source 2");
  EXPECT_EQ(Label(dialog->sourcePanes[0].header), "Source 1: left");
  EXPECT_EQ(Label(dialog->sourcePanes[1].header), "Source 2");
  EXPECT_EQ(Label(dialog->sourcePanes[2].header), "Source 3");
  // The first pane has no gutter; the third has one parented to its own panel.
  EXPECT_EQ(dialog->sourcePanes[0].gutter, nullptr);
  ASSERT_NE(dialog->sourcePanes[2].gutter, nullptr);
  EXPECT_EQ(dialog->sourcePanes[2].gutter->GetParent(), dialog->sourcePanes[2].panel);

  // Three panes: two nested splitters, and the merge panel hidden beside them.
  wxSplitterWindow* splitter = SplitterIn(dialog->paneContainer);
  ASSERT_NE(splitter, nullptr);
  // With three panes the outer splitter holds pane 0 on the left and an inner splitter on the
  // right, which holds panes 1 and 2.
  EXPECT_EQ(splitter->GetWindow1(), dialog->sourcePanes[0].panel);
  auto* inner = wxDynamicCast(splitter->GetWindow2(), wxSplitterWindow);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetWindow1(), dialog->sourcePanes[1].panel);
  EXPECT_EQ(inner->GetWindow2(), dialog->sourcePanes[2].panel);
  // The merge panel is a hidden child of the pane container, not a splitter window.
  EXPECT_FALSE(dialog->mergePanel->IsShown());
  EXPECT_EQ(dialog->mergePanel->GetParent(), dialog->paneContainer);
  EXPECT_EQ(Entries(dialog->mergeModeChoice),
            (std::vector<std::string>{"Majority wins", "Prefer Source 1", "Prefer Source 2", "Prefer Source 3",
                                      "Show all conflicts", "Take all (union)", "Smart Structural Merge"}));
  EXPECT_EQ(dialog->mergeModeChoice->GetSelection(), 0);

  // The first comparison filled the panes, the labels and the overview strip.
  EXPECT_EQ(Text(dialog->sourcePanes[0].text), "    1 | alpha\n    2 | beta\n    3 | gamma\n");
  EXPECT_EQ(Text(dialog->sourcePanes[2].text), "    1 | alpha\n    2 | BETA\n    3 | gamma\n");
  EXPECT_EQ(dialog->sourcePanes[0].content, "alpha\nbeta\ngamma\n");
  EXPECT_NE(Label(dialog->sourcePanes[0].infoLine).find("UTF-8 | LF"), std::string::npos);
  EXPECT_EQ(Label(dialog->statisticsLabel),
            "  1 diff section, 1 changed line across 3 sources; File not found in Source 2");
  // Before any step the counter reads 0; once currentDiff is 0, ShowDiffCounter shows it 1-based
  // as "Diff 1 / 1".
  EXPECT_EQ(Label(dialog->diffCounterLabel), "Diff 0 / 1");
  EXPECT_EQ(Label(dialog->caretStatusLabel), "  Ln -, Col -");
  EXPECT_EQ(Label(dialog->statusLabel), "");
  EXPECT_EQ(dialog->bandCount, 1);
  EXPECT_EQ(dialog->diffPositions, (std::vector<int32_t>{14}));
  EXPECT_EQ(dialog->locationPane->markers, (std::vector<LocationMarker>{{1, 1, 2, 4}}));
  EXPECT_EQ(dialog->locationPane->totalLines, 4);
  dialog->currentDiff = 0;
  dialog->ShowDiffCounter();
  EXPECT_EQ(Label(dialog->diffCounterLabel), "Diff 1 / 1");

  EXPECT_EQ(Label(dialog->importanceLabel), "Important Difference");
  EXPECT_EQ(dialog->importanceLabel->GetForegroundColour(), wxColour(180, 40, 40));
  EXPECT_EQ(Label(dialog->prevDiffButton), "< Prev Diff  (Shift+F3)");
  EXPECT_EQ(Label(dialog->nextDiffButton), "Next Diff (F3)  >");
  EXPECT_FALSE(dialog->notesPane->IsExpanded());
  // wxGTK's collapsible pane answers GetLabel only after SetLabel: ask its GTK expander.
  EXPECT_STREQ(gtk_expander_get_label(GTK_EXPANDER(dialog->notesPane->GetHandle())),
               "Notes  (Ctrl+N to add a note to current diff)");
  EXPECT_EQ(Entries(dialog->viewChoice), (std::vector<std::string>{"Text", "Hex"}));
  EXPECT_FALSE(dialog->pdfEncodingChoice->IsShown());
  EXPECT_EQ(Tooltip(dialog->exportButton),
            "Export all source columns and merge result to a CSV file (opens in a spreadsheet program)");
  EXPECT_EQ(Label(dialog->closeButton), "Close");
  // The save button starts disabled right after loading.
  EXPECT_FALSE(dialog->sourcePanes[0].saveButton->IsEnabled());
  EXPECT_EQ(Tooltip(dialog->sourcePanes[0].saveButton), "Save changes to disk (Ctrl+S)");

  // The check boxes start with the options' defaults.
  const std::vector<std::pair<wxCheckBox*, bool>> boxes = {
      {dialog->syncScrollCheck, true},         {dialog->ignoreEmptyLinesCheck, true},
      {dialog->ignoreWhitespaceCheck, true},   {dialog->smartAlignmentCheck, true},
      {dialog->collapseIdenticalCheck, true},  {dialog->wordWrapCheck, false},
      {dialog->showInvisibleCheck, false},     {dialog->normalizeLineEndsCheck, false},
      {dialog->prettyPrintCheck, false},
  };
  for (const auto& [box, value] : boxes) EXPECT_EQ(box->GetValue(), value) << Label(box);
  EXPECT_EQ(Label(dialog->wordWrapCheck), "Wrap Lines");
  EXPECT_EQ(Tooltip(dialog->wordWrapCheck), "Soft-wrap long lines (panes may drift with very long lines)");
  EXPECT_EQ(Tooltip(dialog->prettyPrintCheck),
            "Auto-format JSON or XML before comparing (makes minified files readable)");
  GuiTest::SaveScreenshot(dialog, "viewer-second-source-missing");

  // Opening the notes lays the window out again without shrinking it.
  const wxSize before = dialog->GetSize();
  // Expand() alone sends no wxCollapsiblePaneEvent, so the test builds one and runs it through the
  // pane's handler, as a user click would.
  dialog->notesPane->Expand();
  wxCollapsiblePaneEvent expanded(dialog->notesPane, dialog->notesPane->GetId(), false);
  dialog->notesPane->GetEventHandler()->ProcessEvent(expanded);
  Pump();
  EXPECT_TRUE(dialog->notesList->IsShownOnScreen());
  EXPECT_EQ(dialog->GetSize(), before);
  // The minimum client size is kept equal to what the sizer now needs with the notes open.
  EXPECT_EQ(dialog->GetMinClientSize(), dialog->GetSizer()->GetMinSize());
}

// Three present files: both splitters share the same minimum pane size and centred gravity, and
// the panes keep near-equal widths after a resize, with and without the merge panel.
TEST_F(ViewerDialogTest, ThreeShownPanesShareTheWidthInNestedSplitters) {
  std::vector<std::string> paths;
  for (const char* version : {"one", "two", "three"})
    paths.push_back(File(std::string(version) + "/main.cpp", std::string("int main() {\n  return ") + version +
                                                                 ";\n}\n"));
  NWayDiffViewerDialog* dialog = Open(paths, "main.cpp", {}, true);

  wxSplitterWindow* outer = SplitterIn(dialog->paneContainer);
  ASSERT_NE(outer, nullptr);
  auto* inner = wxDynamicCast(outer->GetWindow2(), wxSplitterWindow);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(outer->GetWindow1(), dialog->sourcePanes[0].panel);
  EXPECT_EQ(inner->GetWindow1(), dialog->sourcePanes[1].panel);
  EXPECT_EQ(inner->GetWindow2(), dialog->sourcePanes[2].panel);
  for (wxSplitterWindow* splitter : {outer, inner}) {
    // Gravity 0.5 splits any resize evenly between a splitter's two sides, and neither side
    // shrinks below 150 pixels.
    EXPECT_EQ(splitter->GetMinimumPaneSize(), 150);
    EXPECT_DOUBLE_EQ(splitter->GetSashGravity(), 0.5);
  }
  EXPECT_EQ(Label(dialog->importanceLabel), "Minor Difference");
  EXPECT_EQ(dialog->importanceLabel->GetForegroundColour(), wxColour(100, 100, 100));

  // Each pane's width differs from the share only by the sashes between them.
  const int tolerance = 2 * outer->GetSashSize() + 2;
  auto widths = [&] {
    std::vector<int> result;
    for (const SourcePane& pane : dialog->sourcePanes) result.push_back(pane.panel->GetSize().x);
    return result;
  };
  // The splitters settle over several events, so the test pumps until the first pane is wider than
  // 300 pixels and all three agree within the tolerance.
  PumpUntil([&] {
    const std::vector<int> w = widths();
    return w[0] > 300 && std::abs(w[0] - w[1]) <= tolerance && std::abs(w[1] - w[2]) <= tolerance;
  });
  // After the window shrinks by 200 pixels, EqualizePaneWidths must bring the panes back to equal
  // shares.
  dialog->SetSize(dialog->GetSize() - wxSize(200, 0));
  Pump();
  dialog->EqualizePaneWidths();
  Pump();
  const std::vector<int> after = widths();
  EXPECT_LE(std::abs(after[0] - after[1]), tolerance);
  EXPECT_LE(std::abs(after[1] - after[2]), tolerance);
  GuiTest::SaveScreenshot(dialog, "viewer-three-panes");

  // The merge panel joins the chain at its right end and leaves it again, surviving the old
  // splitters each time.
  dialog->mergeShown = true;
  dialog->RebuildPaneLayout();
  std::vector<wxWindow*> chain;
  // Follows each splitter's right-hand window, taking every left window and, where the right
  // window is no longer a splitter, that last window too.
  for (wxWindow* link = SplitterIn(dialog->paneContainer); auto* splitter = wxDynamicCast(link, wxSplitterWindow);
       link = splitter->GetWindow2()) {
    chain.push_back(splitter->GetWindow1());
    if (!wxDynamicCast(splitter->GetWindow2(), wxSplitterWindow)) chain.push_back(splitter->GetWindow2());
  }
  EXPECT_EQ(chain, (std::vector<wxWindow*>{dialog->sourcePanes[0].panel, dialog->sourcePanes[1].panel,
                                           dialog->sourcePanes[2].panel, dialog->mergePanel}));
  EXPECT_TRUE(dialog->mergePanel->IsShown());
  // The merge panel may settle a little off the source panes, so up to one and a half tolerances
  // is allowed.
  PumpUntil([&] {
    const int merge = dialog->mergePanel->GetSize().x;
    return std::abs(dialog->sourcePanes[0].panel->GetSize().x - merge) <= 3 * tolerance / 2;
  });
  dialog->mergeShown = false;
  dialog->RebuildPaneLayout();
  // Hidden again, the merge panel is still a child of the pane container after the splitters are
  // rebuilt.
  EXPECT_FALSE(dialog->mergePanel->IsShown());
  EXPECT_EQ(dialog->mergePanel->GetParent(), dialog->paneContainer);
  outer = SplitterIn(dialog->paneContainer);
  ASSERT_NE(outer, nullptr);
  EXPECT_NE(wxDynamicCast(outer->GetWindow2(), wxSplitterWindow), nullptr);
  EXPECT_EQ(wxDynamicCast(outer->GetWindow2(), wxSplitterWindow)->GetWindow2(), dialog->sourcePanes[2].panel);
}

TEST_F(ViewerDialogTest, PanesSayWhyTheyShowNoFile) {
  // 0xE9 on its own is not valid UTF-8, and the file keeps its CR LF ending.
  const std::string present = File("a/readme.txt", "caf\xE9\r\nline two\n");  // Windows-1252, CR LF
  NWayDiffViewerDialog* dialog = Open({present, ""}, "readme.txt");
  SourcePane& first = dialog->sourcePanes[0];
  SourcePane& second = dialog->sourcePanes[1];
  EXPECT_EQ(first.content, "caf\xE9\r\nline two\n");  // the bytes as read

  // Loading a pane directly adds no line-number prefix; each byte becomes one character, so 0xE9
  // turns into its two-byte UTF-8 form and the CR into a visible mark before the LF.
  dialog->LoadTextPane(0, present);
  EXPECT_EQ(Text(first.text), "caf\xC3\xA9\xE2\x90\x8D\nline two\n");  // one character per byte, CR as "␍"

  // An empty path leaves the pane empty, read-only, marked Missing and tinted (255, 245, 245).
  dialog->LoadTextPane(1, "");
  EXPECT_EQ(Text(second.text), "");
  EXPECT_EQ(second.fileState, PaneFileState::Missing);
  EXPECT_FALSE(second.text->IsEditable());
  EXPECT_EQ(second.text->GetBackgroundColour(), wxColour(255, 245, 245));

  const std::string missing = dir_ / "b/readme.txt";
  // A path to a file that does not exist is also Missing, with content left empty.
  dialog->LoadTextPane(1, missing);
  EXPECT_EQ(Text(second.text), "");
  EXPECT_EQ(second.fileState, PaneFileState::Missing);
  EXPECT_TRUE(second.content.empty());

  // A directory cannot be read as a file, so the pane shows the system's error text and is marked
  // Unreadable.
  dialog->LoadTextPane(1, dir_.Path());
  EXPECT_EQ(Text(second.text), "Cannot read " + dir_.Path() + ": Is a directory");
  EXPECT_EQ(second.fileState, PaneFileState::Unreadable);

  dialog->LoadTextPane(1, present);  // the file is there now: the pane looks like the others
  EXPECT_EQ(second.content, first.content);
  EXPECT_EQ(second.text->GetBackgroundColour(), first.text->GetBackgroundColour());
  EXPECT_TRUE(second.text->IsEditable());

  // With no file in any source every pane says so, and nothing is called identical.
  NWayDiffViewerDialog* empty = Open({"", missing}, "readme.txt");
  EXPECT_TRUE(empty->sourcePanes[0].panel->IsShown());
  EXPECT_TRUE(empty->sourcePanes[1].panel->IsShown());
  EXPECT_EQ(Label(empty->statisticsLabel), "  File not found in Source 1; File not found in Source 2");
}

// Hex view of a 16-byte file beside a 20-byte one: only the longer pane's four extra bytes are
// marked.
TEST_F(ViewerDialogTest, HexViewMarksWhatTheShorterSourceLacks) {
  const std::string shorter = File("a/data.bin", "0123456789abcdef");
  const std::string longer = File("b/data.bin", "0123456789abcdefWXYZ");
  NWayDiffViewerDialog* dialog = Open({shorter, longer}, "data.bin");
  const std::string textView = Text(dialog->sourcePanes[0].text);

  // SetSelection sends no selection event, so SendChoice delivers the one the dialog handles.
  dialog->viewChoice->SetSelection(1);
  GuiTest::SendChoice(dialog->viewChoice, 1);
  EXPECT_EQ(dialog->viewMode, ViewMode::Hex);
  wxTextCtrl* shortPane = dialog->sourcePanes[0].text;
  wxTextCtrl* longPane = dialog->sourcePanes[1].text;
  EXPECT_EQ(Text(shortPane), BuildHexView(shorter));
  EXPECT_EQ(Text(longPane), BuildHexView(longer));

  // Row 1 of the longer pane holds the four bytes the shorter source lacks; nothing else differs.
  const wxColour marked(255, 200, 200);
  // The shorter file fills row 0, so bytes 16 to 19 open row 1: byte k's hex pair starts at column
  // 10 + 3k (10, 13, 16, 19) and its character at column 61 + k.
  const long row1 = longPane->XYToPosition(0, 1);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(BackgroundAt(longPane, row1 + 10 + 3 * k), marked) << k;
    EXPECT_EQ(BackgroundAt(longPane, row1 + 61 + k), marked) << k;
  }
  // The fifth hex cell of row 1, at column 22, and position 10 of row 0 carry no background.
  EXPECT_FALSE(BackgroundAt(longPane, row1 + 10 + 3 * 4).IsOk());
  EXPECT_FALSE(BackgroundAt(longPane, 10).IsOk());
  for (long position = 0; position < shortPane->GetLastPosition(); ++position)
    EXPECT_FALSE(BackgroundAt(shortPane, position).IsOk()) << position;
  GuiTest::SaveScreenshot(dialog, "viewer-hex");

  dialog->viewChoice->SetSelection(0);
  GuiTest::SendChoice(dialog->viewChoice, 0);
  EXPECT_EQ(dialog->viewMode, ViewMode::Text);
  EXPECT_EQ(Text(dialog->sourcePanes[0].text), textView);

  // A source without the file shows a placeholder in hex mode instead of an empty dump.
  NWayDiffViewerDialog* withoutFile = Open({shorter, ""}, "data.bin");
  withoutFile->viewChoice->SetSelection(1);
  GuiTest::SendChoice(withoutFile->viewChoice, 1);
  EXPECT_EQ(Text(withoutFile->sourcePanes[1].text), "(File not available)");
}

// A click on the location strip scrolls every pane to the same line and puts each caret at that
// line's start.
TEST_F(ViewerDialogTest, AClickOnTheStripShowsThatLineInEveryPane) {
  std::string shortLines, longLines;
  for (int i = 1; i <= 200; ++i) {
    shortLines += "s" + std::to_string(i) + "\n";
    longLines += "a much longer line, number " + std::to_string(i) + ", of the second source\n";
  }
  NWayDiffViewerDialog* dialog =
      Open({File("a/list.txt", shortLines), File("b/list.txt", longLines)}, "list.txt");
  LocationPane* strip = dialog->locationPane;
  ASSERT_NE(strip, nullptr);
  // The check needs a pane whose scroll range exceeds the strip's height, so layout is pumped
  // until it does.
  PumpUntil([&] { return dialog->sourcePanes[1].scroller->VInfo().max > strip->GetClientSize().y; });

  const int height = strip->GetClientSize().y;
  int y = 0;
  while (LineAtHeight(y, height, strip->totalLines) < 40) ++y;
  ASSERT_EQ(LineAtHeight(y, height, strip->totalLines), 40);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.m_y = y;
  click.SetEventObject(strip);
  strip->GetEventHandler()->ProcessEvent(click);

  // The top line may be cut off, so a fully shown line 40 can stand VisibleLineCount() below it.
  auto showsLine40 = [](const SourcePane& pane) {
    const int first = pane.scroller->FirstVisibleLine();
    return first <= 40 && 40 <= first + pane.scroller->VisibleLineCount();
  };
  PumpUntil([&] { return showsLine40(dialog->sourcePanes[0]) && showsLine40(dialog->sourcePanes[1]); });
  for (const SourcePane& pane : dialog->sourcePanes) {
    long column = -1, line = -1;
    ASSERT_TRUE(pane.text->PositionToXY(pane.text->GetInsertionPoint(), &column, &line));
    EXPECT_EQ(line, 40);
    EXPECT_EQ(column, 0);
  }
  EXPECT_NE(dialog->sourcePanes[0].text->GetInsertionPoint(), dialog->sourcePanes[1].text->GetInsertionPoint());
}

// Image mode with a readable picture, a missing one and a file that is not an image.
TEST_F(ViewerDialogTest, ImageModeShowsTheImagesAndTheirControls) {
  // Larger than its pane, so the scroller's virtual size is the image's, not the pane's.
  const std::string picture = dir_ / "a/photo.PNG";
  TestKit::WriteFile(picture, "");
  // Red runs from 0 to 239 across, green from 0 to 249 down, and blue stays at 160.
  wxImage gradient(1200, 1000);
  for (int y = 0; y < gradient.GetHeight(); ++y)
    for (int x = 0; x < gradient.GetWidth(); ++x) gradient.SetRGB(x, y, x / 5, y / 4, 160);
  ASSERT_TRUE(gradient.SaveFile(ToWx(picture), wxBITMAP_TYPE_PNG));
  const std::string broken = File("c/photo.PNG", "not an image");
  NWayDiffViewerDialog* dialog = Open({picture, "", broken}, "photo.PNG");

  EXPECT_TRUE(dialog->isImageMode);
  // In image mode the text-only controls are not created, while the general status label is.
  EXPECT_EQ(dialog->locationPane, nullptr);
  EXPECT_EQ(dialog->viewChoice, nullptr);
  EXPECT_EQ(dialog->caretStatusLabel, nullptr);
  EXPECT_NE(dialog->statusLabel, nullptr);
  EXPECT_EQ(dialog->zoomSlider->GetValue(), 100);
  EXPECT_EQ(dialog->zoomSlider->GetMin(), 10);
  EXPECT_EQ(dialog->zoomSlider->GetMax(), 400);
  EXPECT_EQ(Label(dialog->zoomLabel), "100%");
  EXPECT_EQ(Label(dialog->fitButton), "Fit to Window");
  // With three images, overlay is disabled and its tooltip says it needs exactly two.
  EXPECT_FALSE(dialog->overlayCheck->IsEnabled());
  EXPECT_EQ(Tooltip(dialog->overlayCheck), "Overlay mode is only available when comparing exactly 2 images.");
  EXPECT_FALSE(dialog->transparencyLabel->IsEnabled());
  EXPECT_FALSE(dialog->transparencySlider->IsEnabled());
  EXPECT_EQ(dialog->transparencySlider->GetValue(), 50);
  EXPECT_EQ(dialog->transparencySlider->GetMax(), 100);
  EXPECT_FALSE(dialog->overlayPanel->IsShown());

  ASSERT_EQ(dialog->sourceImages.size(), 3u);
  EXPECT_TRUE(dialog->sourceImages[0].IsOk());
  EXPECT_FALSE(dialog->sourceImages[2].IsOk());
  EXPECT_EQ(Label(dialog->sourcePanes[0].imageInfo), "Size: 1200x1000 pixels");
  // The scroller's virtual size is the image plus 20 pixels in width and 50 in height.
  EXPECT_EQ(dialog->sourcePanes[0].imageScroller->GetVirtualSize(), wxSize(1220, 1050));
  EXPECT_EQ(Label(dialog->sourcePanes[1].imageInfo), "File not found in Source 2");
  // The unloadable file gets a three-line explanation with its path, and its scroller takes the
  // tint of a missing text pane.
  EXPECT_EQ(Label(dialog->sourcePanes[2].imageInfo), "Failed to load image\nPath: " + broken + "\nFile exists: Yes");
  EXPECT_EQ(dialog->sourcePanes[2].imageScroller->GetBackgroundColour(), wxColour(255, 245, 245));
  EXPECT_EQ(dialog->sourcePanes[0].text, nullptr);
  EXPECT_EQ(dialog->sourcePanes[0].saveButton, nullptr);
  GuiTest::SaveScreenshot(dialog, "viewer-images");

  // With exactly two image sources overlay is enabled and its tooltip is empty.
  NWayDiffViewerDialog* pair = Open({picture, broken}, "photo.PNG");
  EXPECT_TRUE(pair->overlayCheck->IsEnabled());
  EXPECT_EQ(Tooltip(pair->overlayCheck), "");
}

// An upper-case .MD name still counts as Markdown, so each pane gets a web view that stays hidden
// until the Markdown entry is chosen.
TEST_F(ViewerDialogTest, MarkdownFilesGetHiddenWebViewsUntilTheMarkdownView) {
  const std::string first = File("a/NOTES.MD", "# Title\n\nSome text.\n");
  const std::string second = File("b/NOTES.MD", "# Title\n\nOther text.\n");
  NWayDiffViewerDialog* dialog = Open({first, second}, "NOTES.MD");
  EXPECT_EQ(Entries(dialog->viewChoice), (std::vector<std::string>{"Text", "Hex", "Markdown"}));
  for (const SourcePane& pane : dialog->sourcePanes) {
    ASSERT_NE(pane.webView, nullptr);
    EXPECT_FALSE(pane.webView->IsShown());
  }
  const std::string textView = Text(dialog->sourcePanes[0].text);
  // Entry 2 is "Markdown" here, since no Web View entry is offered for a file that is not HTML.
  dialog->viewChoice->SetSelection(2);
  GuiTest::SendChoice(dialog->viewChoice, 2);
  EXPECT_EQ(dialog->viewMode, ViewMode::Markdown);
  // The Markdown view hides the text control and shows the web view in its place.
  EXPECT_FALSE(dialog->sourcePanes[0].text->IsShown());
  EXPECT_TRUE(dialog->sourcePanes[0].webView->IsShown());
  EXPECT_EQ(Text(dialog->sourcePanes[0].text), textView);  // kept for the Text view
}

}  // namespace
}  // namespace Tarnwell
