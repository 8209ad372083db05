#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// The extracted text of a row's PDF versions in temporary text files, for the N-way viewer.
// The files ("twl_pdf_<position>_<stem>.txt") go into one private folder of this object's own
// (mode 0700), made when the first text is written; each is created new, never over an
// existing file or through a link. The destructor removes exactly the files it created, then
// the folder; a PDF is never removed. A failure is logged and leaves that source's viewer
// path at its PDF.
class PdfTextCopies {
 public:
  // pdfPaths: one per source, empty where the source has no copy; relativePath gives the stem.
  PdfTextCopies(const std::vector<std::string>& pdfPaths, const std::string& relativePath);
  ~PdfTextCopies();
  PdfTextCopies(const PdfTextCopies&) = delete;
  PdfTextCopies& operator=(const PdfTextCopies&) = delete;

  // Per source: empty for an empty PDF path; the text file; or the PDF itself when its text is
  // empty or could not be written.
  const std::vector<std::string>& ViewerPaths() const { return viewerPaths_; }

  // The name of source position's text file: "twl_pdf_1_report.txt" for docs/report.pdf.
  static std::string TextFileName(size_t position, const std::string& relativePath);

 private:
  // The text file for position, or empty after logging why it could not be written.
  std::string WriteTextFile(size_t position, const std::string& relativePath, const std::string& text);

  std::string folder_;                    // empty until the first file is written
  std::vector<std::string> viewerPaths_;
  std::vector<std::string> createdFiles_;
};

}  // namespace Tarnwell
