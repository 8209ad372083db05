#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// The viewer's Markdown mode: a Markdown text (UTF-8) made into a whole HTML page (UTF-8) with
// its style sheet, a scroll reporter and a click script. The subset is line by line: fenced
// code blocks, "#" headings with anchors, rules, one-line quotes, bullet and one-digit numbered
// lists, paragraphs, and inline strong, strike-through, code, links and emphasis.
//
// The page runs no code from the Markdown: every text is escaped, so HTML written in it shows as
// text; a link keeps its target only when that is http(s), relative or "#"; anchor ids handed to
// scripts keep only [A-Za-z0-9_-].

// The page: the head, the body the block rules make of markdown's lines, the click script and
// the closing tags.
std::string MarkdownToHtmlPage(std::string_view markdown);

// text with & < > " and ' written as character references.
std::string EscapeHtmlText(std::string_view text);

// The inline rules over text that EscapeHtmlText made.
std::string ConvertInlineMarkdown(std::string_view text);

// The id of a heading: lower case, blanks as '-', only a-z, 0-9 and '-', no "--", one leading
// and one trailing '-' dropped; "section" when nothing is left.
std::string MakeHeadingAnchor(std::string_view heading);

// html with every A element whose href starts with '#' (found within 50 characters of its "<a")
// replaced by a script link to that anchor.
std::string RewriteAnchorLinks(std::string_view html);

// An anchor as a script may take it: only its characters of [A-Za-z0-9_-].
std::string SafeAnchorId(std::string_view anchor);

// The A element that scrolls its page to the element with id anchor (through SafeAnchorId)
// when clicked, showing content (HTML).
std::string AnchorScriptLink(std::string_view anchor, std::string_view content);

}  // namespace Tarnwell
