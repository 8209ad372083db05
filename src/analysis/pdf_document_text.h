#pragma once
#include <string>
#include <string_view>

#include "analysis/pdf_size_limits.h"
#include "analysis/pdf_text_extractor.h"

namespace Tarnwell::Pdf {

// The text of a PDF file's bytes as PdfTextExtractor::ExtractText gives it for a file that
// could be read: the pages' text, the whole-file fallback, or one of the three notices.
std::string ExtractDocumentText(std::string_view file, PdfEncodingMode mode, const PdfSizeLimits& limits);

}  // namespace Tarnwell::Pdf
