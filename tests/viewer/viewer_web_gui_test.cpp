// The viewer's Web View and Markdown modes over real files, in real WebKit views.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fakes/recording_launcher.h"
#include "gui_support/gui_test.h"
#include "platform/gui/text_edge.h"
#include "platform/gui/web_view_scripting.h"
#include "support/test_support.h"
#include "viewer/gutter_panel.h"
#include "viewer/location_pane.h"
#include "viewer/nway_diff_viewer_dialog.h"
#include "viewer/viewer_dialog_fixture.h"

namespace Tarnwell {
namespace {

using GuiTest::PumpUntil;

// What script gives in view's page, as text; "<failed>" when it could not run.
std::string Eval(wxWebView* view, const std::string& script) {
  wxString out;
  // RunScript returns false when the script cannot run or throws. The marker keeps such a failure
  // from matching an expected empty result.
  if (!view->RunScript(ToWx(script), &out)) return "<failed>";
  return FromWx(out);
}

// The viewer's pages report their scroll position through the title as "scroll:" followed by a
// fraction, as the scrolling tests below wait on.
std::string Title(const wxWebView* view) { return FromWx(view->GetCurrentTitle()); }

// Pumps until script gives expected in view (default timeout), failing the test otherwise.
bool WaitFor(wxWebView* view, const std::string& script, const std::string& expected) {
  std::string last;
  // The latest result is kept so that the failure message shows what the script last gave.
  const bool reached = PumpUntil([&] { return (last = Eval(view, script)) == expected; });
  EXPECT_TRUE(reached) << script << " gave " << last;
  return reached;
}

// The share of its scrollable height that view's page is scrolled, in thousandths.
int ScrollPermille(wxWebView* view) {
  // Example: a scrollY of 500 over a scrollable height of 2000 gives 250. A page that cannot
  // scroll gives "NaN", and a failed script gives "<failed>"; atoi turns both into 0.
  return std::atoi(Eval(view, "String(Math.round(1000 * window.scrollY / "
                              "(document.documentElement.scrollHeight - window.innerHeight)))")
                       .c_str());
}

// Each test gets its own RecordingLauncher, which records the commands it is asked to launch so
// tests can check them.
class ViewerWebTest : public ViewerDialogFixture {
 protected:
  // Under the virtual X server WebKit's GL compositing draws nothing a window grab can see; the
  // screenshots need the pages drawn into the window.
  void SetUp() override { setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0); }

  // Picks entry of the View choice as a user would.
  static void ChooseView(NWayDiffViewerDialog* dialog, const char* entry) {
    // Entries are looked up by their label. A missing label ends only this helper, through the
    // fatal assertion.
    const int index = dialog->viewChoice->FindString(wxString::FromUTF8(entry));
    ASSERT_NE(index, wxNOT_FOUND) << entry;
    dialog->viewChoice->SetSelection(index);
    // SetSelection sends no event of its own, so the selection event the dialog handles is
    // delivered explicitly.
    GuiTest::SendChoice(dialog->viewChoice, index);
  }

  // A dialog over sources shown in Markdown mode, every page loaded.
  NWayDiffViewerDialog* OpenMarkdown(const std::vector<std::string>& paths) {
    NWayDiffViewerDialog* dialog = Open(paths, "README.md");
    for (const SourcePane& pane : dialog->sourcePanes)
      if (pane.webView == nullptr) ADD_FAILURE() << "no web view";
    // The recording launcher is set before the mode switch, so any link the pages open goes to it.
    dialog->launcher = launcher;
    ChooseView(dialog, "Markdown");
    // Each pane first loads "about:blank", which also reaches readyState "complete". Waiting for a
    // style or p element as well makes sure the viewer's own page is the one loaded.
    for (const SourcePane& pane : dialog->sourcePanes)
      if (pane.webView != nullptr)  // the viewer's page in place of the first "about:blank"
        WaitFor(pane.webView, "String(document.readyState == 'complete' && document.querySelector('style, p') !== null)",
                "true");
    return dialog;
  }

  // Unticks "Synchronized Scrolling" as a user would.
  static void UntickSyncScroll(NWayDiffViewerDialog* dialog) {
    // SetValue does not send the checkbox event, so a wxEVT_CHECKBOX with state 0 is built and
    // handed to the control as a click would be.
    dialog->syncScrollCheck->SetValue(false);
    wxCommandEvent off(wxEVT_CHECKBOX, dialog->syncScrollCheck->GetId());
    off.SetInt(0);
    off.SetEventObject(dialog->syncScrollCheck);
    dialog->syncScrollCheck->HandleWindowEvent(off);
  }

