/*
 * Turns PDF glyph names and /Differences arrays into entries of a CodeTable. GlyphNameByte
 * searches a table of 177 rows in order and falls back to the character of a one-character name.
 * ApplyDifferences walks the array text once with a current code: each number sets it and each
 * name writes the entry and moves it on. ReadCode saturates large numbers, so moving the code on
 * cannot overflow, and the 0 to 255 check keeps such codes out of the table.
 */
#include "analysis/pdf_differences.h"

#include <cstdint>
#include <iterator>

#include "platform/ascii_text.h"

namespace Tarnwell::Pdf {
namespace {

// One row of the glyph table. An output of 0 makes the code dropped by MapBytes.
struct GlyphName {
  std::string_view name;
  char output;
};

// Searched front to back; the first row with the name wins.
// clang-format off
constexpr GlyphName kGlyphNames[] = {
    {"space", ' '}, {"exclam", '!'}, {"quotedbl", '"'}, {"numbersign", '#'}, {"dollar", '$'},
    {"percent", '%'}, {"ampersand", '&'}, {"quotesingle", '\''}, {"parenleft", '('}, {"parenright", ')'},
    {"asterisk", '*'}, {"plus", '+'}, {"comma", ','}, {"hyphen", '-'}, {"period", '.'}, {"slash", '/'},
    {"zero", '0'}, {"one", '1'}, {"two", '2'}, {"three", '3'}, {"four", '4'}, {"five", '5'}, {"six", '6'},
    {"seven", '7'}, {"eight", '8'}, {"nine", '9'}, {"colon", ':'}, {"semicolon", ';'}, {"less", '<'},
    {"equal", '='}, {"greater", '>'}, {"question", '?'}, {"at", '@'},
    {"A", 'A'}, {"B", 'B'}, {"C", 'C'}, {"D", 'D'}, {"E", 'E'}, {"F", 'F'}, {"G", 'G'}, {"H", 'H'}, {"I", 'I'},
    {"J", 'J'}, {"K", 'K'}, {"L", 'L'}, {"M", 'M'}, {"N", 'N'}, {"O", 'O'}, {"P", 'P'}, {"Q", 'Q'}, {"R", 'R'},
    {"S", 'S'}, {"T", 'T'}, {"U", 'U'}, {"V", 'V'}, {"W", 'W'}, {"X", 'X'}, {"Y", 'Y'}, {"Z", 'Z'},
    {"bracketleft", '['}, {"backslash", '\\'}, {"bracketright", ']'}, {"asciicircum", '^'},
    {"underscore", '_'}, {"grave", '`'},
    {"a", 'a'}, {"b", 'b'}, {"c", 'c'}, {"d", 'd'}, {"e", 'e'}, {"f", 'f'}, {"g", 'g'}, {"h", 'h'}, {"i", 'i'},
    {"j", 'j'}, {"k", 'k'}, {"l", 'l'}, {"m", 'm'}, {"n", 'n'}, {"o", 'o'}, {"p", 'p'}, {"q", 'q'}, {"r", 'r'},
    {"s", 's'}, {"t", 't'}, {"u", 'u'}, {"v", 'v'}, {"w", 'w'}, {"x", 'x'}, {"y", 'y'}, {"z", 'z'},
    {"braceleft", '{'}, {"bar", '|'}, {"braceright", '}'}, {"asciitilde", '~'},
    // Punctuation and symbols.
    {"endash", '-'}, {"emdash", '-'}, {"minus", '-'}, {"quotedblleft", '"'}, {"quotedblright", '"'},
    {"quoteleft", '\''}, {"quoteright", '\''}, {"bullet", '*'}, {"ellipsis", 0}, {"registered", 'R'},
    {"trademark", 'T'}, {"copyright", 'C'}, {"degree", 0}, {"multiply", 'x'}, {"divide", '/'},
    // Accented capitals.
    {"Agrave", 'A'}, {"Aacute", 'A'}, {"Acircumflex", 'A'}, {"Atilde", 'A'}, {"Adieresis", 'A'},
    {"Aring", 'A'}, {"AE", 'A'}, {"Ccedilla", 'C'}, {"Egrave", 'E'}, {"Eacute", 'E'}, {"Ecircumflex", 'E'},
    {"Edieresis", 'E'}, {"Igrave", 'I'}, {"Iacute", 'I'}, {"Icircumflex", 'I'}, {"Idieresis", 'I'},
    {"Eth", 'D'}, {"Ntilde", 'N'}, {"Ograve", 'O'}, {"Oacute", 'O'}, {"Ocircumflex", 'O'}, {"Otilde", 'O'},
    {"Odieresis", 'O'}, {"Oslash", 'O'}, {"Ugrave", 'U'}, {"Uacute", 'U'}, {"Ucircumflex", 'U'},
    {"Udieresis", 'U'}, {"Yacute", 'Y'}, {"Thorn", 'T'}, {"germandbls", 's'},
    // Accented small letters.
    {"agrave", 'a'}, {"aacute", 'a'}, {"acircumflex", 'a'}, {"atilde", 'a'}, {"adieresis", 'a'},
    {"aring", 'a'}, {"ae", 'a'}, {"ccedilla", 'c'}, {"egrave", 'e'}, {"eacute", 'e'}, {"ecircumflex", 'e'},
    {"edieresis", 'e'}, {"igrave", 'i'}, {"iacute", 'i'}, {"icircumflex", 'i'}, {"idieresis", 'i'},
    {"eth", 'd'}, {"ntilde", 'n'}, {"ograve", 'o'}, {"oacute", 'o'}, {"ocircumflex", 'o'}, {"otilde", 'o'},
    {"odieresis", 'o'}, {"oslash", 'o'}, {"ugrave", 'u'}, {"uacute", 'u'}, {"ucircumflex", 'u'},
    {"udieresis", 'u'}, {"yacute", 'y'}, {"thorn", 't'}, {"ydieresis", 'y'},
    // Ligatures.
    {"fi", 'f'}, {"fl", 'f'}, {"ff", 'f'}, {"ffi", 'f'}, {"ffl", 'f'},
};
// clang-format on
static_assert(std::size(kGlyphNames) == 177);

// A name runs until white space, the next '/' or the closing ']', so "/A/B" gives two names.
bool EndsGlyphName(char c) { return IsAsciiSpace(c) || c == '/' || c == ']'; }

// Any code beyond this stands for "out of range": it stays out of range however often it is
// counted up, and never overflows.
constexpr int64_t kOutOfRangeCode = int64_t{1} << 48;

// The decimal number at text[at] with an optional '-', saturated to ±kOutOfRangeCode; at is
// moved past it.
int64_t ReadCode(std::string_view text, size_t& at) {
  // text[at] is read without a bounds check, so at must lie inside text. ApplyDifferences calls
  // this only on a digit or a '-'.
  bool negative = text[at] == '-';
  if (negative) ++at;
  int64_t code = 0;
  // Once code reaches kOutOfRangeCode it stays there. Below it, one step gives at most code * 10 +
  // 9, which is under 2^52 and far from the int64 limit.
  for (; at < text.size() && IsAsciiDigit(text[at]); ++at)
    code = code >= kOutOfRangeCode ? kOutOfRangeCode : code * 10 + (text[at] - '0');
  // A lone '-' with no digits reads as 0.
  return negative ? -code : code;
}

}  // namespace

unsigned char GlyphNameByte(std::string_view name) {
  // Names are compared exactly and case matters, so "a" and "A" match different rows.
  for (const GlyphName& glyph : kGlyphNames)
    if (glyph.name == name) return static_cast<unsigned char>(glyph.output);
  // A one-character name missing from the table gives itself, so "1" gives '1'. A longer unknown
  // name such as "dagger" gives 0, which drops the code.
  return name.size() == 1 ? static_cast<unsigned char>(name[0]) : 0;
}

void ApplyDifferences(std::string_view text, CodeTable& table) {
  // Text before the first '[' is ignored.
  size_t at = text.find('[');
  if (at == std::string_view::npos) return;
  ++at;
  // The current code is 0 until the array's first number.
  int64_t code = 0;
  while (at < text.size()) {
    char c = text[at];
    if (IsBlank(c)) {
      ++at;
    } else if (c == ']') {
      // The array's ']' ends the edits, and nothing after it is read.
      return;
    } else if (IsAsciiDigit(c) || c == '-') {
      // A number only sets the current code. For example, "[32 /space /exclam]" maps 32 to ' ' and
      // 33 to '!'.
      code = ReadCode(text, at);
    } else if (c == '/') {
      size_t end = ++at;
      while (end < text.size() && !EndsGlyphName(text[end])) ++end;
      // Negative codes, codes over 255 and saturated values write nothing.
      if (code >= 0 && code <= 255) table[static_cast<size_t>(code)] = GlyphNameByte(text.substr(at, end - at));
      // The code counts up after every name, whether it was written or not, so consecutive names
      // fill consecutive codes.
      ++code;
      at = end;
    } else {
      // Any other byte is stepped over on its own, so a stray token does not stop the walk.
      ++at;
    }
  }
}

}  // namespace Tarnwell::Pdf
