// The Markdown page: its head and scripts, and the block rules over the lines.
#include "viewer/model/markdown_page.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

constexpr std::string_view kStyleRules[] = {
    "html, body { box-sizing: border-box; }",
    "body { font-family: -apple-system, BlinkMacSystemFont, 'Segoe UI', Arial, sans-serif; margin: 15px; color: #333; "
    "line-height: 1.6; }",
    "h1 { color: #2c3e50; border-bottom: 2px solid #3498db; padding-bottom: 10px; margin-top: 20px; }",
    "h2 { color: #344d62; margin-top: 18px; }",
    "h3 { color: #555555; margin-top: 16px; }",
    "h4, h5, h6 { color: #666666; margin-top: 14px; }",
    "code { background-color: #f4f4f4; padding: 2px 4px; border-radius: 3px; font-family: 'Courier New', monospace; }",
    "pre { background-color: #f8f8f8; border: 1px solid #ddd; border-radius: 4px; padding: 12px; overflow-x: auto; "
    "font-family: 'Courier New', monospace; }",
    "blockquote { border-left: 4px solid #ddd; margin: 10px 0; padding-left: 12px; color: #666; font-style: italic; }",
    "ul, ol { margin: 10px 0; padding-left: 25px; }",
    "li { margin: 5px 0; }",
    "a { color: #3498db; text-decoration: none; }",
    "a:hover { text-decoration: underline; }",
    "hr { border: none; border-top: 1px solid #ccc; margin: 20px 0; }",
    "strong { color: inherit; font-weight: bold; }",
    "em { color: inherit; font-style: italic; }",
    "del { color: #999; text-decoration: line-through; }",
};

// Shortly after the page scrolls, its position as a share of the scrollable height in the
// title ("scroll:0.2500"), for the viewer to copy to the other panes; quiet while the viewer
// itself scrolls the page.
constexpr std::string_view kScrollReporter =
    "(function() {\n"
    "  var timer = null;\n"
    "  window.addEventListener('scroll', function() {\n"
    "    if (window._syncInProgress) return;\n"
    "    if (timer) clearTimeout(timer);\n"
    "    timer = setTimeout(function() {\n"
    "      var h = document.documentElement.scrollHeight - window.innerHeight;\n"
    "      if (h <= 0) return;\n"
    "      document.title = 'scroll:' + (window.scrollY / h).toFixed(4);\n"
    "    }, 30);\n"
    "  }, {passive: true});\n"
    "})();\n";

// In-page links scroll to their element; web addresses keep their default action.
constexpr std::string_view kClickScript =
    "document.addEventListener('click', function(e) {\n"
    "  var a = e.target.closest ? e.target.closest('a') : null;\n"
    "  if (!a) return;\n"
    "  var href = a.getAttribute('href');\n"
    "  if (!href || href.charAt(0) !== '#') return;\n"
    "  e.preventDefault();\n"
    "  var el = document.getElementById(href.substring(1));\n"
    "  if (el) el.scrollIntoView({behavior: 'smooth', block: 'start'});\n"
    "});\n";

std::string PageHead() {
  std::string head = "\n<html>\n<head>\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n<style>\n";
  for (const std::string_view rule : kStyleRules) {
    head += rule;
    head += '\n';
  }
  head += "</style>\n<script>\n";
  head += kScrollReporter;
  head += "</script>\n</head>\n<body>\n";
  return head;
}

// The lines as the toolkit's split at line feeds gives them, with the backslash as escape: a
// line feed right after a backslash takes that backslash's place and does not split; a line
// feed at the end leaves an empty last line, an empty text no line.
std::vector<std::string> SplitMarkdownLines(std::string_view text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::string line;
  char previous = '\0';
  for (const char c : text) {
    if (c == '\n' && previous == '\\') {
      line.back() = '\n';
    } else if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
    previous = c;
  }
  lines.push_back(std::move(line));
  return lines;
}