  // There are 120 paragraphs before and 120 after the "## Setup" heading, with extra placed right
  // after the heading. This makes each page taller than its pane and puts the heading mid-page.
  std::string LongMarkdown(const std::string& extra) {
    std::string text = "# Top\n\n";
    for (int i = 0; i < 120; ++i) text += "Line " + std::to_string(i) + " of the text.\n\n";
    text += "## Setup\n\n" + extra;
    for (int i = 0; i < 120; ++i) text += "Tail " + std::to_string(i) + ".\n\n";
    return text;
  }

  std::shared_ptr<TestKit::RecordingLauncher> launcher = std::make_shared<TestKit::RecordingLauncher>();
};

TEST_F(ViewerWebTest, MarkdownModeShowsEveryVersionOfARealReadme) {
  // The repository's own README is used; the edit below relies on its first line being a "# "
  // title.
  const std::string readme = TestKit::ReadFile(std::string(TARNWELL_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme.starts_with("# ")) << "README.md begins with its title";
  std::string edited = readme;
  // The first line is replaced with a new title, whose heading id is checked below as
  // "tarnwell-edited".
  edited.replace(0, edited.find('\n'), "# Tarnwell, edited");
  edited += "\n## Added Section\n\n- one\n- **two**\n";
  NWayDiffViewerDialog* dialog = OpenMarkdown({File("a/README.md", readme), File("b/README.md", edited)});

  // Markdown mode hides the location pane, the gutters and the text controls, and shows the web
  // views in their place.
  EXPECT_FALSE(dialog->locationPane->IsShown());
  EXPECT_FALSE(dialog->sourcePanes[1].gutter->IsShown());
  for (const SourcePane& pane : dialog->sourcePanes) {
    EXPECT_FALSE(pane.text->IsShown());
    EXPECT_TRUE(pane.webView->IsShown());
    EXPECT_TRUE(WebViewScriptsEnabled(pane.webView));  // the viewer's own scripts run
  }
  wxWebView* first = dialog->sourcePanes[0].webView;
  wxWebView* second = dialog->sourcePanes[1].webView;
  // substr(2, …) drops the leading "# " from the README's first line, leaving the title text the
  // h1 should hold.
  EXPECT_EQ(Eval(first, "document.querySelector('h1').textContent"), readme.substr(2, readme.find('\n') - 2));
  EXPECT_EQ(Eval(second, "document.querySelector('h1').id"), "tarnwell-edited");
  EXPECT_EQ(Eval(second, "document.getElementById('added-section').nextElementSibling.innerHTML"),
            "\n<li>one</li>\n<li><strong>two</strong></li>\n");
  // The pages fit their panes: lines wrap, nothing runs past the right edge.
  EXPECT_EQ(Eval(first, "String(document.documentElement.scrollWidth <= window.innerWidth)"), "true");
  GuiTest::SaveScreenshot(dialog, "viewer_markdown_readme");

  // Switching back to Text restores every control that Markdown mode hid.
  ChooseView(dialog, "Text");
  EXPECT_TRUE(dialog->locationPane->IsShown());
  EXPECT_TRUE(dialog->sourcePanes[1].gutter->IsShown());
  for (const SourcePane& pane : dialog->sourcePanes) {
    EXPECT_TRUE(pane.text->IsShown());
    EXPECT_FALSE(pane.webView->IsShown());
  }
}

TEST_F(ViewerWebTest, AScrolledPageMovesTheOthersWhileSynchronizedScrollingIsOn) {
  const std::string text = LongMarkdown("");
  // Three panes are opened, and the second has an extra line so that the sources differ.
  NWayDiffViewerDialog* dialog = OpenMarkdown({File("a/README.md", text), File("b/README.md", text + "More.\n"),
                                               File("c/README.md", text)});
  wxWebView* first = dialog->sourcePanes[0].webView;
  Eval(first, "window.scrollTo(0, (document.documentElement.scrollHeight - window.innerHeight) / 4); 'ok'");
  // Scrolling the first page to a quarter of its height makes its title report a share beginning
  // "scroll:0.2".
  EXPECT_TRUE(PumpUntil([&] { return Title(first).starts_with("scroll:0.2"); })) << Title(first);
  for (size_t i = 1; i < 3; ++i) {
    wxWebView* other = dialog->sourcePanes[i].webView;
    EXPECT_TRUE(PumpUntil([&] { return std::abs(ScrollPermille(other) - 250) <= 5; })) << ScrollPermille(other);
  }
  // The pages so moved do not report back, so the first stays where the user put it.
  GuiTest::Pump();
  // The other pages were moved by the viewer, not by the user, so they send no report back; the
  // first page is not pulled anywhere and sync ends inactive.
  EXPECT_NEAR(ScrollPermille(first), 250, 5);
  EXPECT_FALSE(dialog->webScrollSyncActive);

  UntickSyncScroll(dialog);
  Eval(first, "window.scrollTo(0, document.documentElement.scrollHeight); 'ok'");
  EXPECT_TRUE(PumpUntil([&] { return Title(first) == "scroll:1.0000"; })) << Title(first);
  // The sleep and the pump give any late scroll report time to arrive before the second pane's
  // position is checked.
  wxMilliSleep(200);
  GuiTest::Pump();
  EXPECT_NEAR(ScrollPermille(dialog->sourcePanes[1].webView), 250, 5);
}

TEST_F(ViewerWebTest, AnAnchorNavigationScrollsEveryPaneToTheHeading) {
  const std::string text = LongMarkdown("[back to the top](#top)\n\n");
  NWayDiffViewerDialog* dialog = OpenMarkdown({File("a/README.md", text), File("b/README.md", "Intro.\n\n" + text)});
  // Each page scrolls to its own heading; the scroll reporters would move the others by share.
  UntickSyncScroll(dialog);
  wxWebView* first = dialog->sourcePanes[0].webView;
  // The link became a script link: no '#' navigation leaves the page.
  EXPECT_EQ(Eval(first, "document.querySelector('a').getAttribute('href')"), "javascript:void(0)");

  // The event carries the "#setup" target, as a click on an anchor link would. The handler vetoes
  // the navigation and scrolls each page to its own "setup" heading instead.
  wxWebViewEvent navigating(wxEVT_WEBVIEW_NAVIGATING, first->GetId(), wxS("#setup"), wxString());
  navigating.SetEventObject(first);
  first->HandleWindowEvent(navigating);
  EXPECT_FALSE(navigating.IsAllowed());
  for (const SourcePane& pane : dialog->sourcePanes) {
    const std::string top = "String(Math.round(document.getElementById('setup').getBoundingClientRect().top))";
    // The heading's top must come within 2 pixels of the top of the view. The pages differ in the
    // length of their intros, so each reaches this by its own offset.
    EXPECT_TRUE(PumpUntil([&] { return std::abs(std::atoi(Eval(pane.webView, top).c_str())) < 2; }))
        << Eval(pane.webView, top) << " scrollY " << Eval(pane.webView, "String(window.scrollY)");
  }
  // An in-page anchor never reaches the external launcher.
  EXPECT_TRUE(launcher->launched.empty());
}

// The test passes if nothing fails when the dialog is destroyed while a navigation and a scroll
// report are still being handled.
TEST_F(ViewerWebTest, TheWindowMayCloseWhileItsScriptsAreUnderWay) {
  const std::string text = LongMarkdown("");
  NWayDiffViewerDialog* dialog = OpenMarkdown({File("a/README.md", text), File("b/README.md", text)});
  wxWebView* first = dialog->sourcePanes[0].webView;
  wxWebViewEvent navigating(wxEVT_WEBVIEW_NAVIGATING, first->GetId(), wxS("#setup"), wxString());
  navigating.SetEventObject(first);
  first->HandleWindowEvent(navigating);
  wxWebViewEvent title(wxEVT_WEBVIEW_TITLE_CHANGED, first->GetId(), wxS("about:blank"), wxString());
  title.SetString(wxS("scroll:0.5000"));
  title.SetEventObject(first);
  first->HandleWindowEvent(title);
  dialogs_.clear();
  dialog->Destroy();
  // The loop pumps events for 500 ms after the destroy, so that pending script results arrive once
  // the window is gone. The 1000 ms timeout leaves room for the predicate to end the loop first.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  PumpUntil([&] { return std::chrono::steady_clock::now() >= until; }, std::chrono::milliseconds(1000));
}

TEST_F(ViewerWebTest, AWebAddressOpensInTheBrowserAndThePageStays) {
  NWayDiffViewerDialog* dialog =
      OpenMarkdown({File("a/README.md", "# Links\n\n[site](https://example.org/docs?x=1)\n"), File("b/README.md", "# Links\n")});
  wxWebView* first = dialog->sourcePanes[0].webView;
  // Clicking an https link hands the address to xdg-open through the launcher. The page itself
  // stays on "about:blank" with its content still in place.
  Eval(first, "document.querySelector('a').click(); 'ok'");
  ASSERT_TRUE(PumpUntil([&] { return !launcher->launched.empty(); }));
  EXPECT_EQ(launcher->launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/docs?x=1"}));
  GuiTest::Pump();
  EXPECT_EQ(FromWx(first->GetCurrentURL()), "about:blank");
  EXPECT_EQ(Eval(first, "document.querySelector('h1').id"), "links");
}

TEST_F(ViewerWebTest, MarkdownRunsNoCodeOfItsSource) {
  // The crafted source tries, in turn, a script tag, an image onerror handler, a javascript: link,
  // and hrefs that try to break out of a quoted string. None of them may set the title.
  const std::string crafted =
      "# Crafted\n\n<script>document.title='pwned'</script>\n\n<img src=x onerror=\"document.title='pwned'\">\n\n"
      "[x](javascript:document.title='pwned')\n\n[y](#');document.title='pwned';//)\n\n"
      "<a href=\"#');document.title='pwned';//\">z</a>\n";
  NWayDiffViewerDialog* dialog = OpenMarkdown({File("a/README.md", crafted), File("b/README.md", "# Other\n")});
  wxWebView* first = dialog->sourcePanes[0].webView;
  // Only the viewer's own two scripts are on the page, and the images are dropped entirely.
  EXPECT_EQ(Eval(first, "String(document.querySelectorAll('script').length)"), "2");  // the viewer's own two
  EXPECT_EQ(Eval(first, "String(document.querySelectorAll('img').length)"), "0");
  // Every link is clicked. After a wait and a pump, the title must still be empty and no external
  // launch may have happened.
  Eval(first, "document.querySelectorAll('a').forEach(function(a) { a.click(); }); 'ok'");
  wxMilliSleep(200);
  GuiTest::Pump();
  EXPECT_NE(Title(first), "pwned");
  EXPECT_EQ(Eval(first, "document.title"), "");
  EXPECT_EQ(FromWx(first->GetCurrentURL()), "about:blank");
  EXPECT_TRUE(launcher->launched.empty());
}

TEST_F(ViewerWebTest, MissingAndNonUtf8MarkdownSources) {
  // The first source holds bytes that are not valid UTF-8, and the page shows them converted to
  // the UTF-8 text expected below. The second source has no file and shows a placeholder
  // paragraph.
  NWayDiffViewerDialog* dialog = OpenMarkdown({File("a/README.md", "# Caf\xe9 \x93menu\x94\n"), ""});
  EXPECT_EQ(Eval(dialog->sourcePanes[0].webView, "document.querySelector('h1').textContent"),
            "Caf\xc3\xa9 \xe2\x80\x9cmenu\xe2\x80\x9d");
  EXPECT_EQ(Eval(dialog->sourcePanes[1].webView, "document.body.innerHTML"), "<p>(File not available)</p>");
}

TEST_F(ViewerWebTest, HtmlSourcesLoadFromTheirFileUrlsWithoutScripts) {
  const std::string page =
      "<html><head><title>static</title><script>document.title='ran'</script></head>"
      "<body><h1>Page</h1><p>Hello</p></body></html>";
  // The folder name holds a space and the characters '#', '%' and '?', so the file URL must escape
  // them, as checked with %23 and %25 below.
  const std::string path = File("src #1 100%?/index.html", page);
  NWayDiffViewerDialog* dialog = Open({path, ""}, "index.html");
  dialog->launcher = launcher;
  ChooseView(dialog, "Web View");
  wxWebView* first = dialog->sourcePanes[0].webView;
  wxWebView* second = dialog->sourcePanes[1].webView;
  ASSERT_NE(first, nullptr);
  // HTML sources load with scripts off. The page's script would change the title to "ran", so the
  // title staying "static" shows that it never ran.
  EXPECT_FALSE(WebViewScriptsEnabled(first));
  EXPECT_TRUE(PumpUntil([&] { return !first->IsBusy() && Title(first) == "static"; })) << Title(first);
  const std::string url = FromWx(first->GetCurrentURL());
  EXPECT_EQ(url, FromWx(wxFileName::FileNameToURL(wxFileName(ToWx(path)))));
  EXPECT_NE(url.find("%23"), std::string::npos) << url;
  EXPECT_NE(url.find("%25"), std::string::npos) << url;
  // The pane with no file shows the "(File not available in this source)" placeholder in its page
  // source.
  EXPECT_TRUE(PumpUntil([&] {
    return FromWx(second->GetPageSource()).find("(File not available in this source)") != std::string::npos;
  }));
  wxMilliSleep(200);
  GuiTest::Pump();
  EXPECT_EQ(Title(first), "static");  // the page's script never ran
  EXPECT_FALSE(dialog->sourcePanes[0].text->IsShown());
  GuiTest::SaveScreenshot(dialog, "viewer_web_view_html");
}

}  // namespace
}  // namespace Tarnwell
