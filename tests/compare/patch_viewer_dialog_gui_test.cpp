// The patch viewer's wiring: the folder tree with its counts, the side-by-side panes and their
// colours for the selected file, applying the whole patch, and a patch that reaches out of the
// folder or cannot be read.
#include "compare/patch_viewer_dialog.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "dialogs/labelled_control.h"
#include "compare/patch_fixture.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::Labelled;
using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::ScriptedDialogs;
using GuiTest::SendButton;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

struct ViewerView {
  // Controls are found by order of creation: the first and second text controls are the before and
  // after panes, and the static texts are the header and the summary.
  explicit ViewerView(wxDialog& dialog)
      : tree(ChildrenOf<wxTreeCtrl>(&dialog).at(0)),
        before(ChildrenOf<wxTextCtrl>(&dialog).at(0)),
        after(ChildrenOf<wxTextCtrl>(&dialog).at(1)),
        header(ChildrenOf<wxStaticText>(&dialog).at(0)),
        summary(ChildrenOf<wxStaticText>(&dialog).at(1)),
        apply(Labelled<wxButton>(&dialog, "Apply to Directory...")),
        close(Labelled<wxButton>(&dialog, "Close")) {}

  // The tree as indented labels, two blanks per level.
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    AddItems(tree->GetRootItem(), 0, items);
    return items;
  }
  void AddItems(const wxTreeItemId& item, int depth, std::vector<std::string>& items) const {
    // An invalid item, such as the root of an empty tree, adds no lines.
    if (!item.IsOk()) return;
    items.push_back(std::string(2 * depth, ' ') + FromWx(tree->GetItemText(item)));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
      AddItems(child, depth + 1, items);
  }
  // The item labelled label, searched depth first.
  wxTreeItemId Find(const std::string& label, wxTreeItemId item = {}) const {
    // With no item given, the search starts at the root. It returns the first match in depth-first
    // order, or an invalid id when no item matches.
    if (!item.IsOk()) item = tree->GetRootItem();
    if (FromWx(tree->GetItemText(item)) == label) return item;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie)) {
      const wxTreeItemId found = Find(label, child);
      if (found.IsOk()) return found;
    }
    return {};
  }
  // The user selects the item labelled label.
  void Select(const std::string& label) const {
    const wxTreeItemId item = Find(label);
    // Stops the test at this point when the label is missing, rather than selecting an invalid
    // item.
    ASSERT_TRUE(item.IsOk()) << label;
    tree->SelectItem(item);
    // Pumping lets the dialog's selection handlers fill the panes before the test reads them.
    Pump();
  }
  static std::vector<std::string> Lines(wxTextCtrl* pane) { return TestKit::Lines(FromWx(pane->GetValue())); }
  // The background of line `line` (0-based) of pane.
  static wxColour Background(wxTextCtrl* pane, int line) {
    wxTextAttr style;
    // The style is read at the line's first character.
    pane->GetStyle(pane->XYToPosition(0, line), style);
    return style.GetBackgroundColour();
  }

  wxTreeCtrl* tree;
  wxTextCtrl* before;
  wxTextCtrl* after;
  wxStaticText* header;
  wxStaticText* summary;
  wxButton* apply;
  wxButton* close;
};

// The grey that the tests below expect on lines the after pane adds to line up with removed lines.
const wxColour kFiller(240, 240, 240);

