/*
 * Tests the static services of SyntaxHighlighter and its colour lookup. These cover detecting a
 * language from a file name, the name and extension tables per language code, and which codes get
 * tokens at all. They also cover mapping each TokenKind to a field of the public colours member,
 * and refusing a text whose length does not fit int32 offsets.
 */
#include "presentation/syntax_highlighter.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>

#include "support/log_capture.h"

namespace Tarnwell {
namespace {

// Only the text after the last dot of the whole path counts, compared without regard to case and
// matched exactly. So a folder's dot, a trailing space or an extra letter gives None. A leading
// dot, as in ".bashrc", makes the rest of the name the extension.
TEST(SyntaxHighlighterTest, DetectsTheLanguageByTheTextAfterTheLastDot) {
  const struct {
    const char* name;
    SyntaxLanguage language;
  } cases[] = {
      {"", SyntaxLanguage::None},
      {"Makefile", SyntaxLanguage::None},
      {"notes.", SyntaxLanguage::None},             // an empty extension never matches
      {"archive.tar.gz", SyntaxLanguage::None},     // only "gz" counts
      {"src.old/Makefile", SyntaxLanguage::None},   // a dot in a folder name counts: "old/makefile"
      {".bashrc", SyntaxLanguage::Shell},
      {"x.BASHRC", SyntaxLanguage::Shell},
      {".profile", SyntaxLanguage::Shell},
      {"Main.CPP", SyntaxLanguage::Cpp},
      {"util.H", SyntaxLanguage::Cpp},              // h is C++, never C
      {"util.c", SyntaxLanguage::C},
      {"app.config", SyntaxLanguage::Xml},
      {"app.conf", SyntaxLanguage::Ini},
      {"settings.properties", SyntaxLanguage::Ini},
      {"lib.gemspec", SyntaxLanguage::Ruby},
      {"map.geojson", SyntaxLanguage::Json},
      {"dir.d/script.ps1", SyntaxLanguage::PowerShell},
      {"page.PHTML", SyntaxLanguage::Php},
      {"style.scss", SyntaxLanguage::Css},
      {"README.md", SyntaxLanguage::Markdown},
      {"Cargo.toml", SyntaxLanguage::Toml},
      {"init.lua", SyntaxLanguage::Lua},
      {"Module.pm", SyntaxLanguage::Perl},
      {"x.cppx", SyntaxLanguage::None},             // the length counts too
      {"x.c ", SyntaxLanguage::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SyntaxHighlighter::DetectLanguage(c.name), c.language) << '"' << c.name << '"';
}

TEST(SyntaxHighlighterTest, EveryLanguageHasANameAndExtensionsThatDetectIt) {
  EXPECT_EQ(SyntaxHighlighter::LanguageName(SyntaxLanguage::Cpp), "C++");
  EXPECT_EQ(SyntaxHighlighter::LanguageName(SyntaxLanguage::CSharp), "C#");
  EXPECT_EQ(SyntaxHighlighter::LanguageName(SyntaxLanguage::Perl), "Perl");
  // Codes 0, 28, 29 and -1 have no name. The loop below covers 1 to 27, and each code must detect
  // back from every extension it lists, so an extension listed under two codes fails here.
  for (int32_t code : {0, 28, 29, -1}) EXPECT_EQ(SyntaxHighlighter::LanguageName(static_cast<SyntaxLanguage>(code)), "");
  EXPECT_EQ(SyntaxHighlighter::ExtensionsOf(SyntaxLanguage::Markdown), (std::vector<std::string>{"md", "markdown", "mdx"}));
  for (int32_t code = 1; code <= 27; ++code) {
    const auto language = static_cast<SyntaxLanguage>(code);
    EXPECT_FALSE(SyntaxHighlighter::LanguageName(language).empty()) << code;
    const std::vector<std::string> extensions = SyntaxHighlighter::ExtensionsOf(language);
    EXPECT_FALSE(extensions.empty()) << code;
    for (const std::string& extension : extensions)
      EXPECT_EQ(SyntaxHighlighter::DetectLanguage("f." + extension), language) << extension;
  }
}

TEST(SyntaxHighlighterTest, LanguagesWithoutATokenizerGiveNoTokens) {
  const std::string text = "int x = 1; // \"s\" <b>\n";
  // Codes 16 and 19 are within the named range yet give no tokens, just like unnamed codes. An
  // empty result therefore does not by itself mean the code is unknown.
  for (int32_t code : {0, 16, 19, 28, 29, -1, 1000})
    EXPECT_TRUE(SyntaxHighlighter::TokenizeLine(text, static_cast<SyntaxLanguage>(code)).empty()) << code;
  EXPECT_FALSE(SyntaxHighlighter::TokenizeLine(text, SyntaxLanguage::Cpp).empty());
}

TEST(SyntaxHighlighterTest, EveryKindMapsToItsColourFromTheCurrentSet) {
  SyntaxHighlighter highlighter;
  const struct {
    int32_t kind;
    wxColour colour;
  } defaults[] = {
      {1, {0, 0, 255}},    {2, {43, 145, 175}}, {3, {163, 21, 21}}, {4, {163, 21, 21}}, {5, {9, 134, 88}},
      {6, {0, 128, 0}},    {7, {100, 60, 140}}, {8, {50, 50, 50}},  {9, {121, 94, 38}}, {10, {0, 112, 193}},
      {0, {0, 0, 0}},      {11, {0, 0, 0}},     {12, {0, 0, 0}},    {-1, {0, 0, 0}},
  };
  for (const auto& d : defaults) {
    const wxColour colour = highlighter.GetTokenColour(static_cast<TokenKind>(d.kind));
    EXPECT_EQ(colour, d.colour) << "kind " << d.kind;
    EXPECT_EQ(colour.Alpha(), 255) << "kind " << d.kind;
  }

  // A default-constructed SyntaxColours already holds the default set, so Keyword keeps its
  // default colour. Only the two changed fields move. Assigning the public member takes effect on
  // the next lookup with no other call.
  SyntaxColours other;
  other.stringColour = wxColour(1, 2, 3);
  other.plainColour = wxColour(200, 200, 200);
  highlighter.colours = other;
  EXPECT_EQ(highlighter.GetTokenColour(TokenKind::Character), wxColour(1, 2, 3));
  EXPECT_EQ(highlighter.GetTokenColour(TokenKind::Identifier), wxColour(200, 200, 200));
  EXPECT_EQ(highlighter.GetTokenColour(TokenKind::Keyword), wxColour(0, 0, 255));
}

// Offsets are int32, so a text of 2 GiB must be refused, not tokenized with wrapped offsets.
// The pages are reserved, never touched, so the test needs no memory.
TEST(SyntaxHighlighterTest, ATextOfTwoGibibytesIsRefusedWithOneLogLine) {
  // 2^31 is 2147483648 bytes, one more than the largest int32. It is the smallest length whose
  // offsets would wrap.
  const size_t size = size_t{1} << 31;
  void* pages = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  // Where the address space cannot be reserved, the test is skipped rather than failed.
  if (pages == MAP_FAILED) GTEST_SKIP() << "cannot reserve 2 GiB of address space";
  TestKit::LogCapture log;
  const std::string_view text(static_cast<const char*>(pages), size);
  EXPECT_TRUE(SyntaxHighlighter::TokenizeLine(text, SyntaxLanguage::Cpp).empty());
  // Exactly one warning is expected, and it states the byte count in full. The refusal is
  // therefore logged once per call, with no tokens returned.
  EXPECT_EQ(log.Count("too large to highlight"), 1u);
  EXPECT_TRUE(log.HasLine("WARNING", "SyntaxHighlighter: a text of 2147483648 bytes"));
  munmap(pages, size);
}

}  // namespace
}  // namespace Tarnwell
