/*
 * Reads the three PDF size caps from the settings store, each under its own key, with the struct's
 * default as the fallback.
 */
#include "analysis/pdf_size_limits.h"

#include "analysis/size_limit_setting.h"

namespace Tarnwell {

PdfSizeLimits PdfSizeLimits::FromSettings() {
  PdfSizeLimits limits;
  limits.maxStreamBytes = PositiveSizeSetting("Pdf/MaxStreamBytes", kDefaultMaxStreamBytes);
  limits.maxDocumentBytes = PositiveSizeSetting("Pdf/MaxDocumentBytes", kDefaultMaxDocumentBytes);
  limits.maxFileBytes = PositiveSizeSetting("Pdf/MaxFileBytes", kDefaultMaxFileBytes);
  return limits;
}

}  // namespace Tarnwell
