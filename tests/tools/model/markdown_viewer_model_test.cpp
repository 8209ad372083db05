// The Markdown viewer's rendering: lines, fences, headings, bold spans, links and anchors.
#include "tools/model/markdown_viewer_model.h"

#include <gtest/gtest.h>

#include "tools/model/character_offsets.h"

namespace Tarnwell {
namespace {

using Style = MarkdownStyle;
using TestKit::ByteOfCharacter;

// The written text of every run, with its style.
std::vector<std::pair<std::string, Style>> StyledPieces(const MarkdownViewerModel& model) {
  // Runs hold character positions, so each one is turned into byte offsets before cutting the
  // UTF-8 text.
  std::vector<std::pair<std::string, Style>> pieces;
  for (const MarkdownRun& run : model.Runs()) {
    const size_t from = ByteOfCharacter(model.Text(), run.start);
    pieces.emplace_back(model.Text().substr(from, ByteOfCharacter(model.Text(), run.end) - from), run.style);
  }
  return pieces;
}

MarkdownViewerModel Rendered(std::string_view text) {
  MarkdownViewerModel model;
  model.Render(text);
  return model;
}

// Anchors lower-case ASCII letters, turn each space into a hyphen and drop the listed punctuation
// while keeping hyphens, underscores and '#'. "A  B" keeps both spaces, giving two hyphens.
TEST(MarkdownViewerModel, MakeAnchorFollowsTheHeadingText) {
  struct Case {
    const char* heading;
    const char* anchor;
  };
  const Case cases[] = {
      {"Getting Started: Step 1 (Setup)", "getting-started-step-1-setup"},
      {"A  B", "a--b"},
      {"x&.,:;!?()[]{}'/\"\\y", "xy"},
      {"Pre-built_Files #2", "pre-built_files-#2"},
      {"\xC3\x9C" "ber", "\xC3\x9C" "ber"},  // only ASCII letters change case
  };
  for (const Case& c : cases) EXPECT_EQ(MarkdownViewerModel::MakeAnchor(c.heading), c.anchor) << c.heading;
}

// Only one to three '#' followed by a space make a heading. Its text loses the marks, gets an
// extra line feed after it and keeps bold marks unrendered. Anchor positions count characters:
// "One\n\n" is 5, and "Two: **b**\n\n" adds 12, giving 17.
TEST(MarkdownViewerModel, HeadingsOfThreeLevelsWithTheirAnchorsAndSpacing) {
  const MarkdownViewerModel model = Rendered("# One\n## Two: **b**\n### Three\n#### Four\n##x\n#\n");
  EXPECT_EQ(model.Text(), "One\n\nTwo: **b**\n\nThree\n#### Four\n##x\n#\n\n");
  const std::vector<std::pair<std::string, Style>> expected = {
      {"One\n", Style::Heading1}, {"Two: **b**\n", Style::Heading2}, {"Three\n", Style::Heading3}};
  EXPECT_EQ(StyledPieces(model), expected);
  const std::map<std::string, long> anchors = {{"one", 0}, {"two-**b**", 5}, {"three", 17}};
  EXPECT_EQ(model.headingAnchors, anchors);
}

// Both headings make the anchor "setup", since '!' is dropped and the case is lowered, so the map
// keeps one entry at the later position.
TEST(MarkdownViewerModel, TheLaterOfTwoHeadingsWithOneAnchorWins) {
  const MarkdownViewerModel model = Rendered("# Setup\ntext\n## setup!\n");
  ASSERT_EQ(model.headingAnchors.size(), 1u);
  EXPECT_EQ(model.headingAnchors.at("setup"), 12);  // "Setup\n\ntext\n" comes first
}

// Fence lines themselves vanish, and the lines between them are styled as code with no heading,
// bold or link handling. The third fence never closes, so "[l](t)" and the empty last line stay
// code.
TEST(MarkdownViewerModel, FencesShowTheirLinesAsCodeAndAnUnclosedOneRunsToTheEnd) {
  const MarkdownViewerModel model = Rendered("a\n```cpp\n# not a heading\n**x**\n```\nb\n```\n[l](t)\n");
  EXPECT_EQ(model.Text(), "a\n# not a heading\n**x**\nb\n[l](t)\n\n");
  const std::vector<std::pair<std::string, Style>> expected = {{"# not a heading\n", Style::Code},
                                                               {"**x**\n", Style::Code},
                                                               {"[l](t)\n", Style::Code},
                                                               {"\n", Style::Code}};
  EXPECT_EQ(StyledPieces(model), expected);
  EXPECT_TRUE(model.headingAnchors.empty());
  EXPECT_TRUE(model.linkTargets.empty());
}

// "See this and " is 13 characters and "the guide" is 9, so the link covers the half-open range
// [13, 22): LinkAt finds it at 21 but not at 22.
TEST(MarkdownViewerModel, ALineOfPlainWordsABoldSpanAndALink) {
  const MarkdownViewerModel model = Rendered("See **this** and [the guide](docs/guide.md) now");
  EXPECT_EQ(model.Text(), "See this and the guide now\n");
  const std::vector<std::pair<std::string, Style>> expected = {{"this", Style::Bold}, {"the guide", Style::Link}};
  EXPECT_EQ(StyledPieces(model), expected);
  const std::map<std::pair<long, long>, std::string> links = {{{13, 22}, "docs/guide.md"}};
  EXPECT_EQ(model.linkTargets, links);
  EXPECT_EQ(*model.LinkAt(13), "docs/guide.md");
  EXPECT_EQ(*model.LinkAt(21), "docs/guide.md");
  EXPECT_EQ(model.LinkAt(12), nullptr);
  EXPECT_EQ(model.LinkAt(22), nullptr);
}

// Link text must be non-empty and followed at once by the parenthesised target, or else the source
// stays as written. When bold and link nest, the inner markup is left as the model's marker
// characters, and such a marker met in the source cuts the line off there.
TEST(MarkdownViewerModel, LinksAndBoldSpansAtTheirEdges) {
  struct Case {
    const char* name;
    const char* line;
    const char* text;
    size_t links;
  };
  const Case cases[] = {
      {"empty link text is no link", "[](x) [a]()", "[](x) [a]()\n", 0},
      {"a gap between text and target", "[a] (x)", "[a] (x)\n", 0},
      {"two links", "[a](x)[b](y)", "ab\n", 2},
      {"bold inside a link keeps its markers", "[**a**](x)", "\xE2\x96\xBA" "a\xE2\x97\x84\n", 1},
      {"a link inside bold keeps its markers", "**[a](x)**",
       "\xE2\x97\x86" "a\xE2\x97\x87" "x\xE2\x97\x86\n", 0},
      {"three stars", "***a**", "*a\n", 0},
      {"an unclosed bold marker of the source drops the rest", "a \xE2\x96\xBA b", "a \n", 0},
      {"a lone link marker of the source drops the rest", "a \xE2\x97\x86 b", "a \n", 0},
  };
  for (const Case& c : cases) {
    const MarkdownViewerModel model = Rendered(c.line);
    EXPECT_EQ(model.Text(), c.text) << c.name;
    EXPECT_EQ(model.linkTargets.size(), c.links) << c.name;
  }
}

TEST(MarkdownViewerModel, EscapesOutsideFencesOnly) {
  // Outside: two backslashes give one, an escaped line feed joins two lines, a backslash before
  // a letter or at the very end stays. Inside a fence nothing is escaped.
  const MarkdownViewerModel model = Rendered("a\\\\b \\n\nc\\\nd\n```\nx\\\\y\\\nz\n```\nend\\");
  EXPECT_EQ(model.Text(), "a\\b \\n\nc\nd\nx\\\\y\\\nz\nend\\\n");
}

// Every line, including the empty one after a final line feed, ends with a line feed, so non-empty
// input gains one; only empty input stays empty.
TEST(MarkdownViewerModel, EmptyTextAndFinalLineFeed) {
  EXPECT_EQ(Rendered("").Text(), "");
  EXPECT_EQ(Rendered("a\n").Text(), "a\n\n");
  EXPECT_EQ(Rendered("\n").Text(), "\n\n");
}

// The heading's first letter takes two bytes and the sign before the link takes three, yet each
// counts once. So the link starts at character 13, while 16 bytes precede it.
TEST(MarkdownViewerModel, PositionsCountCharacters) {
  const MarkdownViewerModel model = Rendered("# \xC3\x9C" "bersicht\n\xE2\x82\xAC [x](y)");
  EXPECT_EQ(model.headingAnchors.at("\xC3\x9C" "bersicht"), 0);
  const std::map<std::pair<long, long>, std::string> links = {{{13, 14}, "y"}};  // "Übersicht\n\n€ " before
  EXPECT_EQ(model.linkTargets, links);
}

// A second Render clears the runs, link targets and anchors of the first instead of adding to
// them.
TEST(MarkdownViewerModel, RenderingAgainReplacesEverything) {
  MarkdownViewerModel model;
  model.Render("# A\n[x](y)");
  model.Render("plain");
  EXPECT_EQ(model.Text(), "plain\n");
  EXPECT_TRUE(model.Runs().empty());
  EXPECT_TRUE(model.linkTargets.empty());
  EXPECT_TRUE(model.headingAnchors.empty());
}

// LookOf maps each style to its font size in points, weight, underline, pitch and colours.
TEST(MarkdownViewerModel, LooksOfTheStyles) {
  EXPECT_EQ(LookOf(Style::Normal).points, 10);
  EXPECT_FALSE(LookOf(Style::Normal).bold);
  EXPECT_TRUE(LookOf(Style::Bold).bold);
  EXPECT_EQ(LookOf(Style::Heading1).points, 16);
  EXPECT_EQ(LookOf(Style::Heading1).text, (RgbColour{44, 62, 80}));
  EXPECT_EQ(LookOf(Style::Heading2).text, (RgbColour{52, 73, 94}));
  EXPECT_EQ(LookOf(Style::Heading3).points, 12);
  EXPECT_TRUE(LookOf(Style::Code).fixedPitch);
  EXPECT_EQ(LookOf(Style::Code).background, (RgbColour{240, 240, 240}));
  EXPECT_TRUE(LookOf(Style::Link).underlined);
  EXPECT_EQ(LookOf(Style::Link).text, (RgbColour{0, 0, 255}));
}

}  // namespace
}  // namespace Tarnwell