// The colour drawn on the shown dialog near the right end of line `line` of pane, where no
// text is: what a line's own background looks like there.
wxColour ColourRightOfLine(wxDialog& dialog, wxTextCtrl* pane, int line) {
  // Events are pumped for 150 ms in 5 ms steps so that GTK has painted the panes before the pixel
  // is read.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
  while (std::chrono::steady_clock::now() < until) {  // painting follows GTK's frame clock
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  wxPoint at = pane->PositionToCoords(pane->XYToPosition(0, line));
  // The point is 30 pixels in from the pane's right edge and halfway down the line, which on these
  // short lines lies beyond the text.
  at.x = pane->GetClientSize().x - 30;
  at.y += pane->GetCharHeight() / 2;
  // The point is converted from pane to screen to dialog coordinates, because the pixel is read
  // from the dialog's own GdkWindow.
  const wxPoint inDialog = dialog.ScreenToClient(pane->ClientToScreen(at));
  GdkWindow* window = gtk_widget_get_window(static_cast<GtkWidget*>(dialog.GetHandle()));
  GdkPixbuf* pixel = gdk_pixbuf_get_from_window(window, inDialog.x, inDialog.y, 1, 1);
  // A failed read gives wxNullColour, which fails the comparison. The pixbuf belongs to this
  // function and is released once its colour is copied.
  if (pixel == nullptr) return wxNullColour;
  const guchar* rgb = gdk_pixbuf_get_pixels(pixel);
  const wxColour colour(rgb[0], rgb[1], rgb[2]);
  g_object_unref(pixel);
  return colour;
}

// src/a.c with two hunks (the second a block of three removed lines and one added one), src/b.c
// written with a backslash, README at the top and a binary file.
std::string SamplePatch() {
  // The line counts are: a.c, +1 -1 in the first hunk and +1 -3 in the second, so +2 -4; b.c, +1
  // -0; README, +1 -1. The binary line makes the fourth file.
  return "--- a/src/a.c\n+++ b/src/a.c\n@@ -1,3 +1,3 @@\n keep\n-old\n+new\n keep too\n"
         "@@ -20,4 +20,2 @@\n-r1\n-r2\n-r3\n+a1\n end\n\\ No newline at end of file\n"
         "--- a/src\\b.c\n+++ b/src\\b.c\n@@ -1 +1,2 @@\n x\n+y\n"
         "--- a/README\n+++ b/README\n@@ -1 +1 @@\n-hello\n+hello, world\n"
         "Binary files a/logo.png and b/logo.png differ\n";
}

TEST(PatchViewerDialogTest, ShowsTheTreeAndTheSelectedFileSideBySide) {
  ScopedTempDir dir;
  WriteFile(dir / "sample.patch", SamplePatch());
  PatchViewerDialog dialog(nullptr, dir / "sample.patch");
  ViewerView view(dialog);
  EXPECT_EQ(FromWx(dialog.GetTitle()), "Patch Viewer - " + (dir / "sample.patch"));
  EXPECT_EQ(FromWx(view.header->GetLabel()), "4 file(s) in patch");
  // b.c's backslash path is placed under src. The root is labelled "Patch", and each file shows
  // its added and removed counts.
  EXPECT_EQ(view.Items(), (std::vector<std::string>{"Patch", "  src", "    a.c (+2 -4)", "    b.c (+1 -0)",
                                                    "  README (+1 -1)", "  logo.png [binary]"}));
  EXPECT_TRUE(view.tree->IsExpanded(view.Find("src")));
  EXPECT_EQ(FromWx(view.tree->GetItemText(view.tree->GetSelection())), "a.c (+2 -4)");
  // The first file is selected when the dialog opens, so the summary and panes show src/a.c.
  EXPECT_EQ(FromWx(view.summary->GetLabel()), "src/a.c  |  2 hunk(s)  |  +2 -4 lines");

  EXPECT_EQ(ViewerView::Lines(view.before), (std::vector<std::string>{"@@ -1,3 +1,3 @@", "keep", "old", "keep too", "",
                                                                      "@@ -20,4 +20,2 @@", "r1", "r2", "r3", "end", ""}));
  EXPECT_EQ(ViewerView::Lines(view.after), (std::vector<std::string>{"@@ -1,3 +1,3 @@", "keep", "new", "keep too", "",
                                                                     "@@ -20,4 +20,2 @@", "a1", "", "", "end", ""}));
  wxTextAttr header;
  view.after->GetStyle(1, header);
  // Position 1 lies inside the hunk header line.
  EXPECT_EQ(header.GetBackgroundColour(), wxColour(210, 230, 255));
  EXPECT_EQ(header.GetTextColour(), wxColour(50, 50, 150));
  EXPECT_EQ(ViewerView::Background(view.before, 1), wxColour(255, 255, 255));
  EXPECT_EQ(ViewerView::Background(view.before, 2), wxColour(255, 220, 220));
  EXPECT_EQ(ViewerView::Background(view.after, 2), wxColour(220, 255, 220));
  // Three removed lines beside one added line: the added line, then two grey fillers.
  EXPECT_EQ(ViewerView::Background(view.after, 6), wxColour(220, 255, 220));
  EXPECT_EQ(ViewerView::Background(view.after, 7), kFiller);
  EXPECT_EQ(ViewerView::Background(view.after, 8), kFiller);
  EXPECT_EQ(ViewerView::Background(view.after, 10), kFiller);

  dialog.Show();
  Pump();
  GuiTest::SaveScreenshot(&dialog, "patch_viewer");
  // Backgrounds span the whole line, so an empty filler line shows grey too.
  EXPECT_EQ(ColourRightOfLine(dialog, view.after, 6), wxColour(220, 255, 220));
  EXPECT_EQ(ColourRightOfLine(dialog, view.after, 7), kFiller);
  EXPECT_EQ(ColourRightOfLine(dialog, view.before, 8), wxColour(255, 220, 220));
  EXPECT_EQ(ColourRightOfLine(dialog, view.after, 9), wxColour(255, 255, 255));

  view.Select("b.c (+1 -0)");
  // The header "@@ -1 +1,2 @@" is shown with the omitted count written out as 1.
  EXPECT_EQ(ViewerView::Lines(view.after), (std::vector<std::string>{"@@ -1,1 +1,2 @@", "x", "y", ""}));
  EXPECT_EQ(FromWx(view.summary->GetLabel()), "src/b.c  |  1 hunk(s)  |  +1 -0 lines");
  // The root and folders leave the panes as they are.
  view.Select("src");
  view.Select("Patch");
  EXPECT_EQ(ViewerView::Lines(view.after)[2], "y");
  view.Select("logo.png [binary]");
  EXPECT_EQ(FromWx(view.before->GetValue()), "[Binary file]\n");
  EXPECT_EQ(FromWx(view.after->GetValue()), "[Binary file changed]\n");
  EXPECT_EQ(ViewerView::Background(view.before, 0), wxColour(255, 220, 220));
  EXPECT_EQ(ViewerView::Background(view.after, 0), wxColour(220, 255, 220));

  SendButton(view.close);
  // Close ends the dialog with wxID_CLOSE.
  EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE);
}

