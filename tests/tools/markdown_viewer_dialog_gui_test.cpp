// The Markdown viewer's wiring: a sample document rendered in the Part's styles, link clicks
// made with the mouse reaching the launcher, the scroll, the further viewer and the messages,
// and the close button.
#include "tools/markdown_viewer_dialog.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <memory>

#include "fakes/recording_launcher.h"
#include "gui_support/gui_test.h"
#include "gui_support/scripted_dialogs.h"
#include "gui_support/window_children.h"
#include "platform/gui/text_edge.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using GuiTest::ChildrenOf;
using GuiTest::Pump;
using GuiTest::ScriptedDialogs;
using Launched = std::vector<std::vector<std::string>>;
using TestKit::ScopedTempDir;
using TestKit::ScopedWorkingDirectory;
using TestKit::WriteFile;

// One document holding each heading level, bold text, a code block and every kind of link the
// tests click: web, in-document anchor, relative Markdown file, missing file, local non-Markdown
// file, an unsupported scheme, a broken anchor and a bare address.
const char* const kGuide =
    "# Tarnwell User Guide\n"
    "\n"
    "Tarnwell compares **two or more** folder trees. Start at [Getting Started](#getting-started-step-1-setup)\n"
    "or visit the [project site](https://example.com/tarnwell).\n"
    "\n"
    "## Getting Started: Step 1 (Setup)\n"
    "\n"
    "Install what is missing and build:\n"
    "\n"
    "```sh\n"
    "scripts/setup.sh\n"
    "ctest --test-dir build -L editor\n"
    "```\n"
    "\n"
    "### More reading\n"
    "\n"
    "- [Other guide](other.md) and [missing guide](missing.md)\n"
    "- [Screenshot](shot.png) or [a share](smb://server/share)\n"
    "- [Broken anchor](#nowhere)\n"
    "- Plain address: https://example.org/plain\n";

class MarkdownViewerTest : public ::testing::Test {
 protected:
  // docs/other.md and the working folder's other.md differ, so the link test can tell which one a
  // relative link resolves to.
  MarkdownViewerTest() {
    WriteFile(dir / "docs/guide.md", kGuide);
    WriteFile(dir / "docs/other.md", "# Other\nThe second guide.\n");
    WriteFile(dir / "other.md", "# Wrong\nfound in the working folder\n");
    WriteFile(dir / "docs/shot.png", "png");
  }
  // A viewer the test already closed leaves the weak reference null and is skipped; the pump
  // completes the destroy before the temp folder is removed.
  ~MarkdownViewerTest() override {
    if (viewer) viewer->Destroy();
    Pump();
  }

  // Every viewer gets the same recording launcher, so opening a link only appends to its list.
  void Open(const std::string& path, const std::string& title = "Tarnwell Documentation") {
    viewer = new MarkdownViewerDialog(nullptr, title, path, launcher);
    viewer->Show();
    Pump();
  }

  static wxTextCtrl* TextOf(wxWindow* window) { return ChildrenOf<wxTextCtrl>(window).at(0); }
  std::string Text() const { return FromWx(TextOf(viewer.get())->GetValue()); }

  // The control position of the first character of piece (the document is ASCII).
  long PositionOf(const std::string& piece) const {
    const size_t found = Text().find(piece);
    EXPECT_NE(found, std::string::npos) << piece;
    return static_cast<long>(found);
  }

  wxTextAttr StyleAt(const std::string& piece) const {
    wxTextAttr attr;
    // One past the piece's start, so the style read lies inside the piece rather than at its
    // boundary with the text before.
    TextOf(viewer.get())->GetStyle(PositionOf(piece) + 1, attr);
    return attr;
  }

  // Clicks the left mouse button on the middle of piece, as the user would.
  void ClickOn(const std::string& piece) const {
    wxTextCtrl* text = TextOf(viewer.get());
    // Aims at the middle character, scrolls it into view, and clicks a few pixels right of and
    // below its top-left corner so the pointer lands on the glyph.
    const long middle = PositionOf(piece) + static_cast<long>(piece.size() / 2);
    text->ShowPosition(middle);
    Pump();
    const wxPoint at = text->ClientToScreen(text->PositionToCoords(middle) + wxPoint(2, 6));
    wxUIActionSimulator mouse;
    mouse.MouseMove(at);
    Pump();
    mouse.MouseClick();
    Pump();
    // Two pumps let the click and whatever it posts, such as a scroll or a new window, be handled
    // before the caller checks.
    Pump();
  }

