#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/pdf_code_tables.h"
#include "analysis/pdf_size_limits.h"

namespace Tarnwell::Pdf {

// Collects the text of one document's content streams: each stream that shows text adds
// "--- Page N ---", its text and a line feed, N counting those streams from 1. Decoded data
// is held to the document's size limits: a stream that inflates beyond its cap is skipped, and
// once the streams together reach the document's cap no further stream is decoded.
class StreamTextCollector {
 public:
  StreamTextCollector(const PdfSizeLimits& limits, const CodeTable* overrideTable);
  StreamTextCollector(const StreamTextCollector&) = delete;
  StreamTextCollector& operator=(const StreamTextCollector&) = delete;

  // Adds the text of one content stream object (dictionary, "stream", data, "endstream"),
  // shown with the page's fonts. Flate data is inflated; any other filter is read as it is.
  void ExtractStreamText(std::string_view objectText, const FontTables& fonts);

  // The fallback for files whose pages gave nothing: adds the text of every "stream" …
  // "endstream" in the file, in file order, without fonts.
  void ExtractAllStreams(std::string_view file);

  const std::string& Text() const { return text_; }
  // The text collected, leaving the collector empty.
  std::string TakeText() { return std::move(text_); }

 private:
  // Decodes one stream's data and adds the text it shows.
  void AddStream(std::string_view data, bool flate, const FontTables& fonts);
  // The decoded data of one stream (data itself, or buffer holding it inflated); nothing when
  // the stream is skipped.
  std::optional<std::string_view> Decode(std::string_view data, bool flate, std::string& buffer);
  void AppendStreamText(std::string_view decoded, const FontTables& fonts);
  void StopDecoding();

  PdfSizeLimits limits_;
  const CodeTable* overrideTable_;
  size_t decodedBytes_ = 0;  // data of every stream decoded so far
  bool documentFull_ = false;
  int64_t streamsWithText_ = 0;
  std::string text_;
};

}  // namespace Tarnwell::Pdf
