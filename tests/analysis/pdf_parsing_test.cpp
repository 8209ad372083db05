// The pieces of PDF text extraction: strings, the content interpreter, code tables, objects
// and dictionaries, and Flate decoding.
#include <gtest/gtest.h>

#include <string>

#include "analysis/pdf_code_tables.h"
#include "analysis/pdf_content.h"
#include "analysis/pdf_differences.h"
#include "analysis/pdf_inflate.h"
#include "analysis/pdf_objects.h"
#include "pdf_fixtures.h"

namespace Tarnwell::Pdf {
namespace {

struct StringCase {
  std::string content;
  std::string bytes;
  size_t end;  // the position after the string
};

// Each case gives the input, the bytes read and where the read ends. A backslash before three
// octal digits stops after the third, so in one case the 2 that follows stays a plain character.
// The value 0777 is 511, and its low 8 bits give 255.
TEST(PdfStringTest, LiteralAndHexStrings) {
  const StringCase cases[] = {
      {"(Hello) Tj", "Hello", 7},
      {"(a(b)c)", "a(b)c", 7},
      {R"((\(\)\\\n\r\t\q))", "()\\\n\r\tq", 16},
      {R"((caf\351!))", "caf\xE9!", 10},
      {R"((\0612))", "12", 7},   // at most three octal digits
      {R"((\777))", "\xFF", 6},  // truncated to 8 bits
      {"(a\\\nb)", "a\nb", 6},   // an escaped line feed stands for itself
      {"(open", "open", 5},      // runs to the end of the data
      {"(end\\", "end\\", 5},    // a last backslash is kept
      {"<48 65 6C6C6F>", "Hello", 14},
      {"<4>", "\x40", 3},  // a missing last digit counts as 0
      {"<41\r\n42>", "AB", 8},
      {"<4G>", "\x04", 4},  // a pair stops at its first byte that is no digit
      {"<G4>", std::string(1, '\0'), 4},
      {"<414", "A@", 4},
  };
  // position starts at the opening delimiter. It must end just past the closing one, or at the end
  // of the data when the string never closes; for example, 7 for "(Hello) Tj".
  for (const StringCase& c : cases) {
    size_t position = 0;
    EXPECT_EQ(ParsePdfString(c.content, position), c.bytes) << c.content;
    EXPECT_EQ(position, c.end) << c.content;
  }
}

struct ContentCase {
  std::string content;
  std::string text;
};

// With no font tables and no override, only strings shown inside BT reach the output. A ' shows
// its string and then ends a line. TJ joins its strings and appends a blank, and Tm, Td, T*, TD
// and ET each add a line feed. Outside BT, only ET still ends a line.
TEST(PdfContentTest, ShownStringsAndLineBreaks) {
  const ContentCase cases[] = {
      {"BT (Hello) Tj ET", "Hello\n"},
      {"BT (a) Tj (b) ' ET", "ab\n\n"},
      {"BT 1 2 (y) \" ET", "y\n\n"},
      {"BT [(Hel) -250 (lo)] TJ ET", "Hello \n"},
      {"BT [(a)] ET", "\n"},  // an array without TJ shows nothing
      {"BT 1 0 0 1 72 720 Tm (a) Tj 0 -14 Td (b) Tj T* (c)Tj 5 TD ET", "\na\nb\nc\n\n"},
      {"(outside) Tj ET", "\n"},  // outside BT nothing shows, ET still ends a line
      {"0 0 Td (x) ' [(y)] TJ", ""},
      {"BT <48 69> Tj ET", "Hi\n"},
      {"BT (tab\there\nnext\rline\x01) Tj ET", "tabhere\nnext\nline\n"},
      {"BT (a) (b) Tj ET", "b\n"},  // a string without operator is dropped
      {"BT (a)Tjx ET", "a\n"},
      {"BT /F1 12 Tf (caf\\351) Tj ET", "caf\n"},
      {"BT", ""},
      {"(", ""},
      {"[", ""},
      {"/", ""},
  };
  // Without tables, a tab and control or high bytes are dropped, and a CR becomes a line feed.
  for (const ContentCase& c : cases) EXPECT_EQ(ExtractContentText(c.content, {}, nullptr), c.text) << c.content;
}

// Before any Tf, the printable table applies. Tf selects a font's table by name, and a non-null
// override replaces every table. For example, /Up turns "ab" into "AB" unless the printable
// override is passed.
TEST(PdfContentTest, TablesFromFontsOrTheOverride) {
  FontTables fonts;
  fonts["F1"] = BuildWinAnsiFoldTable();
  CodeTable upper = PrintableTable();
  for (char c = 'a'; c <= 'z'; ++c) upper[static_cast<unsigned char>(c)] = static_cast<unsigned char>(c - 'a' + 'A');
  fonts["Up"] = upper;
  const std::string content =
      "BT (caf\\351) Tj /F1 9.5 Tf (caf\\351) Tj /Up 10 Tf [(ab)] TJ /Missing 10 Tf (\\351) Tj ET";
  EXPECT_EQ(ExtractContentText(content, fonts, nullptr), "cafcafeAB \n");
  CodeTable printable = PrintableTable();
  EXPECT_EQ(ExtractContentText(content, fonts, &printable), "cafcafab \n");
  EXPECT_EQ(ExtractContentText("/F1 Tf", fonts, nullptr), "");
}

TEST(PdfCodeTableTest, WinAnsiFoldsAndDrops) {
  CodeTable fold = BuildWinAnsiFoldTable();
  // BuildWinAnsiFoldTable maps each byte to one ASCII byte or to 0, and MapBytes drops the bytes
  // that map to 0; the loop checks that each listed code is among them. Under PrintableTable, a CR
  // becomes a line feed, and the three bytes after "b" are dropped.
  EXPECT_EQ(MapBytes("caf\xE9 \x93quoted\x94 \x96 na\xEFve \xC6\xF7\xFF\xA0!", fold), "cafe \"quoted\" - naive A/y !");
  for (unsigned char dropped : {0x00, 0x1F, 0x7F, 0x81, 0x8D, 0x90, 0x98, 0x9D, 0x9F, 0xA1, 0xBF})
    EXPECT_EQ(fold[dropped], 0) << int(dropped);
  EXPECT_EQ(MapBytes("a\r\nb\x01\x7F\xE9", PrintableTable()), "a\n\nb");
}

TEST(PdfCodeTableTest, DifferencesNameCodesFromTheGlyphTable) {
  CodeTable table = PrintableTable();
  // A number sets the next code, and each name after it fills that code and moves one on, through
  // GlyphNameByte. Here 200, /bullet, /ffi, /xyz and /Z fill codes 200 to 203, and the unknown
  // /xyz sets 0.
  ApplyDifferences("<< /Differences [32 /space /A /Eacute 200 /bullet /ffi /xyz /Z] >>", table);
  EXPECT_EQ(table[32], ' ');
  EXPECT_EQ(table[33], 'A');
  EXPECT_EQ(table[34], 'E');
  EXPECT_EQ(table[200], '*');
  EXPECT_EQ(table[201], 'f');
  EXPECT_EQ(table[202], 0);
  EXPECT_EQ(table[203], 'Z');
  EXPECT_EQ(table[35], '#');  // untouched
}

TEST(PdfCodeTableTest, DifferencesOutOfRangeChangeNothing) {
  CodeTable table = PrintableTable();
  const CodeTable before = table;
  // A start below 0, above 255 or too large to read makes the names after it change nothing. Text
  // without an array changes nothing either. In the last call, /b would land on code 256 and is
  // dropped, and the pair after the closing bracket is ignored.
  ApplyDifferences("[-1 /A 256 /B 99999999999999999999999 /C /D -99999999999999999999 /E]", table);
  EXPECT_EQ(table, before);
  ApplyDifferences("/Differences 65 /B", table);  // no array
  EXPECT_EQ(table, before);
  ApplyDifferences("[255 /a /b] 0 /c", table);
  EXPECT_EQ(table[255], 'a');
  EXPECT_EQ(table[0], 0);
}

// GlyphNameByte gives one ASCII byte or 0. ellipsis and the uni form give 0, while the
// one-character name % maps to itself.
TEST(PdfCodeTableTest, GlyphNames) {
  EXPECT_EQ(GlyphNameByte("quotedblleft"), '"');
  EXPECT_EQ(GlyphNameByte("germandbls"), 's');
  EXPECT_EQ(GlyphNameByte("ydieresis"), 'y');
  EXPECT_EQ(GlyphNameByte("ellipsis"), 0);
  EXPECT_EQ(GlyphNameByte("%"), '%');
  EXPECT_EQ(GlyphNameByte("uni00E9"), 0);
}

// Headers count only on lines after the first. Leading blanks and CR are allowed, and so is a
// generation other than 0. The header must have single spaces and must be followed by a blank, a
// non-letter or the end. Numbers too large to fit are skipped. Each offset points at the object
// number.
TEST(PdfObjectTest, HeadersAreFoundOnLinesAfterTheFirst) {
  const std::string file =
      "1 0 obj first line is never a header\n"
      "2 0 obj\n"
      " \r 3 12 obj<<>>\n"
      "4 0 objx\n"
      "5  0 obj\n"
      "6 0 obj \n"
      "99999999999 0 obj\n"
      "7 99999999999 obj\n"
      "2 0 obj\n"
      "8 0 obj";
  ObjectIndex index = FindObjectOffsets(file);
  std::vector<int32_t> numbers;
  for (const auto& [number, offset] : index.offsets) numbers.push_back(number);
  EXPECT_EQ(numbers, (std::vector<int32_t>{2, 3, 6, 8}));
  EXPECT_EQ(index.offsets[3], file.find("3 12"));
  EXPECT_EQ(index.offsets[2], file.rfind("2 0 obj"));  // the last header wins
}

// The object text starts after its header's line feed, so text on the header line is skipped, and
// it stops before endobj or the next header. Object 3 has no line feed after its header and comes
// out empty, as does the unknown object 4.
TEST(PdfObjectTest, ObjectTextEndsAtEndobjOrTheNextHeader) {
  const std::string file =
      "%PDF-1.4\n"
      "1 0 obj << /A 1 >>\n<< /Body 1 >>\nendobj\n"
      "2 0 obj\n<< /NoEnd 2 >>\n"
      "3 0 obj << /Last 3 >>";
  ObjectIndex index = FindObjectOffsets(file);
  EXPECT_EQ(GetObjectText(file, index, 1), "<< /Body 1 >>\n");
  EXPECT_EQ(GetObjectText(file, index, 2), "<< /NoEnd 2 >>\n");
  EXPECT_EQ(GetObjectText(file, index, 3), "");  // its header line has no line feed
  EXPECT_EQ(GetObjectText(file, index, 4), "");
}

struct DictCase {
  std::string dict;
  std::string key;
  std::string value;
};

// A key must match a whole name, so /Font_x and /FontB are passed over. Nested << >> and [ ]
// values come back whole, and an unclosed one runs to the end. A name value ends at ] or a blank,
// is kept as written, and a hex string value comes back empty.
TEST(PdfObjectTest, DictionaryValues) {
  const DictCase cases[] = {
      {"<< /Type /Page /Contents 4 0 R >>", "Type", "/Page"},
      {"<< /Type/Page/Contents 4 0 R>>", "Contents", "4 0 R"},
      {"<< /Contents\r\n  12 0 R \r\n/X 1 >>", "Contents", "12 0 R"},
      {"<< /Font_x 1 /FontB 2 /Font << /F1 5 0 R /In << /A 1 >> >> >>", "Font", "<< /F1 5 0 R /In << /A 1 >> >>"},
      {"<< /Kids [1 0 R [2 0 R] 3 0 R] >>", "Kids", "[1 0 R [2 0 R] 3 0 R]"},
      {"<< /Open << /A [1", "Open", "<< /A [1"},
      {"<< /Hex <414243> >>", "Hex", ""},
      {"<< /Missing 1 >>", "Absent", ""},
      {"<< /Key", "Key", ""},
      {"<< /Name /A#20B] >>", "Name", "/A#20B"},
  };
  for (const DictCase& c : cases) EXPECT_EQ(GetDictValue(c.dict, c.key), c.value) << c.dict << " " << c.key;
}

// Five outcomes: complete data, data cut in half, a cap one byte too small, non-zlib input and
// empty input. The same output string is reused across the calls.
TEST(PdfInflateTest, OutcomesOfCompleteCutCorruptAndOversizeData) {
  std::string text(100000, 'x');
  for (size_t at = 0; at < text.size(); at += 7) text[at] = static_cast<char>('a' + at % 26);
  std::string compressed = TestKit::Deflate(text);
  std::string output;
  EXPECT_EQ(InflateStream(compressed, output, text.size()), InflateOutcome::kComplete);
  EXPECT_EQ(output, text);

  // A cut stream is truncated and keeps what was decoded so far, a leading part of the text.
  EXPECT_EQ(InflateStream(compressed.substr(0, compressed.size() / 2), output, text.size()),
            InflateOutcome::kTruncated);
  EXPECT_GT(output.size(), 0u);
  EXPECT_EQ(output, text.substr(0, output.size()));

  // Exceeding the cap by one byte gives kTooLarge and clears output, so no partial result is kept.
  EXPECT_EQ(InflateStream(compressed, output, text.size() - 1), InflateOutcome::kTooLarge);
  EXPECT_EQ(output, "");
  EXPECT_EQ(InflateStream("not zlib data", output, 1000), InflateOutcome::kCorrupt);
  // Empty input counts as truncated, not as corrupt.
  EXPECT_EQ(InflateStream("", output, 1000), InflateOutcome::kTruncated);
  // A zlib header that asks for a preset dictionary (FDICT set, check bits valid).
  EXPECT_EQ(InflateStream(std::string("\x78\xBB\x00\x00\x00\x01", 6), output, 1000), InflateOutcome::kCorrupt);
}

// 4 MiB of zeros are fed against a 256 KiB cap. The call must stop with kTooLarge without the
// output's capacity passing 1 MiB, so output is never sized to the full decoded length.
TEST(PdfInflateTest, ABombStopsAtTheCap) {
  std::string compressed = TestKit::Deflate(std::string(size_t{4} << 20, '\0'));  // 4 MiB in about 4 KiB
  std::string output;
  EXPECT_EQ(InflateStream(compressed, output, size_t{256} << 10), InflateOutcome::kTooLarge);
  EXPECT_LE(output.capacity(), size_t{1} << 20);
}

}  // namespace
}  // namespace Tarnwell::Pdf
