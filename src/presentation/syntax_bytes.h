#pragma once
#include "platform/ascii_text.h"

namespace Tarnwell {

// Byte classes of the tokenizers, ASCII only: bytes from 0x80 up belong to no class, so the
// bytes of a UTF-8 sequence stay whole inside strings and comments. Whitespace is IsAsciiSpace.

// A letter or '_': where most families let a word begin.
inline bool IsWordStart(char c) { return IsAsciiLetter(c) || c == '_'; }

// A letter, digit, '_' or '$': what continues a word.
inline bool IsWordByte(char c) { return IsAsciiAlphanumeric(c) || c == '_' || c == '$'; }

// A letter, digit or '_': what follows a sigil ("$name", "@list", ":symbol").
inline bool IsSigilNameByte(char c) { return IsAsciiAlphanumeric(c) || c == '_'; }

// One of the 24 operator characters ! % & ( ) * + , - . / : ; < = > ? [ ] ^ { | } ~.
inline bool IsOperatorByte(char c) {
  switch (c) {
    case '!': case '%': case '&': case '(': case ')': case '*': case '+': case ',':
    case '-': case '.': case '/': case ':': case ';': case '<': case '=': case '>':
    case '?': case '[': case ']': case '^': case '{': case '|': case '}': case '~':
      return true;
    default:
      return false;
  }
}

}  // namespace Tarnwell
