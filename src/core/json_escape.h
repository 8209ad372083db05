#pragma once
#include <string>
#include <string_view>

#include "core/text_sink.h"
#include "platform/utf8.h"

namespace Tarnwell {

// Which control bytes get a two-character escape; the others are written as \u00XX.
enum class JsonShortEscapes {
  All,             // \b \f \n \r \t
  TabAndLineEnds,  // \t \n \r only: backspace and form feed become \u0008 and \u000c
};

// The one escaper for every JSON text the program writes: '"', '\', the short escapes
// chosen and every other control byte as \u00XX; bytes that are not valid UTF-8 become
// U+FFFD. Returns the text without surrounding quotes.
std::string JsonEscape(std::string_view text, JsonShortEscapes shortEscapes = JsonShortEscapes::All);

// JsonEscape(text, shortEscapes) in double quotes.
std::string JsonQuote(std::string_view text, JsonShortEscapes shortEscapes = JsonShortEscapes::All);

// AppendJsonEscaped's escape of a byte it does not copy as it stands: '"', '\', a control
// byte, or a byte from 0x80 up that starts no well-formed UTF-8 sequence (U+FFFD). A \u00XX
// escape is written into unicodeEscape.
inline std::string_view JsonEscapeOfByte(unsigned char byte, JsonShortEscapes shortEscapes, char (&unicodeEscape)[6]) {
  const bool allShort = shortEscapes == JsonShortEscapes::All;
  switch (byte) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\b':
      if (allShort) return "\\b";
      break;
    case '\f':
      if (allShort) return "\\f";
      break;
    default:
      if (byte >= 0x80) return "\xEF\xBF\xBD";
  }
  const char* hexDigits = "0123456789abcdef";
  unicodeEscape[0] = '\\';
  unicodeEscape[1] = 'u';
  unicodeEscape[2] = '0';
  unicodeEscape[3] = '0';
  unicodeEscape[4] = hexDigits[byte >> 4];
  unicodeEscape[5] = hexDigits[byte & 0xF];
  return std::string_view(unicodeEscape, sizeof unicodeEscape);
}

// Writes JsonEscape(text, shortEscapes) into sink (see core/text_sink.h); each run that
// needs no escape goes in as one piece.
template <class Sink>
void AppendJsonEscaped(Sink& sink, std::string_view text, JsonShortEscapes shortEscapes = JsonShortEscapes::All) {
  char unicodeEscape[6];
  size_t runStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      if (const size_t length = Utf8SequenceLength(text, i); length > 0) {
        i += length;
        continue;
      }
    }
    if (i > runStart) sink.Append(text.substr(runStart, i - runStart));
    sink.Append(JsonEscapeOfByte(c, shortEscapes, unicodeEscape));
    runStart = ++i;
  }
  if (text.size() > runStart) sink.Append(text.substr(runStart));
}

// Writes JsonQuote(text, shortEscapes) into sink.
template <class Sink>
void AppendJsonQuoted(Sink& sink, std::string_view text, JsonShortEscapes shortEscapes = JsonShortEscapes::All) {
  sink.Append("\"");
  AppendJsonEscaped(sink, text, shortEscapes);
  sink.Append("\"");
}

// A sink that writes every piece JsonEscape'd into another: for a JSON text carried inside
// a JSON string.
template <class Inner>
class JsonEscapingSink {
 public:
  explicit JsonEscapingSink(Inner& inner) : inner_(inner) {}
  void Append(std::string_view piece) { AppendJsonEscaped(inner_, piece); }

 private:
  Inner& inner_;
};

// JsonEscape with every code point from U+007F up written as \uXXXX (UTF-16 surrogate
// pairs above U+FFFF), so the text is plain ASCII: for JSON that travels in HTTP headers.
std::string JsonEscapeAscii(std::string_view text);

// Decodes the escapes of a JSON string body (without its quotes): \" \\ \/ \b \f \n \r \t
// and \uXXXX, surrogate pairs included (a lone surrogate becomes U+FFFD). An unknown escape
// keeps the escaped character.
std::string JsonUnescape(std::string_view body);

// The end of the JSON string whose opening quote is at text[openQuote]: the index of its
// closing quote, honouring escapes; npos when the string is not closed.
size_t FindJsonStringEnd(std::string_view text, size_t openQuote);

// The end of the JSON array or object whose '[' or '{' is at text[open]: the index of the
// bracket that closes it, skipping strings (with their escapes) and nested containers;
// npos when it is not closed.
size_t FindJsonContainerEnd(std::string_view text, size_t open);

}  // namespace Tarnwell