TEST(PatchViewerDialogTest, AppliesEveryFileAndRefusesPathsOutsideTheFolder) {
  ScopedTempDir dir;
  TestKit::MakeTree(dir / "target", {{"src/a.c", "keep\nold\nkeep too\n"}, {"src/b.c", "x\n"}, {"README", "hello\n"}});
  WriteFile(dir / "good.patch",
            "--- a/src/a.c\n+++ b/src/a.c\n@@ -1,3 +1,3 @@\n keep\n-old\n+new\n keep too\n"
            "--- a/src\\b.c\n+++ b/src\\b.c\n@@ -1 +1,2 @@\n x\n+y\n");
  {
    PatchViewerDialog dialog(nullptr, dir / "good.patch");
    ScriptedDialogs dialogs;
    // Cancelling the folder choice leaves a.c unchanged.
    dialogs.ExpectFolder(dir / "target", wxID_CANCEL);
    SendButton(ViewerView(dialog).apply);
    EXPECT_EQ(ReadFile(dir / "target/src/a.c"), "keep\nold\nkeep too\n");
    dialogs.ExpectFolder(dir / "target");
    dialogs.ExpectMessage(wxID_OK, "Apply Patch", "Patch applied successfully.");
    // The backslash path in the patch is applied to src/b.c.
    SendButton(ViewerView(dialog).apply);
    EXPECT_EQ(ReadFile(dir / "target/src/a.c"), "keep\nnew\nkeep too\n");
    EXPECT_EQ(ReadFile(dir / "target/src/b.c"), "x\ny\n");
    // The first dialog seen is the folder chooser, whose title is checked here.
    ASSERT_EQ(dialogs.SeenDialogs().front().title, "Apply patch to directory");
  }

  WriteFile(dir / "evil", "sentinel\n");
  WriteFile(dir / "outside/x", "sentinel\n");
  WriteFile(dir / "escape.patch", TestKit::EscapingPatch(dir / "outside/x"));
  PatchViewerDialog dialog(nullptr, dir / "escape.patch");
  ScriptedDialogs dialogs;
  dialogs.ExpectFolder(dir / "target");
  // The two escaping paths are listed one per line, with no bullets. The inside.txt section is
  // still applied.
  dialogs.ExpectMessage(wxID_OK, "Apply Patch - Errors",
                        "Some files failed to apply:\n\nBlocked path traversal: ../evil\nBlocked path traversal: " +
                            (dir / "outside/x") + "\n");
  SendButton(ViewerView(dialog).apply);
  EXPECT_EQ(ReadFile(dir / "evil"), "sentinel\n");
  EXPECT_EQ(ReadFile(dir / "outside/x"), "sentinel\n");
  EXPECT_EQ(ReadFile(dir / "target/inside.txt"), "stayed inside\n");
}

TEST(PatchViewerDialogTest, AFileThatCannotBeReadOrHoldsNoPatchLeavesNothingToApply) {
  ScopedTempDir dir;
  {
    ScriptedDialogs dialogs;
    // The failure message is expected before the dialog is built, because it is shown while the
    // dialog is being built.
    dialogs.ExpectMessage(wxID_OK, "Open Patch", "Cannot open patch file:\n" + (dir / "gone.patch"));
    PatchViewerDialog dialog(nullptr, dir / "gone.patch");
    ViewerView view(dialog);
    EXPECT_EQ(FromWx(view.header->GetLabel()), "0 file(s) in patch");
    EXPECT_EQ(FromWx(view.summary->GetLabel()), "Select a file to view diff");
    // An unreadable file leaves the tree without even a root item.
    EXPECT_FALSE(view.tree->GetRootItem().IsOk());
    dialogs.ExpectMessage(wxID_OK, "Apply Patch", "Nothing to apply.");
    SendButton(view.apply);
  }
  WriteFile(dir / "notes.txt", "no patch here\n");
  // A readable file with no patch in it also gives zero files, and Apply has nothing to do.
  PatchViewerDialog dialog(nullptr, dir / "notes.txt");
  ViewerView view(dialog);
  EXPECT_EQ(FromWx(view.header->GetLabel()), "0 file(s) in patch");
  dialog.Show();
  Pump();
  GuiTest::SaveScreenshot(&dialog, "patch_viewer_empty");
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(wxID_OK, "Apply Patch", "Nothing to apply.");
  SendButton(view.apply);
  // Escape is handled through the char hook and ends the dialog with wxID_CLOSE.
  EXPECT_TRUE(GuiTest::SendCharHook(&dialog, WXK_ESCAPE));
  EXPECT_EQ(dialog.GetReturnCode(), wxID_CLOSE);
}

}  // namespace
}  // namespace Tarnwell