  ScopedTempDir dir;
  // Members are built in order, so dir exists here; making it the working folder puts the wrong
  // other.md where a lookup against the working folder would find it.
  ScopedWorkingDirectory cwd{dir.Path()};
  std::shared_ptr<TestKit::RecordingLauncher> launcher = std::make_shared<TestKit::RecordingLauncher>();
  // Weak, because the viewer destroys itself on Close or Escape.
  wxWeakRef<MarkdownViewerDialog> viewer;
};

TEST_F(MarkdownViewerTest, SampleDocumentIsShownInThePartsStyles) {
  Open(dir / "docs/guide.md");
  EXPECT_EQ(FromWx(viewer->GetTitle()), "Tarnwell Documentation");
  EXPECT_EQ(viewer->GetSize(), wxSize(900, 700));
  // The Markdown markers are gone from the shown text, and a link shows only its label.
  EXPECT_EQ(Text().find("**"), std::string::npos);
  EXPECT_EQ(Text().find("```"), std::string::npos);
  EXPECT_NE(Text().find("Tarnwell compares two or more folder trees. Start at Getting Started\n"), std::string::npos);

  // Headings are styled by level: 16-point bold in a dark colour for the first, 14 points for the
  // second, grey for the third.
  const wxTextAttr heading = StyleAt("Tarnwell User Guide");
  EXPECT_EQ(heading.GetFontSize(), 16);
  EXPECT_EQ(heading.GetFontWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(heading.GetTextColour(), wxColour(44, 62, 80));
  EXPECT_EQ(StyleAt("Getting Started: Step").GetFontSize(), 14);
  EXPECT_EQ(StyleAt("More reading").GetTextColour(), wxColour(85, 85, 85));

  const wxTextAttr plain = StyleAt("compares");
  EXPECT_EQ(plain.GetFontSize(), 10);
  EXPECT_NE(plain.GetFontWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_FALSE(plain.GetFontUnderlined());
  const wxTextAttr bold = StyleAt("two or more");
  EXPECT_EQ(bold.GetFontSize(), 10);
  EXPECT_EQ(bold.GetFontWeight(), wxFONTWEIGHT_BOLD);
  const wxTextAttr link = StyleAt("project site");
  EXPECT_TRUE(link.GetFontUnderlined());
  EXPECT_EQ(link.GetTextColour(), wxColour(0, 0, 255));
  EXPECT_NE(link.GetFontWeight(), wxFONTWEIGHT_BOLD);
  // Code blocks use a 9-point fixed-width font on a light grey background.
  const wxTextAttr code = StyleAt("scripts/setup.sh");
  EXPECT_EQ(code.GetBackgroundColour(), wxColour(240, 240, 240));
  EXPECT_EQ(code.GetFontSize(), 9);
  EXPECT_TRUE(code.GetFont().IsFixedWidth());
  GuiTest::SaveScreenshot(viewer.get(), "markdown_viewer_guide");
}

TEST_F(MarkdownViewerTest, ClicksOnLinksReachTheirTargets) {
  Open(dir / "docs/guide.md");
  ClickOn("project site");
  // A web link goes to the launcher as xdg-open followed by the address.
  EXPECT_EQ(launcher->launched, (Launched{{"xdg-open", "https://example.com/tarnwell"}}));

  // The trailing line feed picks the link in the first paragraph, not the heading that begins with
  // the same words; the anchor moves the insertion point to that heading.
  ClickOn("Getting Started\n");
  EXPECT_EQ(TextOf(viewer.get())->GetInsertionPoint(), PositionOf("Getting Started: Step 1 (Setup)"));

  // A click on plain text launches nothing, as the launcher size check further down confirms.
  ClickOn("folder trees");  // plain text: the control's own click
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_OK, "Navigation Error", "Anchor not found: nowhere");
    ClickOn("Broken anchor");
    dialogs.ExpectMessage(wxID_OK, "Error", "File not found: " + (dir / "docs/missing.md"));
    ClickOn("missing guide");
    dialogs.ExpectMessage(wxID_OK, "Navigation Error", "Link not opened: smb://server/share");
    ClickOn("a share");
    // A local file that is not Markdown asks first: No leaves the launcher untouched, Yes starts
    // it with the full path beside the document.
    dialogs.ExpectMessage(wxID_NO, "Open Link",
                          "Open " + (dir / "docs/shot.png") + " with its default application?");
    ClickOn("Screenshot");
  }
  // Only the first web link has been launched: the failures and the refused file added nothing.
  EXPECT_EQ(launcher->launched.size(), 1u);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(wxID_YES, "Open Link");
    ClickOn("Screenshot");
  }
  EXPECT_EQ(launcher->launched.back(), (std::vector<std::string>{"xdg-open", dir / "docs/shot.png"}));

  // The relative ".md" link opens a further viewer on the file beside the document, not the one
  // of the working folder; it shares the launcher.
  ClickOn("Other guide");
  // The further viewer is a child of the first, titled with the file name and showing the docs
  // copy.
  const std::vector<MarkdownViewerDialog*> further = ChildrenOf<MarkdownViewerDialog>(viewer.get());
  ASSERT_EQ(further.size(), 1u);
  EXPECT_TRUE(further[0]->IsShown());
  EXPECT_EQ(FromWx(further[0]->GetTitle()), "other.md");
  // Headings and paragraphs each end with a blank line in the rendered text.
  EXPECT_EQ(FromWx(TextOf(further[0])->GetValue()), "Other\n\nThe second guide.\n\n");
}

