/*
 * Finds PDF objects and dictionary values by scanning text for keywords rather than parsing it.
 * FindObjectOffsets scans the file once for "N G obj" header lines and "endobj" keywords and
 * stores their positions in ascending order. GetObjectText and ResolveReference cut an object's
 * text out using those positions. GetDictValue extracts one key's raw value from a dictionary's
 * text, and every result is a view into the input.
 */
#include "analysis/pdf_objects.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/ascii_text.h"

namespace Tarnwell::Pdf {
namespace {

constexpr std::string_view kEndobj = "endobj";

// The object number of a header line whose first non-blank byte is at `at`; nothing when the
// line is not a header.
std::optional<int32_t> HeaderObjectNumber(std::string_view file, size_t at) {
  std::string_view rest = file.substr(at);
  LeadingNumber object = ReadLeadingNumber(rest);
  if (object.digits == 0 || !object.inRange) return std::nullopt;
  rest.remove_prefix(object.digits);
  if (!rest.starts_with(' ')) return std::nullopt;
  rest.remove_prefix(1);
  LeadingNumber generation = ReadLeadingNumber(rest);
  if (generation.digits == 0 || !generation.inRange) return std::nullopt;
  rest.remove_prefix(generation.digits);
  if (!rest.starts_with(" obj")) return std::nullopt;
  rest.remove_prefix(4);
  // Rejects a longer word after "obj": "12 0 objective" is no header, while "12 0 obj<<" is.
  if (!rest.empty() && IsAsciiAlphanumeric(rest.front())) return std::nullopt;
  return object.value;
}

// The end of a value that nests openers and closers ("<<"/">>" or "["/"]"): just past the
// closer that balances the opener at text[0], or the end of the text.
size_t BalancedEnd(std::string_view text, std::string_view opener, std::string_view closer) {
  size_t depth = 0;
  for (size_t at = 0; at < text.size();) {
    if (text.substr(at).starts_with(opener)) {
      ++depth;
      at += opener.size();
    } else if (text.substr(at).starts_with(closer)) {
      at += closer.size();
      // Returns at the closer that brings depth back to zero: for "<<a<<b>>c>>d" that is offset
      // 11, just past the second ">>".
      if (--depth == 0) return at;
    } else {
      ++at;
    }
  }
  return text.size();
}

bool EndsName(char c) { return IsAsciiSpace(c) || c == '/' || c == '>' || c == ']'; }

// A value that is no name, dictionary or array: up to the next line feed, '/', '<' or ">>",
// without trailing white space.
std::string_view PlainValue(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && text[end] != '\n' && text[end] != '/' && text[end] != '<' &&
         !text.substr(end).starts_with(">>"))
    ++end;
  while (end > 0 && IsAsciiSpace(text[end - 1])) --end;
  return text.substr(0, end);
}

// The first "/key" in dict that is not the start of a longer name; npos when none.
size_t FindKey(std::string_view dict, std::string_view key) {
  for (size_t at = dict.find('/'); at != std::string_view::npos; at = dict.find('/', at + 1)) {
    if (!dict.substr(at + 1).starts_with(key)) continue;
    size_t after = at + 1 + key.size();
    // The key must end at a non-name byte: looking for "Font" in "/FontFile 3 /Font 5" skips
    // "/FontFile", since 'F' follows.
    if (after == dict.size() || !(IsAsciiAlphanumeric(dict[after]) || dict[after] == '_')) return after;
  }
  return std::string_view::npos;
}

}  // namespace

LeadingNumber ReadLeadingNumber(std::string_view text) {
  LeadingNumber number;
  while (number.digits < text.size() && IsAsciiDigit(text[number.digits])) ++number.digits;
  if (number.digits == 0) return number;
  // from_chars reports out of range for numbers above the int32 maximum, e.g. "3000000000", which
  // then reads as 0 with inRange false.
  auto [end, error] = std::from_chars(text.data(), text.data() + number.digits, number.value);
  if (error != std::errc()) {
    number.inRange = false;
    number.value = 0;
  }
  return number;
}

ObjectIndex FindObjectOffsets(std::string_view file) {
  ObjectIndex index;
  for (size_t feed = file.find('\n'); feed != std::string_view::npos; feed = file.find('\n', feed + 1)) {
    size_t at = feed + 1;
    while (at < file.size() && (file[at] == ' ' || file[at] == '\r')) ++at;
    // Six bytes or more must be left for a header; the shortest, "1 0 obj", has seven.
    if (file.size() - at <= 5) continue;
    if (std::optional<int32_t> number = HeaderObjectNumber(file, at)) {
      index.offsets[*number] = at;
      index.headerLineStarts.push_back(feed + 1);
    }
  }
  // Each search resumes after the previous match, so the positions come out ascending, as the
  // lower_bound calls in GetObjectText need.
  for (size_t at = file.find(kEndobj); at != std::string_view::npos; at = file.find(kEndobj, at + kEndobj.size()))
    index.endobjPositions.push_back(at);
  return index;
}

std::string_view GetObjectText(std::string_view file, const ObjectIndex& index, int32_t number) {
  auto entry = index.offsets.find(number);
  if (entry == index.offsets.end()) return {};
  size_t feed = file.find('\n', entry->second);
  if (feed == std::string_view::npos) return {};
  size_t begin = feed + 1;
  size_t end = file.size();
  // lower_bound finds the first "endobj", and then the first later header line, at or after the
  // object's first byte; the nearer of the two ends the text.
  auto endobj = std::lower_bound(index.endobjPositions.begin(), index.endobjPositions.end(), begin);
  if (endobj != index.endobjPositions.end()) end = *endobj;
  auto nextHeader = std::lower_bound(index.headerLineStarts.begin(), index.headerLineStarts.end(), begin);
  if (nextHeader != index.headerLineStarts.end()) end = std::min(end, *nextHeader);
  return file.substr(begin, end - begin);
}

std::string_view GetDictValue(std::string_view dict, std::string_view key) {
  size_t at = FindKey(dict, key);
  if (at == std::string_view::npos) return {};
  while (at < dict.size() && IsBlank(dict[at])) ++at;
  std::string_view value = dict.substr(std::min(at, dict.size()));
  if (value.empty()) return {};
  if (value.front() == '/') {
    size_t end = 1;
    while (end < value.size() && !EndsName(value[end])) ++end;
    return value.substr(0, end);
  }
  if (value.starts_with("<<")) return value.substr(0, BalancedEnd(value, "<<", ">>"));
  if (value.front() == '[') return value.substr(0, BalancedEnd(value, "[", "]"));
  return PlainValue(value);
}

std::string_view ResolveReference(std::string_view file, const ObjectIndex& index, std::string_view value) {
  LeadingNumber number = ReadLeadingNumber(value);
  if (!number.inRange) return {};
  // A value starting with 0 or with no digits, e.g. "/WinAnsiEncoding" or "<<…>>", is returned
  // unchanged, so an inline value passes through and object 0 is never looked up.
  if (number.value == 0) return value;
  return GetObjectText(file, index, number.value);
}

}  // namespace Tarnwell::Pdf
