/*
 * Tests PdfReextractionTargets and ReextractPdfTexts against real files in a temporary directory.
 * They check which sources get their text extracted again, and that each new extraction replaces a
 * text file with a new file. They also check that a PDF is never written, that the extractor's
 * notices are saved, and that an empty result leaves a file as it was.
 */
#include "viewer/model/pdf_reextraction.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "mainwindow/open_result_fixtures.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::WriteFile;

// Returns path's inode, or 0 when stat fails. A changed inode shows the file was replaced rather
// than written over in place.
ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class PdfReextractionTest : public ::testing::Test {
 protected:
  TestKit::ScopedTempDir dir;
};

TEST_F(PdfReextractionTest, OnlySourcesWithATextFileOfTheirOwnAreExtractedAgain) {
  TestKit::MakeTwoPagePdf(dir / "a.pdf", "Alpha");
  WriteFile(dir / "t0.txt", "old");
  std::filesystem::create_symlink(dir / "a.pdf", dir / "link.pdf");
  const std::vector<std::string> pdfs = {dir / "a.pdf", "", dir / "a.pdf", dir / "a.pdf", dir / "a.pdf", dir / "a.pdf"};
  const std::vector<std::string> shown = {
      dir / "t0.txt", "",
      dir / "a.pdf",              // the first extraction gave nothing: the PDF itself
      dir / "./a.pdf",            // the same file spelt otherwise
      dir / "link.pdf",           // or reached through a link
      ""};
  // Only index 0 shows a text file apart from its PDF. Indices 2 to 4 show the PDF itself under
  // other spellings, and 1 and 5 show nothing.
  EXPECT_EQ(PdfReextractionTargets(pdfs, shown), (std::vector<size_t>{0}));
  // One PDF more than shown paths: the one without a shown path is no target.
  EXPECT_EQ(PdfReextractionTargets({dir / "a.pdf", dir / "b.pdf"}, {dir / "t0.txt"}), (std::vector<size_t>{0}));
  // With no PDFs there is nothing to extract again.
  EXPECT_TRUE(PdfReextractionTargets({}, {dir / "t0.txt"}).empty());
}

TEST_F(PdfReextractionTest, EveryChangeRewritesTheTextFilesAndNeverAPdf) {
  TestKit::MakeTwoPagePdf(dir / "a.pdf", "Alpha");
  TestKit::MakeTwoPagePdf(dir / "c.pdf", "Gamma");
  TestKit::MakeTwoPagePdf(dir / "d.pdf", "Delta");
  const std::string first = PdfTextExtractor::ExtractText(dir / "a.pdf", PdfEncodingMode::kAuto);
  ASSERT_NE(first.find("Alpha"), std::string::npos) << first;
  WriteFile(dir / "t0.txt", first);
  WriteFile(dir / "t2.txt", PdfTextExtractor::ExtractText(dir / "c.pdf", PdfEncodingMode::kAuto));
  const std::string pdfBytes = ReadFile(dir / "d.pdf");
  const std::vector<std::string> pdfs = {dir / "a.pdf", "", dir / "c.pdf", dir / "d.pdf"};
  // d.pdf is shown as itself, so it is never a target and its bytes must stay.
  const std::vector<std::string> shown = {dir / "t0.txt", "", dir / "t2.txt", dir / "d.pdf"};

  // Auto, Raw Bytes, Auto: each change replaces both text files (a new file each time), and
  // the texts end as the first extraction left them.
  std::vector<ino_t> inodes = {InodeOf(shown[0]), InodeOf(shown[2])};
  for (PdfEncodingMode mode : {PdfEncodingMode::kRawBytes, PdfEncodingMode::kAuto}) {
    EXPECT_EQ(ReextractPdfTexts(pdfs, shown, mode), (std::vector<size_t>{0, 2}));
    EXPECT_NE(InodeOf(shown[0]), inodes[0]);
    EXPECT_NE(InodeOf(shown[2]), inodes[1]);
    inodes = {InodeOf(shown[0]), InodeOf(shown[2])};
    EXPECT_NE(ReadFile(shown[2]).find("Gamma"), std::string::npos);
  }
  // Ending on kAuto gives back exactly the first text, and the PDF shown as itself keeps its
  // bytes.
  EXPECT_EQ(ReadFile(shown[0]), first);
  EXPECT_EQ(ReadFile(dir / "d.pdf"), pdfBytes);
}

TEST_F(PdfReextractionTest, TheExtractorsNoticesAreWrittenAndAnEmptyTextLeavesTheFile) {
  WriteFile(dir / "fake.pdf", "this is no PDF at all");
  WriteFile(dir / "t0.txt", "before");
  WriteFile(dir / "t1.txt", "kept");
  const std::vector<std::string> pdfs = {dir / "fake.pdf", dir / "gone.pdf"};  // gone.pdf: nothing extracted
  // Both indices are reported as targets. fake.pdf's file gets the extractor's notice, and
  // gone.pdf yields an empty text, so t1.txt keeps "kept".
  EXPECT_EQ(ReextractPdfTexts(pdfs, {dir / "t0.txt", dir / "t1.txt"}, PdfEncodingMode::kWinAnsi),
            (std::vector<size_t>{0, 1}));
  EXPECT_EQ(ReadFile(dir / "t0.txt"), "[Not a valid PDF file]\n");
  EXPECT_EQ(ReadFile(dir / "t1.txt"), "kept");
}

}  // namespace
}  // namespace Tarnwell
