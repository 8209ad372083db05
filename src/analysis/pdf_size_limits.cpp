#include "analysis/pdf_size_limits.h"

#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

size_t PositiveSetting(const SettingsStore& settings, const char* key, size_t fallback) {
  return static_cast<size_t>(settings.GetPositiveInt(key, static_cast<long long>(fallback)));
}

}  // namespace

PdfSizeLimits PdfSizeLimits::FromSettings() {
  const SettingsStore& settings = SettingsStore::Instance();
  PdfSizeLimits limits;
  limits.maxStreamBytes = PositiveSetting(settings, "Pdf/MaxStreamBytes", kDefaultMaxStreamBytes);
  limits.maxDocumentBytes = PositiveSetting(settings, "Pdf/MaxDocumentBytes", kDefaultMaxDocumentBytes);
  limits.maxFileBytes = PositiveSetting(settings, "Pdf/MaxFileBytes", kDefaultMaxFileBytes);
  return limits;
}

}  // namespace Tarnwell
