/*
 * Tests the converter that wraps Markdown in a complete HTML page, together with its anchor
 * helpers. The page has fixed style rules, a scroll reporter script in the head and a click script
 * after the body. The Body helper cuts that fixed frame away, so the case table can compare only
 * the converted blocks. Expected strings pin down escaping, heading ids, list and quote grouping,
 * fenced code, and which link targets survive as links.
 */
#include "viewer/model/markdown_page.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarnwell {
namespace {

// The body of the page made of markdown: what lies between "<body>\n" and the click script.
std::string Body(const std::string& markdown) {
  const std::string page = MarkdownToHtmlPage(markdown);
  // The +7 skips the seven characters of "<body>\n", and rfind takes the last "\n<script>\n", the
  // click script, so the slice ends just before it; both markers must be present.
  const size_t start = page.find("<body>\n") + 7;
  const size_t end = page.rfind("\n<script>\n");
  return page.substr(start, end - start);
}

TEST(MarkdownPage, HasTheHeadAndTheTailAroundAnEmptyBody) {
  // Even empty Markdown yields the whole frame, which is why the page's end shows "<body>\n"
  // followed directly by "\n<script>".
  const std::string page = MarkdownToHtmlPage("");
  EXPECT_TRUE(page.starts_with("\n<html>\n<head>\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
                               "<style>\nhtml, body { box-sizing: border-box; }\nbody { font-family: "))
      << page;
  // The style rules in their order, one per line.
  size_t at = 0;
  // Each search starts one past the previous hit, so the loop fails if a rule is missing or out of
  // order; the last entry also checks that the del rule closes the style block.
  for (const char* selector : {"\nhtml, body {", "\nbody {", "\nh1 {", "\nh2 {", "\nh3 {", "\nh4, h5, h6 {", "\ncode {",
                               "\npre {", "\nblockquote {", "\nul, ol {", "\nli {", "\na {", "\na:hover {", "\nhr {",
                               "\nstrong {", "\nem {", "\ndel { color: #999; text-decoration: line-through; }\n</style>"}) {
    const size_t found = page.find(selector, at);
    ASSERT_NE(found, std::string::npos) << selector;
    at = found + 1;
  }
  // The scroll reporter in the head, the click script after the body.
  const size_t reporter = page.find("document.title = 'scroll:' + (window.scrollY / h).toFixed(4);");
  const size_t headEnd = page.find("</script>\n</head>\n<body>\n");
  ASSERT_NE(reporter, std::string::npos);
  ASSERT_NE(headEnd, std::string::npos);
  // The reporter must sit before the head closes, so it runs before the body is parsed.
  EXPECT_LT(reporter, headEnd);
  // These checks only require the fragments to appear somewhere in the page, not the full text of
  // the scripts around them.
  EXPECT_NE(page.find("if (window._syncInProgress) return;"), std::string::npos);
  EXPECT_NE(page.find("}, 30);"), std::string::npos);
  EXPECT_NE(page.find("{passive: true}"), std::string::npos);
  EXPECT_TRUE(page.ends_with("<body>\n\n<script>\ndocument.addEventListener('click', function(e) {\n"
                             "  var a = e.target.closest ? e.target.closest('a') : null;\n  if (!a) return;\n"
                             "  var href = a.getAttribute('href');\n  if (!href || href.charAt(0) !== '#') return;\n"
                             "  e.preventDefault();\n  var el = document.getElementById(href.substring(1));\n"
                             "  if (el) el.scrollIntoView({behavior: 'smooth', block: 'start'});\n});\n"
                             "</script>\n</body>\n</html>"))
      << page;
}

// The expected form of a "#intro" link: the href becomes javascript:void(0) and an onclick looks
// the id up and scrolls to it, with inner quotes written as &quot; and &#39; so they stay inside
// the attribute.
const std::string kIntroLink =
    "<a href=\"javascript:void(0)\" onclick=\"var el=document.getElementById(&quot;intro&quot;); "
    "if(el) el.scrollIntoView({behavior:&#39;smooth&#39;,block:&#39;start&#39;}); return false;\" "
    "style=\"cursor:pointer;\">top</a>";

TEST(MarkdownPage, ConvertsTheBlocksAndInlineForms) {
  // Headings need one to six # and a space. Ids lowercase the text and keep letters and digits,
  // join a run of spaces with one hyphen, keep no hyphen at either end, and become "section" when
  // nothing is left, so "Q&A: Part 2" becomes "qa-part-2". A list takes its tag from its first
  // item, "10." starts no item, and an unclosed fence runs to the end of the text. A "---"
  // followed by "\r" stays a paragraph, and a trailing backslash is dropped before the line break.
  const struct {
    std::string markdown;
    // Link cases: a target ends at the first ")", so "alert(1))" leaves a ")" in the text. Targets
    // other than an anchor, a relative path or an HTTPS-style address keep only their label. A "#"
    // target is escaped before its id is filtered, which is why "#'" looks up "39" and the rest
    // follows as plain text.
    std::string body;
  } cases[] = {
      {"# Title", "<h1 id=\"title\">Title</h1>\n"},
      {"###### Six", "<h6 id=\"six\">Six</h6>\n"},
      {"#Title", "<p>#Title</p>\n"},
      {"####### Title", "<p>####### Title</p>\n"},
      {"## Q&A: Part 2", "<h2 id=\"qa-part-2\">Q&amp;A: Part 2</h2>\n"},
      {"# ?!", "<h1 id=\"section\">?!</h1>\n"},
      {"# -Lead  Tail-", "<h1 id=\"lead-tail\">-Lead  Tail-</h1>\n"},
      {"- a\n1. b", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n"},
      {"1. one\n* two\ntext", "<ol>\n<li>one</li>\n<li>two</li>\n</ol>\n<p>text</p>\n"},
      {"10. item", "<p>10. item</p>\n"},
      {"a_b_c", "<p>a<em>b</em>c</p>\n"},
      {"__init__", "<p><em></em>init<em></em></p>\n"},
      {"**x", "<p><em></em>x</p>\n"},
      {"**bold** and ~~gone~~", "<p><strong>bold</strong> and <del>gone</del></p>\n"},
      {"`a*b*`", "<p><code style=\"background-color: #f4f4f4; padding: 2px 4px; border-radius: 3px;\">a*b*</code></p>\n"},
      {"[top](#intro)", "<p>" + kIntroLink + "</p>\n"},
      {"[docs](guide.html)", "<p><a href=\"guide.html\">docs</a></p>\n"},
      {"[site](HTTPS://example.org/?a=1&b=2)", "<p><a href=\"HTTPS://example.org/?a=1&amp;b=2\">site</a></p>\n"},
      {"> one\n> two", "<blockquote>\n<p>one</p>\n<p>two</p>\n</blockquote>\n"},
      {"> quote\ntext", "<blockquote>\n<p>quote</p>\n</blockquote>\n<p>text</p>\n"},
      {"---", "<hr>\n"},
      {"---\r", "<p>---\r</p>\n"},
      {"a\n\nb", "<p>a</p>\n\n<p>b</p>\n"},
      {"one \\\ntwo", "<p>one \ntwo</p>\n"},
      {"```json\n{\"a\": \"<b>&\"}\n```\n# after", "<pre>{&quot;a&quot;: &quot;&lt;b&gt;&amp;&quot;}\n</pre>\n<h1 id=\"after\">after</h1>\n"},
      {"```\nopen *code*", "<pre>open *code*\n</pre>\n"},
      // Nothing in the Markdown becomes script or markup.
      {"<script>document.title='pwned'</script>", "<p>&lt;script&gt;document.title=&#39;pwned&#39;&lt;/script&gt;</p>\n"},
      {"[x](javascript:alert(1))", "<p>x)</p>\n"},
      {"[x](JavaScript:alert`1`)", "<p>x</p>\n"},
      {"[x]( javascript:alert)", "<p>x</p>\n"},
      {"[x](data:text/html,hi)", "<p>x</p>\n"},
      {"[x](file:///etc/passwd)", "<p>x</p>\n"},
      {"[y](#');evil();//)",
       "<p><a href=\"javascript:void(0)\" onclick=\"var el=document.getElementById(&quot;39&quot;); "
       "if(el) el.scrollIntoView({behavior:&#39;smooth&#39;,block:&#39;start&#39;}); return false;\" "
       "style=\"cursor:pointer;\">y</a>;evil();//)</p>\n"},
      {"[a](\"onmouseover=\"x)", "<p><a href=\"&quot;onmouseover=&quot;x\">a</a></p>\n"},
  };
  // The Markdown is streamed on failure so the failing case is named.
  for (const auto& c : cases) EXPECT_EQ(Body(c.markdown), c.body) << c.markdown;
}

TEST(MarkdownPage, EqualHeadingsGetEqualAnchors) {
  EXPECT_EQ(MakeHeadingAnchor("Setup"), MakeHeadingAnchor("Setup"));
  // Bytes outside ASCII letters and digits are dropped, and the double space becomes a single
  // hyphen.
  EXPECT_EQ(MakeHeadingAnchor("Über  café"), "ber-caf");
  // A heading made only of hyphens keeps nothing and falls back to "section".
  EXPECT_EQ(MakeHeadingAnchor("---"), "section");
}

TEST(MarkdownPage, RewritesHtmlAnchorLinksOnly) {
  // Only href values starting with "#" are rewritten; the relative link passes unchanged.
  EXPECT_EQ(RewriteAnchorLinks("<p><a href=\"#intro\">top</a> <a href=\"x.html\">x</a></p>"),
            "<p>" + kIntroLink + " <a href=\"x.html\">x</a></p>");
  // The id keeps only the characters a heading anchor has.
  EXPECT_NE(RewriteAnchorLinks("<a href=\"#a');alert(1);//\">z</a>").find("getElementById(&quot;aalert1&quot;)"),
            std::string::npos);
  // A page of script links has nothing left to rewrite.
  const std::string page = MarkdownToHtmlPage("[top](#intro)\n[docs](guide.html)");
  EXPECT_EQ(RewriteAnchorLinks(page), page);
  // A "#" in another attribute is left alone, as is an href whose closing quote never comes.
  EXPECT_EQ(RewriteAnchorLinks("<a name=\"#x\" href=\"#open"), "<a name=\"#x\" href=\"#open");
}

}  // namespace
}  // namespace Tarnwell