TEST_F(MarkdownViewerTest, AddressesTheControlDetectsOpenOnALeftClickOnly) {
  Open(dir / "docs/guide.md");
  wxTextCtrl* text = TextOf(viewer.get());
  const long start = PositionOf("https://example.org/plain");
  const long end = start + static_cast<long>(std::string("https://example.org/plain").size());
  // Builds the URL event the text control raises for addresses it detects itself, carrying the
  // given mouse event type.
  auto send = [&](wxEventType mouseType) {
    wxTextUrlEvent event(text->GetId(), wxMouseEvent(mouseType), start, end);
    event.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(event);
  };
  EXPECT_EQ(StyleAt("https://example.org/plain").GetTextColour(), wxColour(0, 0, 255));
  ClickOn("example.org/plain");
  EXPECT_EQ(launcher->launched, (Launched{{"xdg-open", "https://example.org/plain"}}));
  launcher->launched.clear();

  // Mouse motion over the address launches nothing; only a left-button press opens it.
  send(wxEVT_MOTION);
  EXPECT_TRUE(launcher->launched.empty());
  send(wxEVT_LEFT_DOWN);
  EXPECT_EQ(launcher->launched, (Launched{{"xdg-open", "https://example.org/plain"}}));
}

TEST_F(MarkdownViewerTest, CrLfDocumentsRenderAsLfOnesAndTheirAnchorsWork) {
  WriteFile(dir / "crlf.md", "Go to [the end](#the-end).\r\n\r\nfiller\r\n\r\n### The End\r\nlast\r\n");
  Open(dir / "crlf.md");
  // CR LF pairs become plain line feeds, and the heading "The End" still answers to the anchor
  // "the-end".
  EXPECT_EQ(Text(), "Go to the end.\n\nfiller\n\nThe End\nlast\n\n");
  ClickOn("the end");
  EXPECT_EQ(TextOf(viewer.get())->GetInsertionPoint(), PositionOf("The End"));
}

TEST_F(MarkdownViewerTest, UnreadableFileShowsItsLineAndCloseOrEscapeEndsTheViewer) {
  Open(dir / "nothing.md");
  // A file that cannot be read shows one line naming its path instead of a message box.
  EXPECT_EQ(Text(), "Could not open file: " + (dir / "nothing.md"));
  GuiTest::SendButton(viewer->FindWindow(wxID_CLOSE));
  Pump();
  EXPECT_FALSE(viewer);

  Open(dir / "docs/other.md");
  // Escape arrives as a char hook on the dialog and ends it the same way the Close button does.
  GuiTest::SendCharHook(viewer.get(), WXK_ESCAPE);
  Pump();
  EXPECT_FALSE(viewer) << "Escape closes the viewer like its Close button";
}

}  // namespace
}  // namespace Tarnwell