std::string Converted(std::string_view text) { return ConvertInlineMarkdown(EscapeHtmlText(text)); }

// The level of a heading line ("#" to "######" and a blank), 0 for any other line.
int HeadingLevel(std::string_view line) {
  for (int n = 6; n >= 1; --n) {
    const size_t hashes = static_cast<size_t>(n);
    if (line.size() > hashes && line.substr(0, hashes) == std::string_view("######").substr(0, hashes) &&
        line[hashes] == ' ')
      return n;
  }
  return 0;
}

bool IsQuoteLine(std::string_view line) { return line.starts_with("> "); }

bool IsNumberedItem(std::string_view line) {
  return line.size() >= 3 && IsAsciiDigit(line[0]) && line[1] == '.' && line[2] == ' ';
}

bool IsListItem(std::string_view line) {
  return line.starts_with("- ") || line.starts_with("* ") || line.starts_with("+ ") || IsNumberedItem(line);
}

std::string_view ItemText(std::string_view line) {
  if (IsAsciiDigit(line[0])) return line.substr(line.find('.') + 2);
  return line.substr(2);
}

class MarkdownBody {
 public:
  explicit MarkdownBody(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  std::string Write() {
    for (size_t i = 0; i < lines_.size(); ++i) WriteLine(i);
    if (inCode_) out_ += "</pre>\n";
    return std::move(out_);
  }

 private:
  bool NextLineIs(size_t i, bool (*test)(std::string_view)) const {
    return i + 1 < lines_.size() && test(lines_[i + 1]);
  }

  void WriteLine(size_t i) {
    const std::string_view line = lines_[i];
    if (line.starts_with("```")) {
      out_ += inCode_ ? "</pre>\n" : "<pre>";
      inCode_ = !inCode_;
    } else if (inCode_) {
      out_ += EscapeHtmlText(line) + "\n";
    } else if (const int level = HeadingLevel(line); level > 0) {
      const std::string_view text = line.substr(static_cast<size_t>(level) + 1);
      const std::string n = std::to_string(level);
      out_ += "<h" + n + " id=\"" + MakeHeadingAnchor(text) + "\">" + Converted(text) + "</h" + n + ">\n";
    } else if (line == "---" || line == "***" || line == "___") {
      out_ += "<hr>\n";
    } else if (IsQuoteLine(line)) {
      if (!inQuote_) out_ += "<blockquote>\n";
      inQuote_ = true;
      out_ += "<p>" + Converted(line.substr(2)) + "</p>\n";
      if (!NextLineIs(i, IsQuoteLine)) {
        out_ += "</blockquote>\n";
        inQuote_ = false;
      }
    } else if (IsListItem(line)) {
      if (listCloseTag_.empty()) {
        const bool numbered = IsAsciiDigit(line[0]);
        out_ += numbered ? "<ol>\n" : "<ul>\n";
        listCloseTag_ = numbered ? "</ol>\n" : "</ul>\n";
      }
      out_ += "<li>" + Converted(ItemText(line)) + "</li>\n";
      if (!NextLineIs(i, IsListItem)) {
        out_ += listCloseTag_;
        listCloseTag_.clear();
      }
    } else if (!line.empty()) {
      out_ += "<p>" + Converted(line) + "</p>\n";
    } else {
      out_ += "\n";
    }
  }

  std::vector<std::string> lines_;
  std::string out_;
  bool inCode_ = false;
  bool inQuote_ = false;
  std::string listCloseTag_;  // set while inside a list: the tag that closes it
};

}  // namespace

std::string MarkdownToHtmlPage(std::string_view markdown) {
  std::string page = PageHead();
  page += MarkdownBody(SplitMarkdownLines(markdown)).Write();
  page += "\n<script>\n";
  page += kClickScript;
  page += "</script>\n</body>\n</html>";
  return page;
}

}  // namespace Tarnwell
