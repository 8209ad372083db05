#include "core/json_escape.h"

#include <cstdio>

#include "platform/hex.h"

namespace Tarnwell {
namespace {

// The four hex digits at body[i..i+3], or -1.
int ReadHex4(std::string_view body, size_t i) {
  if (i + 4 > body.size()) return -1;
  int value = 0;
  for (size_t k = 0; k < 4; ++k) {
    int digit = HexDigitValue(body[i + k]);
    if (digit < 0) return -1;
    // Builds the value one hex digit at a time: "00e9" gives 0, 0, 14 and then 14 * 16 + 9 = 233.
    value = value * 16 + digit;
  }
  return value;
}

void AppendUnicodeEscape(std::string& out, unsigned unit) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
  out += buffer;
}

// The code point of the well-formed UTF-8 sequence at text[i], with its length.
unsigned DecodeUtf8(std::string_view text, size_t i, size_t& length) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  // Only the lead byte sets the length, because the sequence is taken as well-formed: below 0xE0
  // gives two bytes, below 0xF0 three, anything else four.
  length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // 0x7F >> length keeps the lead byte's payload bits: length 2 keeps 0x1F, 3 keeps 0x0F, 4 keeps
  // 0x07.
  unsigned codePoint = lead & (0x7F >> length);
  // Each continuation byte adds six bits; for "é" = C3 A9, the lead gives 3, and (3 << 6) | 0x29 =
  // 0xE9.
  for (size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return codePoint;
}

}  // namespace

std::string JsonEscape(std::string_view text, JsonShortEscapes shortEscapes) {
  std::string out;
  out.reserve(text.size() + 8);
  StringAppender appender(out);
  AppendJsonEscaped(appender, text, shortEscapes);
  return out;
}

std::string JsonQuote(std::string_view text, JsonShortEscapes shortEscapes) {
  std::string quoted;
  quoted.reserve(text.size() + 10);
  StringAppender appender(quoted);
  AppendJsonQuoted(appender, text, shortEscapes);
  return quoted;
}

std::string JsonEscapeAscii(std::string_view text) {
  std::string escaped = JsonEscape(text);  // well-formed UTF-8 from here on
  std::string out;
  out.reserve(escaped.size());
  for (size_t i = 0; i < escaped.size();) {
    unsigned char c = static_cast<unsigned char>(escaped[i]);
    // Bytes below 0x7F are copied unchanged, because JsonEscape has already escaped quotes,
    // backslashes and control bytes. DEL (0x7F) is one byte, so it is escaped without decoding.
    if (c < 0x7F) {
      out += escaped[i++];
      continue;
    }
    size_t length = 1;
    unsigned codePoint = c == 0x7F ? 0x7F : DecodeUtf8(escaped, i, length);
    i += length;
    if (codePoint > 0xFFFF) {
      codePoint -= 0x10000;
      AppendUnicodeEscape(out, 0xD800 + (codePoint >> 10));
      AppendUnicodeEscape(out, 0xDC00 + (codePoint & 0x3FF));
    } else {
      AppendUnicodeEscape(out, codePoint);
    }
  }
  return out;
}

std::string JsonUnescape(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    // A backslash that ends the body has nothing to escape and is copied as it stands.
    if (c != '\\' || i + 1 >= body.size()) {
      out += c;
      continue;
    }
    char e = body[++i];
    switch (e) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        int unit = ReadHex4(body, i + 1);
        if (unit < 0) {
          out += e;
          break;
        }
        // This leaves i on the last hex digit; the loop's ++i then steps past it.
        i += 4;
        unsigned codePoint = static_cast<unsigned>(unit);
        // i + 2 < size keeps body[i + 2] in range before the next escape is tested for a low
        // surrogate.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 2 < body.size() && body[i + 1] == '\\' && body[i + 2] == 'u') {
          int low = ReadHex4(body, i + 3);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((static_cast<unsigned>(unit) - 0xD800) << 10) + (static_cast<unsigned>(low) - 0xDC00);
            // When the second unit is not a low surrogate, i is not moved. That escape is read on
            // the next pass, and the high unit alone goes to AppendUtf8.
            i += 6;
          }
        }
        AppendUtf8(out, codePoint);
        break;
      }
      default: out += e;  // \" \\ \/ and anything unknown
    }
  }
  return out;
}

size_t FindJsonStringEnd(std::string_view text, size_t openQuote) {
  // The scan starts after the opening quote. A backslash skips the byte after it, so \" never
  // closes the string.
  for (size_t i = openQuote + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i;
    }
  }
  return std::string_view::npos;
}

size_t FindJsonContainerEnd(std::string_view text, size_t open) {
  size_t depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      // Strings are jumped over whole, so brackets inside them do not change depth.
      i = FindJsonStringEnd(text, i);
      if (i == std::string_view::npos) return i;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      // The opening bracket itself raises depth to 1, so the closer that brings depth back to 0
      // ends the container. For "[1,[2]]" from 0, the depths go 1, 2, 1, 0, and the result is 6.
      if (depth == 0 || --depth == 0) return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace Tarnwell
