/*
 * Turns one decoded PDF content stream into text with a single left-to-right scanner. Run looks at
 * the first byte of each token: strings and TJ arrays are parsed by ParsePdfString and mapped
 * through the current table, names may select a font through Tf, and everything else is an
 * operator that opens or closes a text object or ends a line. The position, the chosen font,
 * whether the scanner is inside BT … ET, and the text so far all live in one ContentScanner per
 * call, so nothing carries from one stream to the next.
 */
#include "analysis/pdf_content.h"

#include "platform/ascii_text.h"
#include "platform/hex.h"

namespace Tarnwell::Pdf {
namespace {

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

std::string ParseLiteralString(std::string_view content, size_t& at) {
  std::string bytes;
  // at starts on the opening '('. depth counts it, so only the matching ')' ends the string, and
  // balanced inner pairs stay in the bytes.
  ++at;
  size_t depth = 1;
  while (at < content.size()) {
    char c = content[at++];
    if (c == '\\') {
      // A backslash as the content's last byte is kept as itself.
      if (at >= content.size()) {
        bytes += c;
        break;
      }
      char escaped = content[at++];
      switch (escaped) {
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case 't': bytes += '\t'; break;
        default:
          if (IsOctalDigit(escaped)) {
            unsigned value = static_cast<unsigned>(escaped - '0');
            // Up to three octal digits are read, and the value is cut to one byte: "\777" is 511,
            // which gives 0xFF.
            for (int more = 0; more < 2 && at < content.size() && IsOctalDigit(content[at]); ++more)
              value = value * 8 + static_cast<unsigned>(content[at++] - '0');
            bytes += static_cast<char>(value & 0xFF);
          } else {
            bytes += escaped;
          }
      }
    } else if (c == '(') {
      ++depth;
      bytes += c;
    } else if (c == ')') {
      // Depth 0 consumes the closing ')' without adding it.
      if (--depth == 0) break;
      bytes += c;
    } else {
      bytes += c;
    }
  }
  return bytes;
}

// Two hex digits read as far as they are hex digits: "4A" 0x4A, "4G" 4, "G4" 0.
char HexPairValue(char high, char low) {
  int highValue = HexDigitValue(high);
  if (highValue < 0) return 0;
  int lowValue = HexDigitValue(low);
  return static_cast<char>(lowValue < 0 ? highValue : highValue * 16 + lowValue);
}

std::string ParseHexString(std::string_view content, size_t& at) {
  std::string bytes;
  ++at;
  while (at < content.size() && content[at] != '>') {
    while (at < content.size() && (content[at] == ' ' || content[at] == '\n' || content[at] == '\r')) ++at;
    if (at >= content.size() || content[at] == '>') break;
    char high = content[at++];
    // An odd digit count pads the last pair with '0', so "<4>" gives 0x40.
    char low = at < content.size() && content[at] != '>' ? content[at++] : '0';
    bytes += HexPairValue(high, low);
  }
  // Steps past the closing '>' when there is one.
  if (at < content.size()) ++at;
  return bytes;
}

// Reads one content stream as the interpreter state of one pass.
class ContentScanner {
 public:
  ContentScanner(std::string_view content, const FontTables& fonts, const CodeTable* overrideTable)
      : content_(content), fonts_(fonts), overrideTable_(overrideTable) {}

  std::string Run() {
    // Every branch moves at_ forward by at least one byte, so the loop ends at the content's end.
    while (SkipWhiteSpace()) {
      char c = content_[at_];
      if (c == '(' || c == '<')
        ShowString();
      else if (c == '[')
        ShowArray();
      else if (c == '/')
        SelectFont();
      else
        Operator();
    }
    // text_ is moved out, so a scanner runs once; ExtractContentText builds a new one for each
    // call.
    return std::move(text_);
  }

 private:
  // Skips blanks, tabs and line ends; false at the end of the content.
  bool SkipWhiteSpace() {
    while (at_ < content_.size() && IsBlank(content_[at_])) ++at_;
    return at_ < content_.size();
  }

  bool At(std::string_view word) const { return content_.substr(at_).starts_with(word); }

