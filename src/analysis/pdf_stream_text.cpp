/*
 * Finds content streams by their "stream" and "endstream" keywords, decodes them within the size
 * limits and appends the text they show. ExtractStreamText (one page's object) and
 * ExtractAllStreams (the whole file) both cut out the raw data and pass it to AddStream, which
 * calls Decode and then AppendStreamText. Decode charges every decoded stream to decodedBytes_
 * against maxDocumentBytes. Once StopDecoding sets documentFull_, every later stream is skipped.
 */
#include "analysis/pdf_stream_text.h"

#include <algorithm>

#include "analysis/pdf_content.h"
#include "analysis/pdf_inflate.h"
#include "core/logger.h"

namespace Tarnwell::Pdf {
namespace {

constexpr std::string_view kStream = "stream";
constexpr std::string_view kEndstream = "endstream";
// How far back from a "stream" keyword the fallback scan looks for a Flate filter name.
constexpr size_t kFallbackDictionaryBytes = 2048;

// Where the data of the stream whose keyword "stream" is at text[keyword] begins: after one
// optional carriage return and the line feed that must follow the keyword.
std::optional<size_t> DataStart(std::string_view text, size_t keyword) {
  size_t at = keyword + kStream.size();
  if (at < text.size() && text[at] == '\r') ++at;
  // Without a line feed after it the keyword does not start a stream, e.g. "stream" followed by a
  // blank.
  if (at < text.size() && text[at] == '\n') return at + 1;
  return std::nullopt;
}

// end moved back over the line ends that precede it, never before start.
size_t TrimLineEnds(std::string_view text, size_t start, size_t end) {
  while (end > start && (text[end - 1] == '\r' || text[end - 1] == '\n')) --end;
  return end;
}

// Whether a stream dictionary names the Flate filter, spelt out or abbreviated.
bool IsFlateCompressed(std::string_view dictionary) {
  // "/Fl" must be followed by white space so that other names starting with "Fl" do not match.
  for (std::string_view name : {"FlateDecode", "/Fl ", "/Fl\n", "/Fl\r"})
    if (dictionary.find(name) != std::string_view::npos) return true;
  return false;
}

const FontTables& NoFonts() {
  static const FontTables none;
  return none;
}

}  // namespace

StreamTextCollector::StreamTextCollector(const PdfSizeLimits& limits, const CodeTable* overrideTable)
    : limits_(limits), overrideTable_(overrideTable) {}

void StreamTextCollector::ExtractStreamText(std::string_view objectText, const FontTables& fonts) {
  size_t keyword = objectText.find(kStream);
  if (keyword == std::string_view::npos) return;
  std::optional<size_t> start = DataStart(objectText, keyword);
  if (!start) return;
  // When there is no "endstream", find gives npos and min ends the data at the end of the object's
  // text.
  size_t end = TrimLineEnds(objectText, *start, std::min(objectText.size(), objectText.find(kEndstream, *start)));
  AddStream(objectText.substr(*start, end - *start), IsFlateCompressed(objectText.substr(0, keyword)), fonts);
}

void StreamTextCollector::ExtractAllStreams(std::string_view file) {
  for (size_t from = 0;;) {
    size_t keyword = file.find(kStream, from);
    if (keyword == std::string_view::npos) return;
    std::optional<size_t> start = DataStart(file, keyword);
    if (!start) {
      from = keyword + kStream.size();
      continue;
    }
    size_t endKeyword = file.find(kEndstream, *start);
    // With no "endstream" after this keyword the scan stops, and the rest of the file is not read.
    if (endKeyword == std::string_view::npos) return;
    size_t end = TrimLineEnds(file, *start, endKeyword);
    // The stream's dictionary is not located; the 2048 bytes before the keyword are searched for
    // the filter name instead, and this window can reach back into earlier text.
    size_t dictionaryStart = keyword > kFallbackDictionaryBytes ? keyword - kFallbackDictionaryBytes : 0;
    AddStream(file.substr(*start, end - *start),
              IsFlateCompressed(file.substr(dictionaryStart, keyword - dictionaryStart)), NoFonts());
    // Resuming past "endstream" keeps the "stream" inside that word from being found again.
    from = endKeyword + kEndstream.size();
  }
}

void StreamTextCollector::AddStream(std::string_view data, bool flate, const FontTables& fonts) {
  // buffer lives until AppendStreamText returns, so the view Decode hands back stays valid while
  // it is read.
  std::string buffer;
  if (std::optional<std::string_view> decoded = Decode(data, flate, buffer)) AppendStreamText(*decoded, fonts);
}

std::optional<std::string_view> StreamTextCollector::Decode(std::string_view data, bool flate, std::string& buffer) {
  if (documentFull_) return std::nullopt;
  // decodedBytes_ never exceeds maxDocumentBytes, since each addition is at most room, so this
  // subtraction cannot wrap.
  size_t room = limits_.maxDocumentBytes - decodedBytes_;
  if (!flate) {
    if (data.size() > room) {
      StopDecoding();
      return std::nullopt;
    }
    decodedBytes_ += data.size();
    return data;
  }
  size_t cap = std::min(limits_.maxStreamBytes, room);
  switch (InflateStream(data, buffer, cap)) {
    case InflateOutcome::kComplete:
    // A truncated stream still counts against the document, and the part that was decoded is
    // shown.
    case InflateOutcome::kTruncated: decodedBytes_ += buffer.size(); return std::string_view(buffer);
    case InflateOutcome::kTooLarge:
      // A cap taken from the document's remaining room means the document is full, so decoding
      // stops for good; e.g. with 10 MiB left and a 64 MiB stream cap, cap is 10 MiB. Otherwise
      // only this stream is skipped.
      if (cap < limits_.maxStreamBytes)
        StopDecoding();
      else
        Logger::Instance().Warning("PdfTextExtractor: stream exceeds size limit");
      return std::nullopt;
    // Corrupt data is skipped without logging, and nothing is charged to the document.
    case InflateOutcome::kCorrupt: break;
  }
  return std::nullopt;
}

void StreamTextCollector::StopDecoding() {
  documentFull_ = true;
  Logger::Instance().Warning("PdfTextExtractor: document exceeds size limit");
}

void StreamTextCollector::AppendStreamText(std::string_view decoded, const FontTables& fonts) {
  // Streams without the text-object operator "BT" are skipped without being parsed.
  if (decoded.find("BT") == std::string_view::npos) return;
  std::string text = ExtractContentText(decoded, fonts, overrideTable_);
  if (text.empty()) return;
  // N counts only the streams that gave text.
  text_ += "--- Page " + std::to_string(++streamsWithText_) + " ---\n";
  text_ += text;
  text_ += '\n';
}

}  // namespace Tarnwell::Pdf
