/*
 * Turns a file's bytes into the UTF-8 text the Markdown viewer renders. ReadMarkdownFile reads the
 * whole file, then DecodeMarkdownBytes chooses the encoding from a leading byte-order mark. UTF-16
 * and UTF-32 are decoded unit by unit in DecodeUnits; other bytes stay as UTF-8 when they are
 * valid and are converted from Windows-1252 when not. Each CR LF then becomes LF. Open and read
 * failures come back as a message in place of the text, not as an error code.
 */
#include "tools/model/markdown_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "platform/byte_order.h"
#include "platform/cp1252.h"
#include "platform/fd_io.h"
#include "platform/utf8.h"
#include "viewer/model/line_end_style.h"

namespace Tarnwell {
namespace {

constexpr unsigned kReplacement = 0xFFFD;

// The code units of width bytes after a byte-order mark, as UTF-8; a cut-off unit at the end
// is U+FFFD.
std::string DecodeUnits(std::string_view units, size_t width, bool bigEndian) {
  std::string out;
  const auto* data = reinterpret_cast<const uint8_t*>(units.data());
  size_t i = 0;
  // Steps one whole unit at a time, so i stops at the first byte that cannot fill a unit; for
  // example, 5 bytes of UTF-16 give two units and leave i at 4.
  for (; i + width <= units.size(); i += width) {
    auto unit = static_cast<unsigned>(ReadUnsigned(data + i, width, bigEndian));
    // A high surrogate followed by a low one becomes one code point, and both units are used up. A
    // high surrogate at the very end, or before a unit that is not a low one, goes on alone. For
    // example, D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (width == 2 && unit >= 0xD800 && unit < 0xDC00 && i + 2 * width <= units.size()) {
      const auto low = static_cast<unsigned>(ReadUnsigned(data + i + width, width, bigEndian));
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += width;
      }
    }
    AppendUtf8(out, unit);  // lone surrogates and values above U+10FFFF become U+FFFD
  }
  // The 1 to width-1 leftover bytes of a cut-off unit yield a single replacement character,
  // however many of them there are.
  if (i < units.size()) AppendUtf8(out, kReplacement);
  return out;
}

std::string DecodeWithoutLineEnds(std::string_view bytes) {
  struct Mark {
    std::string_view bytes;
    size_t width;  // 1 for UTF-8
    bool bigEndian;
  };
  // UTF-32 LE first: its mark begins with UTF-16 LE's.
  static const Mark kMarks[] = {{std::string_view("\xFF\xFE\0\0", 4), 4, false},
                                {std::string_view("\0\0\xFE\xFF", 4), 4, true},
                                {"\xEF\xBB\xBF", 1, false},
                                {"\xFF\xFE", 2, false},
                                {"\xFE\xFF", 2, true}};
  // The first mark that prefixes bytes wins, so the order of kMarks matters. Marks of wider units
  // return at once, while the UTF-8 mark is only stripped and falls through to the validity check
  // below.
  for (const Mark& mark : kMarks) {
    if (bytes.substr(0, mark.bytes.size()) != mark.bytes) continue;
    bytes.remove_prefix(mark.bytes.size());
    if (mark.width > 1) return DecodeUnits(bytes, mark.width, mark.bigEndian);
    break;
  }
  // With no mark, or after a UTF-8 mark, bytes that are not valid UTF-8 are read as Windows-1252,
  // even when a UTF-8 mark was present.
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

}  // namespace

std::string DecodeMarkdownBytes(std::string_view bytes) { return CrLfToLf(DecodeWithoutLineEnds(bytes)); }

MarkdownFileText ReadMarkdownFile(const std::string& path) {
  // O_NONBLOCK keeps the open and the reads from waiting on a FIFO or device that has no data;
  // O_CLOEXEC keeps the descriptor out of launched child processes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {false, "Could not open file: " + path};
  std::string bytes;
  const bool read = ReadAllFromFd(fd, bytes);
  ::close(fd);
  if (!read) return {false, "Error reading file: " + path};
  return {true, DecodeMarkdownBytes(bytes)};
}

}  // namespace Tarnwell
