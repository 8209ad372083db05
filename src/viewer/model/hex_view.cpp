/*
 * Reads the start of each source with POSIX calls, formats it as a dump in the style of hexdump
 * -C, and finds where the sources differ within that dump text. The layout constants must match
 * FormatHexDump's output. Because they do, HexDifferenceRanges and HexRowStart compute positions
 * by arithmetic instead of searching the dump. Differs compares one pane's byte at an offset with
 * every other pane's byte at the same offset.
 */
#include "viewer/model/hex_view.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Tarnwell {
namespace {

constexpr size_t kBytesPerRow = 16;
// 8 offset digits, 2 blanks, 16 × 3 hex characters, 1 extra blank, " |", 16 text characters, "|"
// and the line feed make 79.
constexpr int32_t kFullRowLength = 79;  // with its line feed
constexpr int32_t kFirstHexColumn = 10;
// 10 + 48 + 1 + 2 = 61: the text column begins after the hex block, the extra blank and " |".
constexpr int32_t kFirstTextColumn = 61;

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char byte) {
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0xF]);
}

void AppendHex(std::string& out, uint64_t value, size_t minimumDigits) {
  std::string digits;
  do {
    digits.push_back(kHexDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  // Digits are collected lowest first, so the zeros appended here become leading zeros once the
  // digits are reversed. Longer values keep all their digits.
  if (digits.size() < minimumDigits) digits.append(minimumDigits - digits.size(), '0');
  out.append(digits.rbegin(), digits.rend());
}

int32_t HexColumnOf(size_t byteInRow) {
  // From byte 8 on, the extra blank after the eighth column shifts each column by one: byte 7 sits
  // at 31, byte 8 at 35.
  return kFirstHexColumn + 3 * static_cast<int32_t>(byteInRow) + (byteInRow >= 8 ? 1 : 0);
}

// An offset past another pane's end counts as a difference. Callers keep offset below
// heads[pane].size().
bool Differs(const std::vector<std::string>& heads, size_t pane, size_t offset) {
  const char byte = heads[pane][offset];
  for (size_t other = 0; other < heads.size(); ++other) {
    if (other == pane) continue;
    if (offset >= heads[other].size() || heads[other][offset] != byte) return true;
  }
  return false;
}

}  // namespace

bool ReadFileHead(const std::string& path, size_t limit, std::string& head, uint64_t& size) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  // The buffer is sized to limit up front and trimmed to the bytes actually read after the loop.
  head.assign(ok ? limit : 0, '\0');
  size_t filled = 0;
  while (ok && filled < limit) {
    const ssize_t got = read(fd, head.data() + filled, limit - filled);
    // A read interrupted by a signal is retried. Any other error ends the loop, and the function
    // then returns false.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    // A read of 0 bytes means end of file, so a file shorter than limit stops early.
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  close(fd);
  head.resize(filled);
  // The reported size is at least the number of bytes read. This holds even if the file grew after
  // fstat, or fstat failed and left st_size zero.
  size = std::max<uint64_t>(static_cast<uint64_t>(info.st_size), filled);
  return ok;
}

std::string FormatHexDump(std::string_view head, uint64_t totalSize) {
  // Only the first kHexViewLimit bytes are dumped, however long head is.
  const std::string_view dumped = head.substr(0, kHexViewLimit);
  std::string out;
  out.reserve((dumped.size() / kBytesPerRow + 1) * kFullRowLength + 128);
  for (size_t rowStart = 0; rowStart < dumped.size(); rowStart += kBytesPerRow) {
    const std::string_view row = dumped.substr(rowStart, kBytesPerRow);
    AppendHex(out, rowStart, 8);
    out += "  ";
    for (size_t k = 0; k < kBytesPerRow; ++k) {
      if (k < row.size()) {
        AppendHexByte(out, static_cast<unsigned char>(row[k]));
        out.push_back(' ');
      } else {
        out += "   ";
      }
      // The extra blank after the eighth column splits the row into two halves of eight bytes.
      if (k == 7) out.push_back(' ');
    }
    out += " |";
    // Bytes outside 0x20..0x7E, including bytes at or above 0x80, become '.'.
    for (char c : row) out.push_back(c >= 0x20 && c <= 0x7E ? c : '.');
    out += "|\n";
  }
  // The truncation line appears only when totalSize exceeds the limit, not when it equals it.
  if (totalSize > kHexViewLimit) out += "\n[Hex view truncated at 64KB - use a hex editor for full file]\n";
  out += "\nTotal bytes: " + std::to_string(totalSize) + " (0x";
  AppendHex(out, totalSize, 1);
  out += ")\n";
  return out;
}

std::string BuildHexView(const std::string& path) {
  std::string head;
  uint64_t size = 0;
  if (!ReadFileHead(path, kHexViewLimit, head, size)) return kHexCannotOpenText;
  return FormatHexDump(head, size);
}

std::vector<TextRange> HexDifferenceRanges(const std::vector<std::string>& heads, size_t pane) {
  std::vector<TextRange> ranges;
  // With fewer than two sources, or an out-of-range pane, no ranges are returned.
  if (heads.size() < 2 || pane >= heads.size()) return ranges;
  const size_t length = std::min(heads[pane].size(), kHexViewLimit);
  for (size_t rowStart = 0; rowStart < length; rowStart += kBytesPerRow) {
    // Multiplying by the full row length is correct because every row before the current one is
    // full.
    const int32_t rowPosition = static_cast<int32_t>(rowStart / kBytesPerRow) * kFullRowLength;
    const size_t rowBytes = std::min(kBytesPerRow, length - rowStart);
    std::vector<TextRange> textRuns;
    for (size_t k = 0; k < rowBytes; ++k) {
      if (!Differs(heads, pane, rowStart + k)) continue;
      // Example: byte 9 of row 2 has rowPosition 158 and HexColumnOf(9) = 38, giving range
      // 196..198. Its text character is at 158 + 61 + 9 = 228.
      const int32_t hex = rowPosition + HexColumnOf(k);
      ranges.push_back({hex, hex + 2});
      const int32_t text = rowPosition + kFirstTextColumn + static_cast<int32_t>(k);
      // Adjacent differing bytes extend the previous text run. Hex ranges stay separate because
      // blanks lie between them.
      if (!textRuns.empty() && textRuns.back().end == text)
        textRuns.back().end = text + 1;
      else
        textRuns.push_back({text, text + 1});
    }
    // Each row's text runs follow its hex ranges, and text columns come after hex columns, so the
    // whole result stays ascending.
    ranges.insert(ranges.end(), textRuns.begin(), textRuns.end());
  }
  return ranges;
}

std::vector<int32_t> HexDifferenceRows(const std::vector<std::string>& heads) {
  std::vector<int32_t> rows;
  if (heads.size() < 2) return rows;
  size_t length = 0;
  // The length is the longest source's clipped length, so rows only some sources reach are still
  // checked.
  for (const std::string& head : heads) length = std::max(length, std::min(head.size(), kHexViewLimit));
  for (size_t rowStart = 0; rowStart < length; rowStart += kBytesPerRow) {
    const size_t rowEnd = std::min(rowStart + kBytesPerRow, length);
    bool differs = false;
    for (size_t pane = 0; pane < heads.size() && !differs; ++pane)
      for (size_t offset = rowStart; offset < rowEnd && offset < heads[pane].size() && !differs; ++offset)
        differs = Differs(heads, pane, offset);
    if (differs) rows.push_back(static_cast<int32_t>(rowStart / kBytesPerRow));
  }
  return rows;
}

// Example: row 3 starts at 3 × 79 = 237.
int32_t HexRowStart(int32_t row) { return row * kFullRowLength; }

}  // namespace Tarnwell
