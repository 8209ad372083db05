#pragma once
#include <string>
#include <string_view>

#include "core/text_sink.h"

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

// Writes JsonEscape(text, shortEscapes) into sink; each run that needs no escape goes in as
// one piece.
void AppendJsonEscaped(TextSink& sink, std::string_view text, JsonShortEscapes shortEscapes = JsonShortEscapes::All);

// Writes JsonQuote(text, shortEscapes) into sink.
void AppendJsonQuoted(TextSink& sink, std::string_view text, JsonShortEscapes shortEscapes = JsonShortEscapes::All);

// A sink that writes every piece JsonEscape'd into another: for a JSON text carried inside a
// JSON string.
class JsonEscapingSink : public TextSink {
 public:
  explicit JsonEscapingSink(TextSink& inner) : inner_(inner) {}
  void Append(std::string_view piece) override { AppendJsonEscaped(inner_, piece); }

 private:
  TextSink& inner_;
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
