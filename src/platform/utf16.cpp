/*
 * Converts between UTF-16LE bytes and UTF-8, one code point at a time. Decoding pairs surrogates
 * here and hands code points to AppendUtf8. Encoding uses Utf8SequenceLength to find well-formed
 * sequences, decodes them, and writes units through AppendUtf16Le, with U+FFFD for anything
 * malformed.
 */
#include "platform/utf16.h"

#include "platform/utf8.h"

namespace Tarnwell {
namespace {

constexpr unsigned kReplacement = 0xFFFD;

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUnit(std::string& out, unsigned unit) {
  // The low byte comes first: 0x20AC becomes the bytes 0xAC, 0x20.
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>((unit >> 8) & 0xFF);
}

// The code point of the well-formed UTF-8 sequence of length bytes at text[i].
unsigned DecodeUtf8(std::string_view text, size_t i, size_t length) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  switch (length) {
    case 1: return byte(0);
    case 2: return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    case 3: return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    default:
      return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) | (byte(3) & 0x3Fu);
  }
}

}  // namespace

std::string Utf16LeToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const size_t units = bytes.size() / 2;
  const auto unitAt = [&](size_t k) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[2 * k])) |
           (static_cast<unsigned>(static_cast<unsigned char>(bytes[2 * k + 1])) << 8);
  };
  for (size_t k = 0; k < units; ++k) {
    const unsigned unit = unitAt(k);
    // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600.
    if (IsHighSurrogate(unit) && k + 1 < units && IsLowSurrogate(unitAt(k + 1))) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(k + 1) - 0xDC00));
      ++k;
    } else {
      AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
    }
  }
  return out;
}

void AppendUtf16Le(std::string& out, unsigned codePoint) {
  if (codePoint > 0x10FFFF || IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint)) codePoint = kReplacement;
  if (codePoint < 0x10000) {
    AppendUnit(out, codePoint);
    return;
  }
  // Splits the remaining 20 bits: 0x1F600 leaves 0xF600, whose top 10 bits 0x3D give D83D and
  // whose low 10 bits 0x200 give DE00.
  codePoint -= 0x10000;
  AppendUnit(out, 0xD800 + (codePoint >> 10));
  AppendUnit(out, 0xDC00 + (codePoint & 0x3FF));
}

std::string Utf8ToUtf16Le(std::string_view text) {
  std::string out;
  // Every input byte yields at most two output bytes (one to three bytes become one unit, four
  // become a pair), so this reserve always suffices.
  out.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      AppendUtf16Le(out, kReplacement);
      // Advancing a single byte lets decoding resume at the next byte.
      ++i;
      continue;
    }
    AppendUtf16Le(out, DecodeUtf8(text, i, length));
    i += length;
  }
  return out;
}

}  // namespace Tarnwell
