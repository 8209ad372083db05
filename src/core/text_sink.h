#pragma once
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tarnwell {

// A text writer is a template over its sink: it hands the text over as pieces through
// sink.Append(std::string_view), and a piece never splits a UTF-8 sequence. So one writer
// can first measure a text and then append it (see BuildTextAtExactSize), with each sink's
// Append inlined into the writer.

// Adds up the sizes of the pieces it is given.
class TextSizeCounter {
 public:
  void Append(std::string_view piece) { size_ += piece.size(); }
  size_t Size() const { return size_; }

 private:
  size_t size_ = 0;
};

// Appends the pieces to a string it does not own.
class StringAppender {
 public:
  explicit StringAppender(std::string& out) : out_(out) {}
  void Append(std::string_view piece) { out_.append(piece); }

 private:
  std::string& out_;
};

// Appends the decimal digits of value (with a '-' when negative), as std::to_string would.
template <class Sink>
void AppendDecimal(Sink& sink, int64_t value) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  sink.Append(std::string_view(digits, static_cast<size_t>(end - digits)));
}

}  // namespace Tarnwell
