/*
 * Checks the web-view helpers: how a URL is sorted into scroll-to-anchor, open-in-browser, proceed
 * or refuse against the viewer's own page, how a scroll share is read from a page title, and the
 * scroll scripts.
 */
#include "viewer/model/web_view_scripts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tarnwell {
namespace {

TEST(WebViewScripts, PlansEveryNavigationOfAMarkdownPage) {
  using Kind = WebViewNavigation::Kind;
  // Anchor text loses quotes, brackets, semicolons and slashes, so "');alert(1);//" becomes
  // "alert1"; ScrollToAnchorScript strips its id the same way.
  const struct {
    std::string url;
    WebViewNavigation navigation;
  } cases[] = {
      {"#intro", {Kind::ScrollToAnchor, "intro"}},
      {"about:blank#setup-2", {Kind::ScrollToAnchor, "setup-2"}},
      {"#');alert(1);//", {Kind::ScrollToAnchor, "alert1"}},
      {"https://example.org/a?b#c", {Kind::OpenInBrowser, "https://example.org/a?b#c"}},
      {"http://example.org/", {Kind::OpenInBrowser, "http://example.org/"}},
      {"about:blank", {Kind::Proceed, "about:blank"}},
      {"about:blankx", {Kind::Refuse, "about:blankx"}},
      {"file:///etc/passwd", {Kind::Refuse, "file:///etc/passwd"}},
      {"javascript:alert(1)", {Kind::Refuse, "javascript:alert(1)"}},
      {"data:text/html,hi", {Kind::Refuse, "data:text/html,hi"}},
      {"about:srcdoc", {Kind::Refuse, "about:srcdoc"}},
  };
  // The second argument is the page the viewer set; among these cases only the URL equal to it
  // proceeds, so "about:blankx" and "about:srcdoc" are refused.
  for (const auto& c : cases) EXPECT_EQ(PlanWebViewNavigation(c.url, "about:blank"), c.navigation) << c.url;
  // Before the viewer set a page, nothing is its own.
  EXPECT_EQ(PlanWebViewNavigation("", "").kind, Kind::Refuse);
}

TEST(WebViewScripts, ReadsTheScrollReportersTitles) {
  EXPECT_EQ(ScrollShareOfTitle("scroll:0.2500"), 0.25);
  EXPECT_EQ(ScrollShareOfTitle("scroll:1"), 1.0);
  // The "scroll:" prefix is case-sensitive and the rest must be a whole number that fits a double,
  // so trailing text or an out-of-range exponent gives nullopt.
  for (const char* title : {"scroll:", "scroll:abc", "scroll:0.25x", "Scroll:0.5", "scroll:1e400", "0.5", ""})
    EXPECT_EQ(ScrollShareOfTitle(title), std::nullopt) << title;
}

TEST(WebViewScripts, WritesTheScrollScripts) {
  // The share is written with four decimals, and _syncInProgress stays set for 150 ms after the
  // jump.
  EXPECT_EQ(ScrollToShareScript(0.25),
            "window._syncInProgress = true;var h = document.documentElement.scrollHeight - window.innerHeight;"
            "if (h > 0) window.scrollTo(0, h * 0.2500);setTimeout(function(){ window._syncInProgress = false; }, 150);");
  EXPECT_EQ(ScrollToAnchorScript("intro"),
            "var el = document.getElementById(\"intro\"); if (el) { el.scrollIntoView({behavior: 'smooth', block: 'start'}); }");
  EXPECT_EQ(ScrollToAnchorScript("x\");alert(1);//"),
            "var el = document.getElementById(\"xalert1\"); if (el) { el.scrollIntoView({behavior: 'smooth', block: 'start'}); }");
}

}  // namespace
}  // namespace Tarnwell
