#include "sources/web_page_links.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <set>

namespace Tarnwell {
namespace {

using Links = std::vector<std::string>;

TEST(WebPageLinksTest, PicksSameSiteFileLinks) {
  struct Case {
    std::string body;
    Links links;
  };
  const std::vector<Case> cases = {
      {R"(<link href="/css/site.css"><link href="css/site.css">)", {"css/site.css"}},
      {"<a HREF = 'a.css'></a><script SrC=\n\t\"b.js\"></script><img src=\"c.png'>", {"a.css", "b.js", "c.png"}},
      {R"(<a href="style.css?v=3"><a href="page.html#top"><a href="">)", {}},
      {R"(<a href="//cdn.example.com/x.js"><a href="http://example.com/a.css"><a href="https://example.com/b.css">)"
       R"(<a href="mailto:someone@example.com.txt"><img src="data:image/png;base64,AAAA.png">)",
       {}},
      {R"(<a href="HTTP://EXAMPLE.COM/up.css"><a href="Data:x.txt">)", {"HTTP://EXAMPLE.COM/up.css", "Data:x.txt"}},
      {R"(<img src="IMG/Logo.PNG"><a href="about"><a href="notes.md">)", {"IMG/Logo.PNG"}},
      {R"(<a href="/deep/x.json"><a href="///deep/y.json"><a href="/"><a href="/.txt">)", {"deep/x.json", ".txt"}},
      {R"(<a href="a.css"><a href="A.css"><a href="/a.css">)", {"a.css", "A.css"}},
      {R"(href="a.css"src="b.js"xhref="c.css" data-src="d.svg" srcset="e.png")", {"a.css", "b.js", "c.css", "d.svg"}},
      {R"(<a href="x.htm"><a href="x.jpeg"><a href="x.woff2"><a href="x.ttf"><a href="x.xml"><a href="x.ico">)",
       {"x.htm", "x.jpeg", "x.woff2", "x.ttf", "x.xml", "x.ico"}},
      {R"(<a href="a b/caf)" "\xC3\xA9" R"(.txt">)", {"a b/caf\xC3\xA9.txt"}},
      {R"(<a href = "unterminated.css)", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractPageLinks(c.body), c.links) << c.body;
}

TEST(WebPageLinksTest, LongAttributeValuesAreScannedWithoutRecursion) {
  const std::string huge(4 << 20, 'A');
  EXPECT_EQ(ExtractPageLinks("<img src=\"data:image/png;base64," + huge + "\"><a href=\"after.css\">"),
            Links{"after.css"});
  EXPECT_EQ(ExtractPageLinks("<img src=\"" + huge + ".png"), Links{});
  EXPECT_EQ(ExtractPageLinks("<img src=\"" + huge + ".png\">").at(0).size(), huge.size() + 4);
}

// The attribute pattern as a regular expression, with the same selection of links.
Links LinksByRegex(const std::string& body) {
  static const std::regex pattern(R"re((?:href|src)\s*=\s*["']([^"'#?]+)["'])re",
                                  std::regex::ECMAScript | std::regex::icase);
  static const std::vector<std::string> endings = {".html", ".htm", ".css", ".js", ".json", ".xml",
                                                   ".png",  ".jpg", ".jpeg", ".gif", ".svg", ".ico",
                                                   ".woff", ".woff2", ".ttf", ".pdf", ".txt"};
  Links links;
  std::set<std::string> seen;
  for (std::sregex_iterator it(body.begin(), body.end(), pattern), end; it != end; ++it) {
    std::string link = (*it)[1];
    bool skipped = false;
    for (const char* beginning : {"http://", "https://", "data:", "mailto:", "//"})
      if (link.rfind(beginning, 0) == 0) skipped = true;
    if (skipped) continue;
    link.erase(0, link.find_first_not_of('/'));
    std::string lower = link;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    bool accepted = false;
    for (const std::string& ending : endings)
      if (lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
        accepted = true;
    if (!link.empty() && accepted && seen.insert(link).second) links.push_back(link);
  }
  return links;
}

TEST(WebPageLinksTest, AgreesWithTheRegularExpressionOnRandomMarkup) {
  const std::vector<std::string> tokens = {"href", "HREF", "src", "Src", "=", " ", "\n", "\"", "'", "#", "?",
                                           "/", "//", "a", ".css", ".PNG", "http://", "data:", "x.js", "<", ">"};
  std::mt19937 random(20240607);
  std::uniform_int_distribution<size_t> pick(0, tokens.size() - 1);
  std::uniform_int_distribution<int> length(1, 40);
  for (int round = 0; round < 3000; ++round) {
    std::string body;
    for (int k = length(random); k > 0; --k) body += tokens[pick(random)];
    ASSERT_EQ(ExtractPageLinks(body), LinksByRegex(body)) << body;
  }
}

}  // namespace
}  // namespace Tarnwell
