#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwell {

// How the viewer's web views follow each other: what a navigation of a Markdown page does, and
// the scripts that scroll every page to one heading or one share of its height.

struct WebViewNavigation {
  enum class Kind {
    ScrollToAnchor,  // "#anchor" (also the page's own address with "#anchor"): every pane jumps
    OpenInBrowser,   // an http:// or https:// address: the desktop's browser, the page stays
    Proceed,         // the page the viewer itself set
    Refuse,          // anything else: vetoed
  };
  Kind kind = Kind::Refuse;
  std::string target;  // the anchor (SafeAnchorId) or the address
  bool operator==(const WebViewNavigation&) const = default;
};

// The pages of panes whose source lacks the file, in Web View and in Markdown mode.
constexpr std::string_view kWebViewMissingPage =
    "<html><body><p><em>(File not available in this source)</em></p></body></html>";
constexpr std::string_view kMarkdownMissingPage = "<html><body><p>(File not available)</p></body></html>";

// What a navigation to url does in a web view whose page the viewer set with address pageUrl.
WebViewNavigation PlanWebViewNavigation(std::string_view url, std::string_view pageUrl);

// The script that scrolls a page smoothly to the element with id anchor (through SafeAnchorId).
std::string ScrollToAnchorScript(std::string_view anchor);

// The share of its scrollable height that a page's scroll reporter wrote into its title
// ("scroll:" and a decimal number, "scroll:0.2500"); nothing for any other title.
std::optional<double> ScrollShareOfTitle(std::string_view title);

// The script that puts a page at share of its scrollable height (4 decimals) without the page
// reporting that scroll back for 150 ms.
std::string ScrollToShareScript(double share);

}  // namespace Tarnwell
