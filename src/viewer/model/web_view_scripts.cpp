/*
 * Decides what navigations in the viewer's web views do and builds the scripts that keep them in
 * step: an anchor becomes a scroll script for every pane, and a scroll share read back from a
 * page's title becomes a script that puts the others at the same share.
 */
#include "viewer/model/web_view_scripts.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "core/json_escape.h"
#include "viewer/model/markdown_page.h"

namespace Tarnwell {

WebViewNavigation PlanWebViewNavigation(std::string_view url, std::string_view pageUrl) {
  using Kind = WebViewNavigation::Kind;
  // Checks run in order: bare "#x", pageUrl plus "#x", http or https, exactly pageUrl, else
  // Refuse; with an empty pageUrl only an anchor or a web address gets through.
  if (url.starts_with('#')) return {Kind::ScrollToAnchor, SafeAnchorId(url.substr(1))};
  if (!pageUrl.empty() && url.starts_with(pageUrl) && url.substr(pageUrl.size()).starts_with('#'))
    return {Kind::ScrollToAnchor, SafeAnchorId(url.substr(pageUrl.size() + 1))};
  if (url.starts_with("http://") || url.starts_with("https://")) return {Kind::OpenInBrowser, std::string(url)};
  if (!pageUrl.empty() && url == pageUrl) return {Kind::Proceed, std::string(url)};
  return {Kind::Refuse, std::string(url)};
}

std::string ScrollToAnchorScript(std::string_view anchor) {
  return "var el = document.getElementById(" + JsonQuote(SafeAnchorId(anchor)) +
         "); if (el) { el.scrollIntoView({behavior: 'smooth', block: 'start'}); }";
}

std::optional<double> ScrollShareOfTitle(std::string_view title) {
  constexpr std::string_view kPrefix = "scroll:";
  if (!title.starts_with(kPrefix)) return std::nullopt;
  const std::string_view number = title.substr(kPrefix.size());
  double share = 0;
  // The fixed format accepts no exponent and the end check rejects trailing text: "scroll:0.25"
  // gives 0.25, "scroll:0.25px" and "scroll:" nothing.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), share, std::chars_format::fixed);
  if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(share))
    return std::nullopt;
  return share;
}

std::string ScrollToShareScript(double share) {
  char digits[400];
  const auto result = std::to_chars(digits, digits + sizeof digits, share, std::chars_format::fixed, 4);
  // 0.25 is written as "0.2500"; if to_chars fails the script scrolls to 0.
  const std::string number = result.ec == std::errc() ? std::string(digits, result.ptr) : std::string("0.0000");
  return "window._syncInProgress = true;var h = document.documentElement.scrollHeight - window.innerHeight;"
         "if (h > 0) window.scrollTo(0, h * " + number + ");setTimeout(function(){ window._syncInProgress = false; }, 150);";
}

}  // namespace Tarnwell
