/*
 * Inflates Flate data with zlib into a string, decoding through a fixed 64 KiB stack buffer and
 * appending each piece only while the total stays within maxOutput. InflateSession owns the
 * z_stream so that inflateEnd runs on every return path once inflateInit has succeeded.
 */
#include "analysis/pdf_inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace Tarnwell::Pdf {
namespace {

constexpr size_t kPieceBytes = 65536;

// Ends the zlib stream whichever way decoding leaves the function.
class InflateSession {
 public:
  InflateSession() { ok_ = inflateInit(&stream_) == Z_OK; }
  ~InflateSession() {
    if (ok_) inflateEnd(&stream_);
  }
  InflateSession(const InflateSession&) = delete;
  InflateSession& operator=(const InflateSession&) = delete;

  bool ok() const { return ok_; }
  z_stream& stream() { return stream_; }

 private:
  z_stream stream_{};
  bool ok_ = false;
};

}  // namespace

InflateOutcome InflateStream(std::string_view compressed, std::string& output, size_t maxOutput) {
  output.clear();
  InflateSession session;
  if (!session.ok()) return InflateOutcome::kCorrupt;
  // Reserves four times the input as a guess, capped at maxOutput; comparing against maxOutput / 4
  // keeps the multiplication from overflowing.
  output.reserve(compressed.size() <= maxOutput / 4 ? compressed.size() * 4 : maxOutput);
  z_stream& stream = session.stream();
  unsigned char piece[kPieceBytes];
  size_t fed = 0;
  for (;;) {
    if (stream.avail_in == 0 && fed < compressed.size()) {
      // avail_in is a uInt, so input longer than UINT_MAX is fed in slices, the next one only
      // after zlib has used up the last.
      size_t next = std::min<size_t>(compressed.size() - fed, UINT_MAX);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + fed));
      stream.avail_in = static_cast<uInt>(next);
      fed += next;
    }
    stream.next_out = piece;
    stream.avail_out = kPieceBytes;
    uInt inputBefore = stream.avail_in;
    int status = inflate(&stream, Z_NO_FLUSH);
    size_t produced = kPieceBytes - stream.avail_out;
    // Written as a subtraction so the check cannot overflow; output.size() never exceeds maxOutput
    // at this point.
    if (produced > maxOutput - output.size()) {
      output.clear();
      return InflateOutcome::kTooLarge;
    }
    output.append(reinterpret_cast<const char*>(piece), produced);
    if (status == Z_STREAM_END) return InflateOutcome::kComplete;
    if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_STREAM_ERROR || status == Z_MEM_ERROR)
      return InflateOutcome::kCorrupt;
    // Z_BUF_ERROR, or a pass that neither consumed input nor produced output, means zlib wants
    // input that is not there, so the data ended early.
    bool progressed = produced > 0 || stream.avail_in != inputBefore;
    if (status == Z_BUF_ERROR || !progressed) return InflateOutcome::kTruncated;
  }
}

}  // namespace Tarnwell::Pdf
