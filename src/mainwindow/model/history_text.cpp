/*
 * Prepares stored history texts for display, and counts or trims UTF-8 by characters. Each byte
 * that is not a continuation byte (10xxxxxx) is taken as the start of one character.
 */
#include "mainwindow/model/history_text.h"

#include "platform/cp1252.h"
#include "platform/utf8.h"

namespace Tarnwell {
namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string HistoryDisplayText(std::string_view stored) {
  return IsValidUtf8(stored) ? std::string(stored) : Cp1252ToUtf8(stored);
}

size_t Utf8CharacterCount(std::string_view text) {
  size_t count = 0;
  for (char byte : text)
    if (!IsContinuationByte(byte)) ++count;
  return count;
}

std::string_view LastUtf8Characters(std::string_view text, size_t count) {
  size_t start = text.size();
  // Steps back from the end until count lead bytes are passed. For example, "aé" (61 C3 A9) with
  // count 1 stops at C3 and returns "é".
  for (size_t taken = 0; start > 0 && taken < count;) {
    --start;
    if (!IsContinuationByte(text[start])) ++taken;
  }
  return text.substr(start);
}

}  // namespace Tarnwell
