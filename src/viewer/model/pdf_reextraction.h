#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/pdf_text_extractor.h"

namespace Tarnwell {

// PDF text mode: the viewer's panes show text files that the opener extracted from PDFs, and a
// change of encoding extracts them again into the same files.

// The sources whose text an encoding change extracts again: index j of both lists with both
// entries set, where the viewer's file is not the PDF itself (compared as the same file on
// disk, or by canonical path when one does not exist). A source whose first extraction gave
// nothing shows its PDF and is left alone, so a PDF is never written over.
std::vector<size_t> PdfReextractionTargets(const std::vector<std::string>& pdfPaths,
                                           const std::vector<std::string>& viewerPaths);

// Extracts every target's PDF again with mode and replaces its text file atomically with the
// text; an empty text, or a file that cannot be replaced (logged), leaves the file as it was.
// The extractor's notices ("[Not a valid PDF file]" …) are written like text. Returns the
// targets, whose panes the caller loads again.
std::vector<size_t> ReextractPdfTexts(const std::vector<std::string>& pdfPaths,
                                      const std::vector<std::string>& viewerPaths, PdfEncodingMode mode);

}  // namespace Tarnwell
