/*
 * Checks the low-level scanners of SyntaxHighlighter and its literal words per language. All
 * scanners share one shape: given the text and a position, they say whether a token starts there,
 * fill the output on a match and move the position past it. Wrapping each in a std::function with
 * that shape lets one loop check the match, the output and the new position for every row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "presentation/syntax_highlighter.h"

namespace Tarnwell {
namespace {

using Scan = std::function<bool(std::string_view, size_t&, std::string&)>;

// Each lambda fixes the quote byte or the delimiters, so these scanners fit the common
// three-argument shape. The identifier and number scanners already have that shape and are taken
// as they are.
const Scan quotedApostrophe = [](std::string_view t, size_t& p, std::string& o) {
  return SyntaxHighlighter::ScanQuoted(t, p, '\'', o);
};
const Scan blockComment = [](std::string_view t, size_t& p, std::string& o) {
  return SyntaxHighlighter::ScanDelimited(t, p, "/*", "*/", o);
};
const Scan lineComment = [](std::string_view t, size_t& p, std::string& o) {
  return SyntaxHighlighter::ScanLineComment(t, p, "//", o);
};
const Scan identifier = SyntaxHighlighter::ScanIdentifier;
const Scan number = SyntaxHighlighter::ScanNumber;

// A row points at one of the shared wrappers, then gives the start offset, whether a match is
// expected and the expected output.
struct ScanCase {
  const char* name;
  const Scan* scan;
  std::string text;
  size_t from;
  bool match;
  std::string out;  // on a match; otherwise what out must still hold
};

// Each row: a scan at a position, whether it matches, what it consumed, and that the position
// then stands right after the consumed bytes (or stays put without a match).
TEST(SyntaxScanningTest, ScanningOperationsConsumeExactlyTheirBytes) {
  // Without a match, the quoted, delimited and line-comment scanners leave out as they found it,
  // while the identifier and number scanners empty it. A doubled quote is two quoted texts here.
  // The number scanner takes one suffix letter, no exponent sign and no check of form.
  const ScanCase cases[] = {
      {"quoted with an escaped quote", &quotedApostrophe, "'a\\'b' c", 0, true, "'a\\'b'"},
      {"doubled quote is two texts", &quotedApostrophe, "'it''s'", 0, true, "'it'"},
      {"doubled quote, second text", &quotedApostrophe, "'it''s'", 4, true, "'s'"},
      {"unclosed quote runs to the end", &quotedApostrophe, "'ab", 0, true, "'ab"},
      {"final backslash stays inside", &quotedApostrophe, "'ab\\", 0, true, "'ab\\"},
      {"quote spans a line feed", &quotedApostrophe, "'ab\nc' d", 0, true, "'ab\nc'"},
      {"quote needs its byte", &quotedApostrophe, "\"ab\"", 0, false, "keep"},
      {"block comment", &blockComment, "/* x */ y", 0, true, "/* x */"},
      {"block comment over lines", &blockComment, "/* x\ny */ z", 0, true, "/* x\ny */"},
      {"unclosed block comment", &blockComment, "/* x", 0, true, "/* x"},
      {"closer never shares the opener", &blockComment, "/*/ x */", 0, true, "/*/ x */"},
      {"opener must be whole", &blockComment, "/", 0, false, "keep"},
      {"line comment stops at the line feed", &lineComment, "a // b\nc", 2, true, "// b"},
      {"line comment not at its opener", &lineComment, "a // b\nc", 0, false, "keep"},
      {"line comment at the end", &lineComment, "//", 0, true, "//"},
      {"identifier with $ and _", &identifier, "$x1_y z", 0, true, "$x1_y"},
      {"identifier never starts with a digit", &identifier, "1ab", 0, false, ""},
      {"number with suffix", &number, "0x1Fu;", 0, true, "0x1Fu"},
      {"exponent sign is not taken", &number, "1e-5", 0, true, "1e"},
      {"one suffix letter only", &number, "10UL", 0, true, "10U"},
      {"form is not checked", &number, "1.2.3", 0, true, "1.2.3"},
      {"float suffix is a hex letter", &number, "3.14f;", 0, true, "3.14f"},
      {"digit separator ends it", &number, "1_000", 0, true, "1"},
      {"lone minus", &number, "-", 0, true, "-"},
      {"negative number", &number, "-2.5e3,", 0, true, "-2.5e3"},
      {"number needs a byte of its own", &number, " 1", 0, false, ""},
      {"past the end", &number, "1", 1, false, ""},
  };
  for (const ScanCase& c : cases) {
    size_t position = c.from;
    // Out starts as "keep" on every row, which tells a scanner that leaves out alone on failure
    // from one that clears it.
    std::string out = "keep";
    const bool matched = (*c.scan)(c.text, position, out);
    EXPECT_EQ(matched, c.match) << c.name;
    EXPECT_EQ(out, c.out) << c.name;
    // On a match the position must move by exactly the output's length. For example, "'a\'b'" is 6
    // bytes, so the position goes from 0 to 6. Without a match the position stays at the start.
    EXPECT_EQ(position, matched ? c.from + c.out.size() : c.from) << c.name;
  }
}

// Literal words depend on the language code and on case. Codes without literals, and codes outside
// the range, give false even for "true", and the empty word never matches.
TEST(SyntaxScanningTest, LiteralWordsArePerLanguageAndCaseSensitive) {
  const struct {
    const char* word;
    int32_t code;
    bool literal;
  } cases[] = {
      {"nullptr", 1, true},   {"NULL", 1, true},       {"True", 1, false},  {"True", 3, true},
      {"None", 3, true},      {"none", 3, false},      {"undefined", 4, true}, {"NaN", 5, true},
      {"null", 5, true},      {"nil", 8, true},        {"iota", 8, true},   {"Some", 9, true},
      {"Err", 9, true},       {"null", 10, true},      {"null", 12, true},  {"nil", 14, true},
      {"__FILE__", 14, true}, {"self", 14, true},      {"nil", 26, true},   {"null", 26, false},
      {"true", 11, false},    {"true", 13, false},     {"nil", 27, false},  {"true", 2, false},
      {"true", 28, false},    {"true", 0, false},      {"true", -5, false}, {"", 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SyntaxHighlighter::IsLiteralWord(c.word, static_cast<SyntaxLanguage>(c.code)), c.literal)
        << '"' << c.word << "\" with " << c.code;
}

}  // namespace
}  // namespace Tarnwell
