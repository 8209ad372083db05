#pragma once
#include <cstddef>

namespace Tarnwell {

// Caps that keep a crafted PDF (a Flate bomb, a huge file, one stream listed by many pages)
// from exhausting memory. Settings: "Pdf/MaxStreamBytes", "Pdf/MaxDocumentBytes",
// "Pdf/MaxFileBytes".
struct PdfSizeLimits {
  static constexpr size_t kDefaultMaxStreamBytes = size_t{64} << 20;     // 64 MiB
  static constexpr size_t kDefaultMaxDocumentBytes = size_t{256} << 20;  // 256 MiB
  static constexpr size_t kDefaultMaxFileBytes = size_t{512} << 20;      // 512 MiB

  size_t maxStreamBytes = kDefaultMaxStreamBytes;      // one stream's inflated data
  size_t maxDocumentBytes = kDefaultMaxDocumentBytes;  // all streams' decoded data in one file
  size_t maxFileBytes = kDefaultMaxFileBytes;          // the file itself; larger ones are not read

  // The limits in the settings store; a missing or non-positive value keeps its default.
  static PdfSizeLimits FromSettings();
};

}  // namespace Tarnwell