  const CodeTable& ShowTable() const {
    if (overrideTable_) return *overrideTable_;
    // An override wins over any font Tf chose. With neither, only printable ASCII survives.
    return currentFont_ ? *currentFont_ : PrintableTable();
  }

  size_t TokenEnd(std::string_view delimiters) const {
    size_t end = at_;
    while (end < content_.size() && !IsBlank(content_[end]) && delimiters.find(content_[end]) == std::string_view::npos)
      ++end;
    return end;
  }

  // A string and the operator after it; outside a text object the operator is left for
  // Operator() to read and ignore.
  void ShowString() {
    std::string bytes = ParsePdfString(content_, at_);
    SkipWhiteSpace();
    // The string is consumed even outside BT … ET, so its bytes are never read as operators.
    if (!insideText_) return;
    if (At("Tj") || At("TJ")) {
      text_ += MapBytes(bytes, ShowTable());
      at_ += 2;
    } else if (At("'") || At("\"")) {
      text_ += MapBytes(bytes, ShowTable());
      // Both quote operators add the line end after the mapped string.
      text_ += '\n';
      at_ += 1;
    }
  }

  // A TJ array: its strings joined, kerning numbers ignored, one blank after.
  void ShowArray() {
    std::string shown;
    ++at_;
    while (SkipWhiteSpace()) {
      char c = content_[at_];
      if (c == ']') {
        ++at_;
        break;
      }
      // Strings are mapped with the table in force when they are read. Any other token, such as a
      // kerning number, is skipped up to the next blank, ']', '(' or '<'.
      if (c == '(' || c == '<')
        shown += MapBytes(ParsePdfString(content_, at_), ShowTable());
      else
        at_ = TokenEnd("](<");
    }
    SkipWhiteSpace();
    // An array that is not followed by TJ is parsed and then dropped.
    if (!At("TJ")) return;
    at_ += 2;
    // The blank after each array keeps the text of neighbouring TJ shows apart.
    if (insideText_) text_ += shown + ' ';
  }

  // "/Name size Tf" chooses a font; any other name is passed over.
  void SelectFont() {
    ++at_;
    // The name stops at a blank or at the next '/', '(', '[' or '<'.
    size_t end = TokenEnd("/([<");
    std::string_view name = content_.substr(at_, end - at_);
    at_ = end;
    SkipWhiteSpace();
    // The size operand is read as digits, '.' and '-', so "/F1 12 Tf" reaches Tf.
    while (at_ < content_.size() && (IsAsciiDigit(content_[at_]) || content_[at_] == '.' || content_[at_] == '-'))
      ++at_;
    SkipWhiteSpace();
    // A name used by another operator leaves currentFont_ as it was; that operator is then read by
    // Operator().
    if (!At("Tf")) return;
    at_ += 2;
    auto font = fonts_.find(name);
    // A name not found in fonts clears the font, so later strings fall back to the printable table
    // unless an override is given.
    currentFont_ = font == fonts_.end() ? nullptr : &font->second;
  }

  void Operator() {
    size_t end = TokenEnd("([</");  // never empty: Run() hands those bytes elsewhere
    std::string_view token = content_.substr(at_, end - at_);
    at_ = end;
    if (token == "BT") {
      insideText_ = true;
    } else if (token == "ET") {
      insideText_ = false;
      // ET adds a line end whether or not a text object was open.
      text_ += '\n';
    } else if (insideText_ && (token == "Td" || token == "TD" || token == "T*" || token == "Tm")) {
      text_ += '\n';
    }
  }

  std::string_view content_;
  const FontTables& fonts_;
  const CodeTable* overrideTable_;
  size_t at_ = 0;
  const CodeTable* currentFont_ = nullptr;  // chosen by Tf; none at the start of a stream
  bool insideText_ = false;
  std::string text_;
};

}  // namespace

std::string ParsePdfString(std::string_view content, size_t& position) {
  if (position >= content.size()) return {};
  // Any byte other than '(' is read as the start of a hex string.
  return content[position] == '(' ? ParseLiteralString(content, position) : ParseHexString(content, position);
}

std::string ExtractContentText(std::string_view content, const FontTables& fonts, const CodeTable* overrideTable) {
  return ContentScanner(content, fonts, overrideTable).Run();
}

}  // namespace Tarnwell::Pdf
