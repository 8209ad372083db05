#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Tarnwell::Pdf {

enum class InflateOutcome {
  kComplete,   // decoded to the end of the zlib stream
  kTruncated,  // the data stopped before its end; output holds what it decoded to
  kCorrupt,    // zlib rejected the data, or it asks for a preset dictionary
  kTooLarge,   // it decodes to more than maxOutput bytes; output is emptied
};

// Inflates zlib-format (Flate) data into output, replacing it, in 64 KiB pieces, never
// holding more than maxOutput bytes. Decoding stops as soon as zlib makes no more progress.
InflateOutcome InflateStream(std::string_view compressed, std::string& output, size_t maxOutput);

}  // namespace Tarnwell::Pdf
