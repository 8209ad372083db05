// The inline rules of the Markdown page, its anchors and its links.
#include <string>
#include <string_view>

#include "core/html_escape.h"
#include "core/json_escape.h"
#include "platform/ascii_text.h"
#include "viewer/model/markdown_page.h"

namespace Tarnwell {
namespace {

constexpr std::string_view kCodeStyle = "background-color: #f4f4f4; padding: 2px 4px; border-radius: 3px;";

// A link target the page may follow: http(s), or relative (no scheme at all), with no blank
// or control character (the browser would drop those and might find a scheme behind them).
bool IsFollowableHref(std::string_view url) {
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  const size_t schemeEnd = url.find_first_of(":/?#");
  if (schemeEnd == std::string_view::npos || url[schemeEnd] != ':') return true;
  const std::string scheme = AsciiLower(std::string(url.substr(0, schemeEnd)));
  return scheme == "http" || scheme == "https";
}

// The link of inline rule 4 whose '[' is at text[open]: the text between '[' and ']', the target
// between '(' and ')', and where the link ends; false when text[open] starts none.
bool ReadLink(std::string_view text, size_t open, std::string_view& label, std::string_view& url, size_t& end) {
  const size_t close = text.find(']', open + 1);
  if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != '(') return false;
  const size_t urlEnd = text.find(')', close + 2);
  if (urlEnd == std::string_view::npos) return false;
  label = text.substr(open + 1, close - open - 1);
  url = text.substr(close + 2, urlEnd - close - 2);
  end = urlEnd + 1;
  return true;
}

void AppendLink(std::string& out, std::string_view label, std::string_view url) {
  if (!url.empty() && url.front() == '#') {
    out += AnchorScriptLink(url.substr(1), label);
  } else if (IsFollowableHref(url)) {
    out += "<a href=\"";
    out += url;  // already escaped with the rest of the text
    out += "\">";
    out += label;
    out += "</a>";
  } else {
    out += label;
  }
}

// The element of a delimited span (rules 1 to 3) that opens at text[i] with delimiter: true,
// with the span written and i past its closing delimiter, when a closing one follows.
bool AppendSpan(std::string& out, std::string_view text, size_t& i, std::string_view delimiter,
                std::string_view openTag, std::string_view closeTag) {
  if (text.substr(i, delimiter.size()) != delimiter) return false;
  const size_t from = i + delimiter.size();
  const size_t close = text.find(delimiter, from);
  if (close == std::string_view::npos) return false;
  out += openTag;
  out += text.substr(from, close - from);
  out += closeTag;
  i = close + delimiter.size();
  return true;
}

}  // namespace

std::string EscapeHtmlText(std::string_view text) { return HtmlEscape(text); }

std::string SafeAnchorId(std::string_view anchor) {
  std::string id;
  for (const char c : anchor)
    if (IsAsciiAlphanumeric(c) || c == '_' || c == '-') id += c;
  return id;
}

std::string AnchorScriptLink(std::string_view anchor, std::string_view content) {
  const std::string onclick = "var el=document.getElementById(" + JsonQuote(SafeAnchorId(anchor)) +
                              "); if(el) el.scrollIntoView({behavior:'smooth',block:'start'}); return false;";
  std::string link = "<a href=\"javascript:void(0)\" onclick=\"" + HtmlEscape(onclick) + "\" style=\"cursor:pointer;\">";
  link += content;
  link += "</a>";
  return link;
}

std::string ConvertInlineMarkdown(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (AppendSpan(out, text, i, "**", "<strong>", "</strong>")) continue;
    if (AppendSpan(out, text, i, "~~", "<del>", "</del>")) continue;
    if (AppendSpan(out, text, i, "`", "<code style=\"" + std::string(kCodeStyle) + "\">", "</code>")) continue;
    const char c = text[i];
    if (c == '[') {
      std::string_view label;
      std::string_view url;
      size_t end = 0;
      if (ReadLink(text, i, label, url, end)) {
        AppendLink(out, label, url);
        i = end;
        continue;
      }
    }
    if (c == '*' || c == '_') {
      const size_t close = text.find(c, i + 1);
      const bool doubled = (i > 0 && text[i - 1] == c) || (close != std::string_view::npos && close + 1 < text.size() && text[close + 1] == c);
      if (close != std::string_view::npos && !doubled) {
        out += "<em>";
        out += text.substr(i + 1, close - i - 1);
        out += "</em>";
        i = close + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

std::string MakeHeadingAnchor(std::string_view heading) {
  std::string anchor;
  for (const char c : heading) {
    const char lower = c == ' ' ? '-' : AsciiLower(c);
    if (lower == '-' && !anchor.empty() && anchor.back() == '-') continue;  // no "--"
    if ((lower >= 'a' && lower <= 'z') || IsAsciiDigit(lower) || lower == '-') anchor += lower;
  }
  if (!anchor.empty() && anchor.front() == '-') anchor.erase(0, 1);
  if (!anchor.empty() && anchor.back() == '-') anchor.pop_back();
  return anchor.empty() ? "section" : anchor;
}

std::string RewriteAnchorLinks(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  size_t copied = 0;
  size_t at = html.find("<a");
  while (at != std::string_view::npos) {
    size_t resume = at + 2;
    const size_t href = html.find("href=", at);
    if (href != std::string_view::npos && href - at <= 50) {
      const size_t open = html.find('"', href);
      const size_t close = open == std::string_view::npos ? open : html.find('"', open + 1);
      resume = close == std::string_view::npos ? href + 5 : close + 1;
      const std::string_view value = close == std::string_view::npos ? std::string_view() : html.substr(open + 1, close - open - 1);
      const size_t tagEnd = value.starts_with('#') ? html.find('>', close) : std::string_view::npos;
      const size_t end = tagEnd == std::string_view::npos ? tagEnd : html.find("</a>", tagEnd);
      if (end != std::string_view::npos) {
        out += html.substr(copied, at - copied);
        out += AnchorScriptLink(value.substr(1), html.substr(tagEnd + 1, end - tagEnd - 1));
        copied = resume = end + 4;
      }
    }
    at = html.find("<a", resume);
  }
  out += html.substr(copied);
  return out;
}

}  // namespace Tarnwell
