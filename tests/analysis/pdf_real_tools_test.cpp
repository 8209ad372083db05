// PDFs written by real tools (ghostscript's ps2pdf, varied with qpdf), their text checked page
// by page against poppler's pdftotext.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/pdf_text_extractor.h"
#include "platform/ascii_text.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::RunShell;
using TestKit::ShellQuote;

// Standard-14 fonts and ASCII only: no quote characters, which the standard encoding draws as
// typographic quotes.
const char* const kPostScript = R"(%!PS
/Helvetica findfont 14 scalefont setfont
72 720 moveto (Tarnwell compares trees of files side by side.) show
72 700 moveto (Brackets \(round\), [square] and {curly}; a backslash \\ too.) show
72 680 moveto (Numbers 0123456789 and signs: + = < > / @ # $ % & * _ | ~ ^) show
showpage
/Times-Roman findfont 12 scalefont setfont
72 720 moveto 1 0 (Spaced letters with ashow.) ashow
72 700 moveto 3 0 32 (Word spacing through widthshow here.) widthshow
72 680 moveto (Left) show 40 0 rmoveto (and right on one line.) show
showpage
/Courier-Bold findfont 10 scalefont setfont
72 720 moveto (A third page in Courier, the last one.) show
showpage
)";

// Builds one three-page PostScript file, turns it into PDF with ps2pdf once for the whole suite,
// then makes qpdf copies of it with uncompressed streams, recompressed streams, object streams and
// encryption. Each test reads a variant with PdfTextExtractor and compares its text, page by page,
// with what pdftotext -raw gives. Both sides become a list of page bodies with every ASCII space
// character removed, so the check is on the characters and their order, not on line breaks or
// spacing. OurPages and PopplerPages do that reduction through WithoutSpacing.
std::string WithoutSpacing(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (!IsAsciiSpace(c)) kept += c;
  return kept;
}

// Our text split at its page headers, each page without spacing.
std::vector<std::string> OurPages(const std::string& text) {
  std::vector<std::string> pages;
  const std::string header = "--- Page ";
  size_t at = text.find(header);
  // Our output must open with a page header; text before the first one would be lost from the
  // comparison.
  EXPECT_EQ(at, 0u) << text;
  while (at != std::string::npos) {
    size_t body = text.find(" ---\n", at);
    // Headers must count 1, 2, 3 in order, so a skipped or repeated page number fails here.
    EXPECT_EQ(text.substr(at + header.size(), body - at - header.size()), std::to_string(pages.size() + 1));
    size_t next = text.find(header, body);
    // The body starts after the 5 characters of " ---\n"; on the last page next is npos, which as
    // a length takes the rest of the text.
    pages.push_back(WithoutSpacing(text.substr(body + 5, next == std::string::npos ? next : next - body - 5)));
    at = next;
  }
  return pages;
}

// pdftotext's pages (ended by form feeds), each without spacing.
std::vector<std::string> PopplerPages(const std::string& path) {
  TestKit::CommandOutput run = RunShell("pdftotext -raw " + ShellQuote(path) + " -");
  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> pages;
  // pdftotext ends every page with a form feed, so each piece before a feed is one page and
  // anything after the last feed is not kept.
  for (size_t at = 0, feed; (feed = run.out.find('\f', at)) != std::string::npos; at = feed + 1)
    pages.push_back(WithoutSpacing(run.out.substr(at, feed - at)));
  return pages;
}

class PdfRealToolsTest : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TestKit::ScopedTempDir>();
    TestKit::WriteFile(*dir_ / "pages.ps", kPostScript);
    // Every variant is made from this one ps2pdf output and saved under its own qpdf flag, so
    // GetParam names a file directly.
    Run("ps2pdf " + ShellQuote(*dir_ / "pages.ps") + " " + ShellQuote(Path("ps2pdf")));
    for (const char* variant : {"--stream-data=uncompress", "--compress-streams=y", "--object-streams=generate"})
      Run("qpdf " + std::string(variant) + " " + ShellQuote(Path("ps2pdf")) + " " + ShellQuote(Path(variant)));
    // The empty user password lets pdftotext open the file without one, while the file still
    // carries encryption.
    Run("qpdf --encrypt '' owner 256 -- " + ShellQuote(Path("ps2pdf")) + " " + ShellQuote(Path("encrypted")));
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static std::string Path(const std::string& variant) { return *dir_ / (variant + ".pdf"); }

  static void Run(const std::string& command) { ASSERT_EQ(RunShell(command + " 2>&1").exitCode, 0) << command; }

  // Shared by every test of the suite and removed, with its files, in TearDownTestSuite.
  static std::unique_ptr<TestKit::ScopedTempDir> dir_;
};

std::unique_ptr<TestKit::ScopedTempDir> PdfRealToolsTest::dir_;

TEST_P(PdfRealToolsTest, EveryPageHasPopplersText) {
  std::string path = Path(GetParam());
  std::vector<std::string> expected = PopplerPages(path);
  // The PostScript has three showpage calls, so pdftotext must report three pages before the
  // comparison means anything.
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(OurPages(PdfTextExtractor::ExtractText(path, PdfEncodingMode::kAuto)), expected);
  EXPECT_EQ(OurPages(PdfTextExtractor::ExtractText(path, PdfEncodingMode::kRawBytes)), expected);
}

INSTANTIATE_TEST_SUITE_P(Variants, PdfRealToolsTest,
                         ::testing::Values("ps2pdf", "--stream-data=uncompress", "--compress-streams=y",
                                           "--object-streams=generate"));

TEST_F(PdfRealToolsTest, PagesInsideObjectStreamsAreFoundThroughTheirContentStreams) {
  // The page objects are compressed inside an object stream, so only the whole-file pass
  // finds their text.
  std::string file = TestKit::ReadFile(Path("--object-streams=generate"));
  // Together these prove the variant hides its page objects in an object stream while the plain
  // ps2pdf file spells them out.
  ASSERT_NE(file.find("/ObjStm"), std::string::npos);
  ASSERT_EQ(file.find("/Type/Page/"), std::string::npos);
  ASSERT_NE(TestKit::ReadFile(Path("ps2pdf")).find("/Type/Page/"), std::string::npos);
  EXPECT_EQ(OurPages(PdfTextExtractor::ExtractText(Path("--object-streams=generate"), PdfEncodingMode::kAuto)),
            PopplerPages(Path("ps2pdf")));
}

TEST_F(PdfRealToolsTest, AnEncryptedFileGivesTheNotice) {
  ASSERT_EQ(PopplerPages(Path("encrypted")), PopplerPages(Path("ps2pdf")));  // readable without a password
  EXPECT_EQ(PdfTextExtractor::ExtractText(Path("encrypted"), PdfEncodingMode::kAuto),
            "[Encrypted PDF - cannot extract text without a password]\n");
}

}  // namespace
}  // namespace Tarnwell
