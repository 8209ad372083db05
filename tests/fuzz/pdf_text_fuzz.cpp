// libFuzzer target: PDF text extraction ends every input with text or a notice, never a
// crash, a hang or more memory than its size limits allow. The first byte picks the mode.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/pdf_document_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Tarnwell::PdfSizeLimits limits;
  limits.maxStreamBytes = size_t{1} << 20;
  limits.maxDocumentBytes = size_t{4} << 20;
  auto mode = static_cast<Tarnwell::PdfEncodingMode>(data[0] % 5);
  std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  (void)Tarnwell::Pdf::ExtractDocumentText(file, mode, limits);
  return 0;
}
