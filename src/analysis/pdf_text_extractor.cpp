/*
 * Reads a PDF file from disk up to the configured size cap and passes its bytes to
 * ExtractDocumentText. The limits are read from the settings store on every call.
 */
#include "analysis/pdf_text_extractor.h"

#include "analysis/pdf_document_text.h"
#include "analysis/pdf_size_limits.h"
#include "core/logger.h"
#include "platform/atomic_file.h"

namespace Tarnwell {

std::string PdfTextExtractor::ExtractText(const std::string& path, PdfEncodingMode mode) {
  PdfSizeLimits limits = PdfSizeLimits::FromSettings();
  std::string file;
  // A file that cannot be read or is too large yields an empty string after logging, which is
  // distinct from the bracketed notices.
  switch (ReadWholeFileBytesUpTo(path, file, limits.maxFileBytes)) {
    case BoundedReadStatus::kRead: break;
    case BoundedReadStatus::kUnreadable: Logger::Instance().Error("PdfTextExtractor: cannot open " + path); return {};
    case BoundedReadStatus::kTooLarge:
      Logger::Instance().Warning("PdfTextExtractor: file too large: " + path);
      return {};
  }
  return Pdf::ExtractDocumentText(file, mode, limits);
}

}  // namespace Tarnwell
