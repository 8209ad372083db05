#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tarnwell {

// Where a text is written piece by piece, so that one writer can first measure a text and
// then append it (see BuildTextAtExactSize). A piece never splits a UTF-8 sequence.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Append(std::string_view piece) = 0;
};

// Appends the decimal digits of value (with a '-' when negative), as std::to_string would.
void AppendDecimal(TextSink& sink, int64_t value);

// Adds up the sizes of the pieces it is given.
class TextSizeCounter : public TextSink {
 public:
  void Append(std::string_view piece) override { size_ += piece.size(); }
  size_t Size() const { return size_; }

 private:
  size_t size_ = 0;
};

// Appends the pieces to a string it does not own.
class StringAppender : public TextSink {
 public:
  explicit StringAppender(std::string& out) : out_(out) {}
  void Append(std::string_view piece) override { out_.append(piece); }

 private:
  std::string& out_;
};

}  // namespace Tarnwell
