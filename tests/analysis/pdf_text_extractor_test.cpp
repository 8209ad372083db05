// Whole PDF files, hand-written, through PdfTextExtractor::ExtractText.
#include "analysis/pdf_text_extractor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_fixtures.h"
#include "support/log_capture.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::OnePagePdf;
using TestKit::PdfFile;
using TestKit::PdfObject;
using TestKit::PdfPageObject;
using TestKit::PdfStreamObject;
using TestKit::ScopedSetting;

// Writes hand-built PDF bytes to a temporary file and checks the exact string
// PdfTextExtractor::ExtractText returns: a "--- Page N ---" header per text-bearing stream
// followed by its text, or one of the fixed notices below. The TestKit PDF helpers assemble the
// bytes, and Catalog supplies objects 1 and 2 so a test only adds pages and streams. Cases cover
// header and encryption checks, encoding modes, font encodings, page order, content arrays, Flate
// streams, damaged objects, out-of-range numbers and the size caps that ScopedSetting sets for a
// single test.
const std::string kNotPdf = "[Not a valid PDF file]\n";
const std::string kEncrypted = "[Encrypted PDF - cannot extract text without a password]\n";
const std::string kNoText = "[No text content found - PDF may be image-only or scanned]\n";

class PdfTextExtractorTest : public ::testing::Test {
 protected:
  // Every call overwrites the same file.pdf, so one test may extract several files in turn; mode
  // defaults to kAuto.
  std::string Extract(const std::string& bytes, PdfEncodingMode mode = PdfEncodingMode::kAuto) {
    std::string path = dir_ / "file.pdf";
    TestKit::WriteFile(path, bytes);
    return PdfTextExtractor::ExtractText(path, mode);
  }

  static std::string Catalog() {
    // The /Pages node lists no Kids: the tests below get several pages from it anyway, through
    // their own /Type /Page objects.
    return PdfObject(1, "<< /Type /Catalog /Pages 2 0 R >>") + PdfObject(2, "<< /Type /Pages /Count 1 >>");
  }

  TestKit::ScopedTempDir dir_;
};

TEST_F(PdfTextExtractorTest, Notices) {
  const std::string page = OnePagePdf("BT (Hello) Tj ET");
  struct Case {
    std::string bytes;
    std::string result;
  };
  // A bare "%PDF", an empty file and a header not at byte 0 are not PDFs; "%PDF-1.7\n" alone
  // passes the header check but shows no text, as does a page that only draws an image.
  const Case cases[] = {
      {"%PDF", kNotPdf},
      {"", kNotPdf},
      {"Hello, %PDF-1.4 world", kNotPdf},
      {page + "trailer << /Encrypt 9 0 R >>\n", kEncrypted},
      {OnePagePdf("q 1 0 0 1 0 0 cm /Im1 Do Q"), kNoText},
      {"%PDF-1.7\n", kNoText},
  };
  for (const Case& c : cases) EXPECT_EQ(Extract(c.bytes), c.result) << c.bytes;
  // The line feed of an ET alone is text.
  EXPECT_EQ(Extract(OnePagePdf("BT ET")), "--- Page 1 ---\n\n\n");
}

TEST_F(PdfTextExtractorTest, AFileThatCannotBeReadGivesNothingAndALogLine) {
  TestKit::LogCapture log;
  std::string missing = dir_ / "missing.pdf";
  EXPECT_EQ(PdfTextExtractor::ExtractText(missing, PdfEncodingMode::kAuto), "");
  EXPECT_TRUE(log.HasLine("ERROR", "PdfTextExtractor: cannot open " + missing));
  // A folder in place of a file follows the same path as a missing one: an empty result and an
  // ERROR line.
  EXPECT_EQ(PdfTextExtractor::ExtractText(dir_.Path(), PdfEncodingMode::kAuto), "");
  EXPECT_TRUE(log.HasLine("ERROR", "PdfTextExtractor: cannot open " + dir_.Path()));
}

