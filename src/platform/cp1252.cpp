/*
 * Converts between Windows-1252 bytes and UTF-8 through one 32-entry table for bytes 0x80..0x9F;
 * every other byte maps to the code point of the same value. Decoding goes byte by byte through
 * CodePointOf. Encoding builds a reverse map from code point to byte once, then looks up each code
 * point that NextCodePoint yields. Both encoding functions first check the whole input with
 * IsValidUtf8, since NextCodePoint assumes well-formed sequences and does no bounds checks.
 */
#include "platform/cp1252.h"

#include <array>
#include <unordered_map>

#include "platform/utf8.h"

namespace Tarnwell {
namespace {

// The characters of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<unsigned, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned CodePointOf(unsigned char byte) {
  // E.g. byte 0x85 reads kHighControls[5], while 0xE9 is returned as code point 0xE9.
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

const std::unordered_map<unsigned, unsigned char>& BytesByCodePoint() {
  // Built once, on first use. Static initialization makes that single build hold even when threads
  // race on the first call.
  static const auto table = [] {
    std::unordered_map<unsigned, unsigned char> t;
    // Each of the 256 bytes is inserted under its code point; emplace never overwrites an entry
    // already there.
    for (unsigned b = 0; b < 256; ++b) t.emplace(CodePointOf(static_cast<unsigned char>(b)), b);
    return t;
  }();
  return table;
}

// The code point starting at text[i] of valid UTF-8; i moves past it.
unsigned NextCodePoint(std::string_view text, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // The lead byte alone decides the length: 0xF0 and up starts four bytes, 0xE0 and up three,
  // anything else two.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // Keeps the lead's payload bits. E.g. for C3 A9: 0xC3 & (0x3F >> 1) = 0x03, then (0x03 << 6) |
  // (0xA9 & 0x3F) = 0xE9.
  unsigned cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  return cp;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Each input byte becomes one to three UTF-8 bytes; half again is a guess at the size, not a
  // bound.
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  // Checked up front so that NextCodePoint never reads a truncated sequence past the end of utf8.
  if (!IsValidUtf8(utf8)) return std::nullopt;
  const auto& table = BytesByCodePoint();
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    auto found = table.find(NextCodePoint(utf8, i));
    // A single code point without a byte fails the whole conversion; no partial text is returned.
    if (found == table.end()) return std::nullopt;
    out.push_back(static_cast<char>(found->second));
  }
  return out;
}

std::optional<unsigned> FirstCodePointOutsideCp1252(std::string_view utf8) {
  if (!IsValidUtf8(utf8)) return std::nullopt;
  const auto& table = BytesByCodePoint();
  for (size_t i = 0; i < utf8.size();) {
    const unsigned codePoint = NextCodePoint(utf8, i);
    // Returns at the first miss in text order, so later unrepresentable characters are not looked
    // at.
    if (table.find(codePoint) == table.end()) return codePoint;
  }
  return std::nullopt;
}

}  // namespace Tarnwell
