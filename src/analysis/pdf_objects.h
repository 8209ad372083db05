#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace Tarnwell::Pdf {

// Where the objects of one PDF file lie, found by scanning its bytes once. Views handed out
// below point into the scanned file, which must outlive them.
struct ObjectIndex {
  // Object number → offset of the first digit of its "N G obj" header; the last header of a
  // number in the file wins.
  std::map<int32_t, size_t> offsets;
  // The start of every header line, ascending (also of headers a later one replaced).
  std::vector<size_t> headerLineStarts;
  // The offset of every "endobj", ascending.
  std::vector<size_t> endobjPositions;
};

// Indexes every line (after the first) that holds, after blanks and carriage returns, an object
// number, one blank, a generation number, one blank and "obj" not followed by a letter or
// digit. A number that does not fit an int32 makes the line no header.
ObjectIndex FindObjectOffsets(std::string_view file);

// The text of object number: from just after the line feed that ends its header line to the
// first "endobj" after it, or to the next header line when that comes first (so an object
// missing its "endobj" never runs on over the objects after it), or to the end of the file.
// Empty when the number has no header or its header line has no line feed.
std::string_view GetObjectText(std::string_view file, const ObjectIndex& index, int32_t number);

// The raw text of the value of "/key" in a dictionary's text: the first "/key" not followed by
// a letter, digit or '_'; then a name (kept with its '/'), a "<<…>>" dictionary or "[…]" array
// up to its balanced end (or the end of the text), or any other value up to the next line
// feed, '/', '<' or ">>" without trailing white space. Empty when the key is missing.
std::string_view GetDictValue(std::string_view dict, std::string_view key);

// The unsigned decimal number at the start of text.
struct LeadingNumber {
  size_t digits = 0;    // 0: text does not start with a digit
  bool inRange = true;  // false: the number does not fit an int32 (value is then 0)
  int32_t value = 0;
};
LeadingNumber ReadLeadingNumber(std::string_view text);

// What a value that may be an indirect reference stands for: when it starts with a non-zero
// number, that object's text (GetObjectText); when it starts with 0 or with no number, the
// value itself; empty when the number is out of range.
std::string_view ResolveReference(std::string_view file, const ObjectIndex& index, std::string_view value);

}  // namespace Tarnwell::Pdf