TEST_F(PdfTextExtractorTest, OneShownStringMakesOnePage) {
  EXPECT_EQ(Extract(OnePagePdf("BT (Hello) Tj ET")), "--- Page 1 ---\nHello\n\n");
  // The -250 in the TJ array leaves no gap between Hel and lo; the line comes out as "Hello " with
  // one trailing space.
  EXPECT_EQ(Extract(OnePagePdf("BT\n/F1 12 Tf\n[(Hel) -250 (lo)] TJ\nET")), "--- Page 1 ---\nHello \n\n");
}

TEST_F(PdfTextExtractorTest, EncodingModes) {
  const std::string shown = "BT /F1 12 Tf (caf\\351) Tj ET";
  const std::string withFont =
      PdfFile({Catalog(), PdfPageObject(3, 4, "<< /Font << /F1 5 0 R >> >>"), PdfStreamObject(4, shown),
               PdfObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")});
  const std::string withoutFont = OnePagePdf("BT (caf\\351) Tj ET");
  struct Case {
    const std::string& file;
    int32_t mode;
    std::string word;
  };
  // With the WinAnsi font, modes 0, 1, 2 and 7 give "cafe" and mode 3 drops byte \351; without a
  // font, modes 0, 3 and -1 drop it while 1 and 2 still give "cafe".
  const Case cases[] = {
      {withFont, 0, "cafe"},   {withFont, 1, "cafe"},    {withFont, 2, "cafe"},    {withFont, 3, "caf"},
      {withFont, 7, "cafe"},   {withoutFont, 0, "caf"},  {withoutFont, 1, "cafe"}, {withoutFont, 2, "cafe"},
      {withoutFont, 3, "caf"}, {withoutFont, -1, "caf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Extract(c.file, static_cast<PdfEncodingMode>(c.mode)), "--- Page 1 ---\n" + c.word + "\n\n")
        << "mode " << c.mode << (&c.file == &withFont ? " with font" : " without font");
}

TEST_F(PdfTextExtractorTest, FontEncodingsFromTheFile) {
  // Codes 1 to 3 name letters through /Differences, over a printable or a WinAnsi base.
  const std::string shown = "BT /D 10 Tf (\\001\\002\\003\\351) Tj /W 10 Tf (\\001\\351) Tj /S 10 Tf (\\351!) Tj ET";
  // Font resources come through indirect object 6, whose dictionary spans a line break and holds
  // an inline font with no encoding beside D, W and S.
  const std::string file = PdfFile(
      {Catalog(), PdfPageObject(3, 4, "6 0 R"), PdfStreamObject(4, shown),
       PdfObject(6, "<< /Font << /D 7 0 R\n/W 8 0 R /S 9 0 R /Inline << /Type /Font >> >> >>"),
       PdfObject(7, "<< /Type /Font /Encoding 10 0 R >>"),
       PdfObject(8, "<< /Type /Font /Encoding << /BaseEncoding /WinAnsiEncoding /Differences [1 /eacute] >> >>"),
       PdfObject(9, "<< /Type /Font /Encoding /StandardEncoding >>"),
       PdfObject(10, "<< /Type /Encoding /Differences [1 /T /o /p] >>")});
  EXPECT_EQ(Extract(file), "--- Page 1 ---\nTopee!\n\n");
}

TEST_F(PdfTextExtractorTest, PagesComeInFileOrder) {
  const std::string file = PdfFile({Catalog(), PdfPageObject(7, 17), PdfPageObject(3, 13), PdfPageObject(5, 15),
                                    PdfStreamObject(13, "BT (three) Tj ET"), PdfStreamObject(15, "BT (five) Tj ET"),
                                    PdfStreamObject(17, "BT (seven) Tj ET")});
  // Pages follow their position in the file, objects 7, 3, 5, not their object numbers.
  EXPECT_EQ(Extract(file), "--- Page 1 ---\nseven\n\n--- Page 2 ---\nthree\n\n--- Page 3 ---\nfive\n\n");
}

TEST_F(PdfTextExtractorTest, ContentArraysCountEveryStreamThatShowsText) {
  const std::string file = PdfFile({Catalog(), PdfObject(3, "<< /Type /Page /Contents [\n4 0 R\n5 0 R\n] >>"),
                                    PdfObject(6, "<< /Type /Page /Contents [7 0 R 8 0 R 0 0 R 99999999999 0 R] >>"),
                                    PdfStreamObject(4, "BT (one) Tj ET"), PdfStreamObject(5, "BT (two) Tj ET"),
                                    PdfStreamObject(7, "q Q"), PdfStreamObject(8, "BT (three) Tj ET")});
  // Page 3's array gives two pages, one per stream; in page 6's array the q Q stream shows no text
  // and gets no header, and the references to object 0 and 99999999999 add nothing.
  EXPECT_EQ(Extract(file), "--- Page 1 ---\none\n\n--- Page 2 ---\ntwo\n\n--- Page 3 ---\nthree\n\n");
}

TEST_F(PdfTextExtractorTest, FlateContentAndItsFaults) {
  std::string cut = TestKit::Deflate("BT (cut short) Tj ET");
  cut.resize(cut.size() - 4);  // without its checksum: all the text decodes
  const std::string file = PdfFile({Catalog(), PdfPageObject(3, 4), PdfPageObject(5, 6), PdfPageObject(7, 8),
                                    PdfStreamObject(4, "BT (packed) Tj ET", true),
                                    PdfObject(6, "<< /Filter /FlateDecode >>\nstream\nthis is not zlib\nendstream"),
                                    PdfObject(8, "<< /Filter /Fl\n>>\nstream\n" + cut + "\nendstream")});
  // Object 6's stream is not zlib and adds no page, so the truncated stream of page 7 is numbered
  // page 2.
  EXPECT_EQ(Extract(file), "--- Page 1 ---\npacked\n\n--- Page 2 ---\ncut short\n\n");
}

TEST_F(PdfTextExtractorTest, WithoutPagesEveryStreamOfTheFileIsTried) {
  // A stream counts as Flate when the 2048 bytes before it name the filter: the plain streams
  // come first here.
  const std::string file = PdfFile({PdfObject(1, "<< /Type /Catalog >>"), PdfStreamObject(6, "BT (y) Tj ET"),
                                    PdfStreamObject(5, "no text here"), PdfStreamObject(4, "BT (x) Tj ET", true)});
  // Stream 5 shows no text, so y and x become pages 1 and 2 in file order.
  EXPECT_EQ(Extract(file), "--- Page 1 ---\ny\n\n--- Page 2 ---\nx\n\n");
  // A bare stream with no object around it is read as well.
  EXPECT_EQ(Extract("%PDF-1.4\nstream\nBT (z) Tj ET\nendstream"), "--- Page 1 ---\nz\n\n");
  EXPECT_EQ(Extract("%PDF-1.4\nstream BT (z) Tj ET\nendstream"), kNoText);  // no line feed after "stream"
}

TEST_F(PdfTextExtractorTest, AnObjectWithoutEndobjStopsAtTheNextHeader) {
  // Read to the next "endobj", page 3 would hold "/Pages" of object 4 and be no page.
  const std::string file = "%PDF-1.4\n" + std::string("3 0 obj\n<< /Type /Page /Contents 5 0 R >>\n") +
                           PdfObject(4, "<< /Type /Pages /Kids [3 0 R] >>") + PdfStreamObject(5, "BT (found) Tj ET");
  EXPECT_EQ(Extract(file), "--- Page 1 ---\nfound\n\n");
}

TEST_F(PdfTextExtractorTest, NumbersOutOfRangeAreSkipped) {
  const std::string file = PdfFile(
      {Catalog(), PdfObject(3, "<< /Type /Page /Resources 99999999999 0 R /Contents 99999999999 0 R >>"),
       PdfObject(4, "<< /Type /Page /Resources << /Font << /F1 99999999999 0 R >> >> /Contents 6 0 R >>"),
       PdfObject(99999999, "<< /Type /Page /Contents 6 0 R >>"),
       "2147483648 0 obj\n<< /Type /Page /Contents 6 0 R >>\nendobj\n", PdfStreamObject(6, "BT /F1 1 Tf (ok) Tj ET")});
  // Object 3 has no usable content, and of the three pages that point at stream 6, the one
  // numbered 2147483648, one past the largest 32-bit signed int, is dropped.
  EXPECT_EQ(Extract(file), "--- Page 1 ---\nok\n\n--- Page 2 ---\nok\n\n");
}

// Holds the tests that lower a Pdf/ size setting, each through a ScopedSetting local to the test.
class PdfSizeLimitTest : public PdfTextExtractorTest {};

TEST_F(PdfSizeLimitTest, AStreamOverItsCapIsSkipped) {
  ScopedSetting cap("Pdf/MaxStreamBytes", "1000");
  TestKit::LogCapture log;
  const std::string big = "BT (" + std::string(5000, 'b') + ") Tj ET";
  const std::string file = PdfFile({Catalog(), PdfPageObject(3, 4), PdfPageObject(5, 6), PdfStreamObject(4, big, true),
                                    PdfStreamObject(6, "BT (small) Tj ET", true)});
  // The 5000-byte text, tiny once compressed, still trips the 1000-byte cap, so the cap counts
  // decoded bytes; the small stream becomes page 1.
  EXPECT_EQ(Extract(file), "--- Page 1 ---\nsmall\n\n");
  EXPECT_TRUE(log.HasLine("WARNING", "PdfTextExtractor: stream exceeds size limit"));
}

TEST_F(PdfSizeLimitTest, ADocumentStopsDecodingAtItsCap) {
  ScopedSetting cap("Pdf/MaxDocumentBytes", "100");
  TestKit::LogCapture log;
  // One 40-byte stream listed by four pages: the third would pass the document's cap.
  const std::string content = "BT (" + std::string(29, 'w') + ") Tj ET";
  std::vector<std::string> objects = {Catalog(), PdfStreamObject(4, content, true)};
  for (int page = 10; page < 14; ++page) objects.push_back(PdfPageObject(page, 4));
  std::string text = Extract(PdfFile(objects));
  EXPECT_EQ(text, "--- Page 1 ---\n" + std::string(29, 'w') + "\n\n--- Page 2 ---\n" + std::string(29, 'w') + "\n\n");
  // One warning covers both pages left out.
  EXPECT_EQ(log.Count("PdfTextExtractor: document exceeds size limit"), 1u);
}

TEST_F(PdfSizeLimitTest, AFileOverItsCapIsNotRead) {
  ScopedSetting cap("Pdf/MaxFileBytes", "100");
  TestKit::LogCapture log;
  const std::string file = OnePagePdf("BT (Hello) Tj ET");
  ASSERT_GT(file.size(), 100u);
  // A file over the cap gives an empty string rather than a notice.
  EXPECT_EQ(Extract(file), "");
  EXPECT_TRUE(log.HasLine("WARNING", "PdfTextExtractor: file too large: " + (dir_ / "file.pdf")));
}

TEST_F(PdfSizeLimitTest, UnusableSettingsKeepTheDefaults) {
  // Zero, negative and non-numeric values each fall back to defaults large enough for a small
  // page.
  for (const char* value : {"0", "-5", "lots"}) {
    ScopedSetting stream("Pdf/MaxStreamBytes", value);
    ScopedSetting document("Pdf/MaxDocumentBytes", value);
    ScopedSetting file("Pdf/MaxFileBytes", value);
    EXPECT_EQ(Extract(OnePagePdf("BT (Hello) Tj ET")), "--- Page 1 ---\nHello\n\n") << value;
  }
}

}  // namespace
}  // namespace Tarnwell
